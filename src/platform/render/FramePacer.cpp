#include "platform/render/FramePacer.h"

#include <algorithm>

namespace drovan {

FramePacer::FramePacer(double fps, double hiddenFps)
    : period_(1.0 / std::max(fps, 1e-3)), hiddenPeriod_(1.0 / std::max(hiddenFps, 1e-3)) {}

double FramePacer::sleepFor(double now, bool hidden) const {
  if (!started_) return 0.0;
  double due = hidden ? last_ + hiddenPeriod_ : due_;
  return std::max(0.0, due - now);
}

double FramePacer::frameStarted(double now, bool hidden) {
  if (!started_) {
    started_ = true;
    last_ = now;
    due_ = now + period_;
    return period_;
  }
  double dt = std::max(0.0, now - last_);
  last_ = now;
  // Keep to the ideal cadence so sleep overshoot does not pile up, but never try to catch up
  // more than one late frame (after a stall or while hidden, start afresh).
  due_ += period_;
  if (hidden || due_ < now) due_ = now + period_;
  return dt;
}

}  // namespace drovan
