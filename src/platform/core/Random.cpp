/*
 * Turns one 128-bit generator state into whole numbers, reals and points. Queued values are taken
 * before the generator is asked, and the points draw through the real-number methods, so queued
 * reals steer them too.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace drovan {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(uint64_t seed) {
  s_[0] = splitmix(seed);
  s_[1] = splitmix(seed);
  // An all-zero state would produce zeros forever.
  if (s_[0] == 0 && s_[1] == 0) s_[1] = 1;
}

// xorshift128+: fast, and the same sequence on every platform for the same seed.
uint64_t Random::next() {
  uint64_t a = s_[0];
  const uint64_t b = s_[1];
  s_[0] = b;
  a ^= a << 23;
  s_[1] = a ^ b ^ (a >> 17) ^ (b >> 26);
  return s_[1] + b;
}

int Random::range(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  if (!queuedInts_.empty()) {
    int v = queuedInts_.front();
    queuedInts_.pop_front();
    return std::clamp(v, lo, hi);
  }
  // Widened to 64 bits because the full int range has 4294967296 outcomes, too many for an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // Rejection keeps every outcome equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    // For 1..9 the span is 9 and UINT64_MAX % 9 is 6, so the 7 highest values are drawn again.
    r = next();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::value() {
  if (!queuedFloats_.empty()) {
    float v = queuedFloats_.front();
    queuedFloats_.pop_front();
    return std::clamp(v, 0.0f, 1.0f);
  }
  // 24 random bits over [0, 2^24] inclusive, so both 0 and 1 can come out.
  const uint64_t r = next() % ((1u << 24) + 1);
  return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::range(float lo, float hi) {
  if (lo > hi) std::swap(lo, hi);
  // Taken here and not through value(), which would clamp it to 0..1 and then scale it.
  if (!queuedFloats_.empty()) {
    float v = queuedFloats_.front();
    queuedFloats_.pop_front();
    return std::clamp(v, lo, hi);
  }
  return lo + (hi - lo) * value();
}

Vector2 Random::insideUnitCircle() {
  float a = range(0.0f, 2.0f * Mathf::PI);
  // Area grows with the square of the radius, so the root spreads points evenly. Queued reals 0
  // and 0.25 give the point (0.5, 0).
  float r = std::sqrt(value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vector3 Random::onUnitSphere() {
  // Equal slices of height cover equal areas of a sphere, so a uniform z gives uniform points.
  float z = range(-1.0f, 1.0f);
  float a = range(0.0f, 2.0f * Mathf::PI);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::insideUnitSphere() {
  return onUnitSphere() * std::cbrt(value());
}

}  // namespace drovan
