#pragma once
// AudioMixer: mixes the voices playing this frame into interleaved stereo float samples. It
// keeps its own playback cursor per voice id (sample-exact, resampled by pitch and the clip's
// rate) and follows the engine's playback time only when the two drift far apart (a jump
// within a clip). No device here: the sound output feeds a device from it, tests a buffer.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/media/AudioClip.h"

namespace drovan {

struct MixerVoice {
  /// Stable while the same playback continues (AudioVoice::id).
  uint64_t id = 0;
  AudioClipPtr clip;
  /// The engine's playback time, seconds into the clip.
  float time = 0.0f;
  /// Gain, clamped into 0..1 when mixed.
  float volume = 1.0f;
  /// Playback speed, clamped into -3..3 (negative plays backwards).
  float pitch = 1.0f;
  bool loop = false;
  /// -1 left .. 0 centre .. 1 right.
  float pan = 0.0f;
};

class AudioMixer {
 public:
  /// Output rate in samples per second per channel (> 0).
  explicit AudioMixer(int sampleRate);

  int sampleRate() const { return sampleRate_; }
  /// The voices sounding from now on; voices no longer listed fade out within the next mix.
  /// A voice seen for the first time starts where the engine says, except that a voice the
  /// engine started moments ago (time below `startSlack` seconds) starts from its beginning so
  /// no attack is lost.
  void setVoices(const std::vector<MixerVoice>& voices, float startSlack = 0.1f);
  /// Writes `frames` stereo frames (2 * frames floats) into `out`, each sample in -1..1.
  void mix(float* out, int frames);
  /// Voices still producing sound.
  int activeCount() const;
  /// The cursor of a voice in seconds of its clip, or -1 when the mixer does not know it.
  double cursorSeconds(uint64_t id) const;

 private:
  struct Playing {
    AudioClipPtr clip;
    double cursor = 0.0;  // in clip frames
    float gain = 0.0f;    // current (ramped) gain
    float targetGain = 0.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool loop = false;
    bool listed = true;
    bool finished = false;
  };
  int sampleRate_;
  std::unordered_map<uint64_t, Playing> voices_;
};

/// Gain of a placed sound at `distance` world units: 1 within minDistance, falling as
/// minDistance / distance beyond it, and fading to 0 over the last fifth before maxDistance.
float spatialGain(float distance, float minDistance, float maxDistance);

}  // namespace drovan
