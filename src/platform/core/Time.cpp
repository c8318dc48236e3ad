#include "platform/core/Time.h"

#include <algorithm>

namespace drovan {

void Time::beginFrame(float realSeconds) {
  realSeconds = std::max(0.0f, realSeconds);
  if (timeScale < 0.0f) timeScale = 0.0f;
  ++frameCount_;
  unscaledDeltaTime_ = realSeconds;
  unscaledTime_ += realSeconds;
  deltaTime_ = std::min(realSeconds, maximumDeltaTime) * timeScale;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
}

bool Time::nextFixedStep() {
  // A small tolerance keeps 1/60 s frames at exactly 5 steps per 6 frames despite rounding.
  const double step = fixedDeltaTime;
  if (step <= 0.0 || accumulator_ + 1e-7 < step) return false;
  accumulator_ -= step;
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  fixedTime_ += step;
  ++fixedStepCount_;
  return true;
}

}  // namespace drovan
