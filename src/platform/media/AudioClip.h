#pragma once
// AudioClip: a named sound asset. Its length drives playback everywhere (headless too); the
// samples are optional and filled by whoever can make sound (the windowed sound output
// synthesises them at start-up, since the game ships no sound files).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace drovan {

struct AudioClip {
  std::string name;
  /// Seconds at pitch 1; never negative.
  float length = 0.0f;
  /// Samples per second per channel.
  int frequency = 44100;
  /// 1 (mono) or 2 (stereo, interleaved).
  int channels = 1;
  /// Interleaved samples in -1..1; may be empty (nothing to hear, playback still timed).
  std::vector<float> samples;
  /// Makes the samples on demand at a sample rate (tunes played by the synthesiser): called
  /// once by the sound output, on a worker thread and with a fresh clip to fill (it must touch
  /// nothing else). False when it could not (the clip stays silent).
  std::function<bool(AudioClip&, int sampleRate)> render;
  /// Quick to make (a shot, a hoof beat): the sound output calls render on the clip itself as
  /// soon as it sees it, on the main thread, so the first one is heard; the others wait their
  /// turn on the worker.
  bool renderAtOnce = false;
};

/// Clips are shared assets: sources, lists on components and the library hold them alike.
using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace drovan
