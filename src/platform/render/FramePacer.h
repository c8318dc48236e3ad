#pragma once
// FramePacer: when the next frame is due, so a window runs at most at its frame rate (60 a
// second) by sleeping, and at about 10 a second while hidden. Times are seconds on a steady
// clock, so the arithmetic is tested without sleeping.

namespace drovan {

class FramePacer {
 public:
  /// Frame rates in frames per second (> 0).
  explicit FramePacer(double framesPerSecond = 60.0, double hiddenFramesPerSecond = 10.0);

  /// Seconds to sleep from `now` until the next frame is due (0 when it is due already).
  double sleepFor(double now, bool hidden) const;
  /// Marks the start of a frame at `now`; returns the seconds since the previous frame
  /// (one period for the first frame).
  double frameStarted(double now, bool hidden);

 private:
  double period_;
  double hiddenPeriod_;
  double due_ = 0.0;
  double last_ = 0.0;
  bool started_ = false;
};

}  // namespace drovan
