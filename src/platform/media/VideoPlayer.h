#pragma once
// VideoPlayer: plays a video named by id. Nothing is decoded headless: time, frame and the
// playing state advance exactly as they would on screen. The length and frame rate come from
// the run's video register (MediaService::registerVideo). Time runs on real time by default
// (timeUpdateMode), × playbackSpeed.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace drovan {

enum class VideoTimeUpdateMode { GameTime, UnscaledGameTime };

class VideoPlayer : public Component {
 public:
  /// Video id; changing it while playing continues from the same time.
  std::string clip;
  bool isLooping = false;
  /// Time multiplier, 0..10.
  float playbackSpeed = 1.0f;
  bool playOnAwake = true;
  VideoTimeUpdateMode timeUpdateMode = VideoTimeUpdateMode::UnscaledGameTime;
  /// Called each time the end is reached (looping or not).
  std::function<void(VideoPlayer&)> loopPointReached;

  void onEnable() override;
  void onDisable() override;

  /// Starts or resumes; from the end of a finished video it starts again at 0. An unknown id
  /// logs a warning and finishes at once.
  void play();
  void pause();
  /// Stops and returns to time 0.
  void stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  /// A video of that id is registered (always prepared headless).
  bool isPrepared() const;

  /// Seconds into the video.
  double time() const { return time_; }
  /// Seeks, clamped into 0..length.
  void setTime(double seconds);
  /// Seconds long (0 for an unknown id).
  double length() const;
  /// Frames per second of the video (30 for an unknown id).
  double frameRate() const;
  /// Frames in the video.
  uint64_t frameCount() const;
  /// The frame at the current time, 0-based.
  int64_t frame() const;
  /// Seeks to a frame.
  void setFrame(int64_t f);

  /// Advances by this frame's time (MediaService calls this).
  void tick(float scaledSeconds, float realSeconds);

 private:
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0.0;
};

}  // namespace drovan
