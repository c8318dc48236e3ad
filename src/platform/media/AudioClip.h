#pragma once
// AudioClip: a named sound asset. Its length drives playback everywhere (headless too); the
// samples are optional and filled by whoever can make sound (the windowed sound output
// synthesises them at start-up, since the game ships no sound files).

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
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
  /// Interleaved 16-bit samples (full scale is -1..1); may be empty (nothing to hear, playback
  /// still timed). Sixteen bits are what a player hears of a phone speaker, at half the memory
  /// of floats.
  std::vector<int16_t> pcm;
  /// Set by the sound output on the clip a worker fills: a render that sees it true gives up
  /// early (the game is quitting), returning false.
  const std::atomic<bool>* cancel = nullptr;
  /// Makes the samples on demand at a sample rate (tunes played by the synthesiser): called
  /// once by the sound output when the clip first sounds, on a worker thread and with a fresh
  /// clip to fill (it must touch nothing else). False when it could not (the clip stays
  /// silent).
  std::function<bool(AudioClip&, int sampleRate)> render;
  /// Quick to make (a shot, a hoof beat): the sound output calls render on the clip itself on
  /// the main thread the first time it sounds, before mixing it, so the first one is heard;
  /// the others wait their turn on the worker.
  bool renderAtOnce = false;

  bool hasSamples() const { return !pcm.empty(); }
  /// Interleaved samples (frames times channels).
  size_t sampleCount() const { return pcm.size(); }
  /// Sample `i` in -1..1.
  float sample(size_t i) const { return static_cast<float>(pcm[i]) * (1.0f / 32768.0f); }
  /// Takes samples in -1..1 (clamped; NaN as silence), rounded to 16 bits.
  void setSamples(const std::vector<float>& samples) {
    pcm.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
      pcm[i] = toPcm(samples[i]);
  }
  static int16_t toPcm(float v) {
    if (!(v == v)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

/// Clips are shared assets: sources, lists on components and the library hold them alike.
using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace drovan
