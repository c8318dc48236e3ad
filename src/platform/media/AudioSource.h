#pragma once
// AudioSource: plays its own clip (play/stop/pause, looping or not) and any number of
// one-shots. Playback time advances with real time × pitch (time scale does not slow sound;
// MediaService::setPaused halts everything), headless as well as windowed, so isPlaying
// ends when the clip would have ended. isPlaying reports the source's own clip only; the
// one-shots are tracked beside it (isPlayingAny, oneShotCount).

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/media/AudioVoice.h"

namespace drovan {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool loop = false;
  /// Gain 0..1 (values outside are clamped when mixed; the field keeps what was written).
  float volume = 1.0f;
  /// Playback speed, -3..3 when mixed; negative plays backwards from the end.
  float pitch = 1.0f;
  /// 0 = flat (2D) .. 1 = fully placed at the object's position (3D).
  float spatialBlend = 0.0f;
  /// Plays the clip whenever the source becomes active and enabled with a clip.
  bool playOnAwake = true;
  /// Silent, but time still runs.
  bool mute = false;
  AudioCategory category = AudioCategory::Effects;
  /// Full volume within minDistance world units, silent beyond maxDistance (3D part only).
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  void onEnable() override;
  void onDisable() override;

  /// Starts the clip from the time set while stopped (0 by default); a playing or paused clip
  /// restarts from 0. Nothing without a clip.
  void play();
  /// Stops the clip and every one-shot; time returns to 0.
  void stop();
  /// Holds the clip and the one-shots where they are.
  void pause();
  /// Resumes after pause().
  void unPause();
  /// Plays `oneShot` once on top of the source's own clip, at volume × volumeScale (0..1).
  void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

  /// The source's own clip is playing (not paused, not finished).
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  /// The own clip or any one-shot is sounding.
  bool isPlayingAny() const { return isPlaying() || (!oneShots_.empty() && !paused_); }
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
  /// Seconds into the own clip.
  float time() const { return time_; }
  /// Moves within the own clip, clamped into 0..length.
  void setTime(float seconds);

  /// A one-shot in flight.
  struct OneShot {
    uint64_t id = 0;
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    float time = 0.0f;
  };
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  /// Id of the current playback of the own clip (changes on every play()).
  uint64_t voiceId() const { return voiceId_; }

  /// Advances playback by `seconds` of real time (MediaService calls this).
  void advance(float seconds);

 private:
  uint64_t newVoiceId();
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  uint64_t voiceId_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace drovan
