#pragma once
// Game and real time. Game time runs at `timeScale` (0 freezes it); real ("unscaled") time
// always runs. Fixed steps of `fixedDeltaTime` seconds are taken from accumulated game time.

namespace drovan {

class Time {
 public:
  /// Multiplier of game time; 0 pauses, 0.5 halves. Never negative.
  float timeScale = 1.0f;
  /// Seconds of one fixed step.
  float fixedDeltaTime = 0.02f;
  /// Longest real frame counted, seconds; longer frames are cut to this.
  float maximumDeltaTime = 1.0f / 3.0f;

  /// Seconds of game time this frame (fixedDeltaTime inside a fixed step).
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  /// Seconds of real time this frame.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Game seconds since the run began (the fixed-step clock inside a fixed step).
  float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  /// Real seconds since the run began.
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  /// Game seconds at the current (or last) fixed step.
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  /// Frames begun since the run began; the first frame is 1.
  int frameCount() const { return frameCount_; }
  /// Fixed steps taken since the run began.
  long fixedStepCount() const { return fixedStepCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // --- engine side ---
  /// Starts a frame that took `realSeconds` of real time.
  void beginFrame(float realSeconds);
  /// True (and advances the fixed clock) while another fixed step is due this frame.
  bool nextFixedStep();
  void setInFixedStep(bool in) { inFixedStep_ = in; }

  double timeExact() const { return time_; }
  double unscaledTimeExact() const { return unscaledTime_; }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double accumulator_ = 0.0;
  int frameCount_ = 0;
  long fixedStepCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace drovan
