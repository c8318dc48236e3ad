#pragma once
// The pieces the game's synthesised sounds are made of: their own noise source, a one-pole
// low-pass filter and an attack-and-decay envelope, shared by every sound file of the game.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/Mathf.h"

namespace drovan::synth {

inline constexpr float kTwoPi = 2.0f * Mathf::PI;

using Samples = std::vector<float>;

/// Own noise source: clips come out the same on every run and never touch the game's draws.
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed ? seed : 1u) {}
  /// The next value, -1..1.
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t s_;
};

/// One-pole low-pass filter at `cutoffHz` for samples at `rate`.
struct LowPass {
  float a;
  float y = 0.0f;
  LowPass(float cutoffHz, float rate) : a(1.0f - std::exp(-kTwoPi * cutoffHz / rate)) {}
  float operator()(float x) { return y += a * (x - y); }
};

/// Rises over `attack` seconds, then dies away with time constant `decay`.
inline float env(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

}  // namespace drovan::synth
