#pragma once
// AudioVoice: one sound playing right now, as the sound output sees it each frame.

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class AudioSource;

/// Mixer group of a source; the settings' volumes apply per group.
enum class AudioCategory { Effects, Music, Voice };

struct AudioVoice {
  /// Stable while the same playback continues; a restart gets a new id.
  uint64_t id = 0;
  /// The playing source, valid during the call that returned the voice; null for a clip
  /// played at a point.
  const AudioSource* source = nullptr;
  AudioClipPtr clip;
  /// Seconds into the clip.
  float time = 0.0f;
  /// Final gain 0..1: source volume × one-shot scale × group volume × master (0 when muted).
  float volume = 1.0f;
  /// Playback speed (1 = normal, 2 = an octave up).
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;
  /// 0 = flat (2D), 1 = fully placed at `position` (3D).
  float spatialBlend = 0.0f;
  Vector3 position;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  AudioCategory category = AudioCategory::Effects;
};

}  // namespace drovan
