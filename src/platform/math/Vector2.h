/*
 * Small value type for 2D arithmetic: operators return new vectors, and the compound assignments
 * are built on them. Length-based helpers go through sqrMagnitude(), and those that divide by a
 * length check it first, while operator/ itself does not. Blending clamps its parameter, whereas
 * stepping is limited by distance.
 */
#pragma once
// Two-component vector (screen points, interface positions, axes).

#include <cmath>

#include "platform/math/Mathf.h"

namespace drovan {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  /// Equal within 1e-5 in length, as the engine's vectors compare.
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

  // Comparing squared lengths avoids the square root; compare against a squared limit.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// Unit vector in the same direction, or zero for a (near) zero vector.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::clamp01(t);
    return a + (b - a) * t;
  }
  static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // Returning target itself makes arrival exact and prevents overshoot. The zero test still
    // matters when maxDelta is negative, since d / m would divide by zero. From (0, 0) to (3, 4)
    // with maxDelta 1, m is 5 and the result is (0.6, 0.8).
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  // Multiplies component by component, unlike dot(), which sums the products.
  static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr Vector2 operator*(float s, Vector2 v) {
  return v * s;
}

}  // namespace drovan
