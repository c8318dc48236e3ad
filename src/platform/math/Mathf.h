#pragma once
// Scalar helpers with the engine's usual semantics. Angles are in degrees unless a name says
// otherwise.

#include <cmath>
#include <limits>

namespace drovan::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// Clamps value into [lo, hi]; NaN gives lo, so nothing that is not a number gets through.
inline float clamp(float value, float lo, float hi) {
  return !(value >= lo) ? lo : (value > hi ? hi : value);
}
/// Whole-number clamp into [lo, hi].
inline int clamp(int value, int lo, int hi) {
  return value < lo ? lo : (value > hi ? hi : value);
}
/// Clamps into [0, 1].
inline float clamp01(float value) {
  return clamp(value, 0.0f, 1.0f);
}
/// Interpolates a to b by t, with t clamped into [0, 1].
inline float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}
/// Interpolates a to b by t without clamping t.
inline float lerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
/// Where value lies between a and b, clamped into [0, 1]; 0 when a == b.
inline float inverseLerp(float a, float b, float value) {
  return a != b ? clamp01((value - a) / (b - a)) : 0.0f;
}
/// Hermite interpolation from `from` to `to` by clamped t.
inline float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
/// Moves current towards target by at most maxDelta.
inline float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
/// t wrapped into [0, length).
inline float repeat(float t, float length) {
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
/// t bounced back and forth over [0, length].
inline float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
/// Shortest signed difference between two angles in degrees, in [-180, 180].
inline float deltaAngle(float current, float target) {
  float delta = repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
/// Angle interpolation along the shortest way, t clamped.
inline float lerpAngle(float a, float b, float t) {
  return a + deltaAngle(a, b) * clamp01(t);
}
/// Like moveTowards, but wraps correctly around 360 degrees.
inline float moveTowardsAngle(float current, float target, float maxDelta) {
  float delta = deltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return moveTowards(current, current + delta, maxDelta);
}
/// Rounds to the nearest whole number; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int roundToInt(float f) {
  return static_cast<int>(std::nearbyint(f));
}
/// Rounds as roundToInt but returns a float.
inline float round(float f) {
  return std::nearbyint(f);
}
inline int floorToInt(float f) {
  return static_cast<int>(std::floor(f));
}
inline int ceilToInt(float f) {
  return static_cast<int>(std::ceil(f));
}
/// 1 for zero and positive values, -1 for negative ones.
inline float sign(float f) {
  return f >= 0.0f ? 1.0f : -1.0f;
}
/// True when a and b are equal within a small relative tolerance.
inline bool approximately(float a, float b) {
  float scale = std::fmax(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}
inline float min(float a, float b) {
  return a < b ? a : b;
}
inline float max(float a, float b) {
  return a > b ? a : b;
}
inline int min(int a, int b) {
  return a < b ? a : b;
}
inline int max(int a, int b) {
  return a > b ? a : b;
}

/// Critically damped spring towards target. `velocity` is kept by the caller between calls;
/// smoothTime is roughly the seconds to reach the target; deltaTime in seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
/// smoothDamp for angles in degrees.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = Infinity);
/// Smooth 2D gradient noise in [0, 1], repeatable for the same inputs.
float perlinNoise(float x, float y);

}  // namespace drovan::Mathf
