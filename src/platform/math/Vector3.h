/*
 * Supplies the 3D vector arithmetic that the quaternion code and the audio voice positions build
 * on. Most operations are inline and work on copies, so the compound assignments, the mutable
 * index operator and smoothDamp()'s velocity are the ways a caller's data changes. Angles returned
 * here are in degrees, while rotateTowards() takes its limit in radians. Helpers that divide by a
 * length guard against near-zero vectors and return a fallback instead.
 */
#pragma once
// Three-component vector in the engine's left-handed, y-up, z-forward space.

#include <cmath>

#include "platform/math/Mathf.h"

namespace drovan {

struct Vector2;

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  Vector3& operator/=(float s) { return *this = *this / s; }
  /// Equal within 1e-5 in length, as the engine's vectors compare.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  // Indices are not checked: 0 is x, 1 is y and every other value reaches z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// Unit vector in the same direction, or zero for a (near) zero vector.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }

  static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments flips the sign. Right cross up gives forward, and up
  // cross forward gives right, which lookRotation() relies on.
  static constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  /// Interpolation with t clamped into [0, 1].
  static Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::clamp01(t); }
  // A t outside 0..1 extrapolates along the line: 1.5 lands half the distance beyond b.
  static Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Within reach the target is returned exactly, so repeated calls with a positive step settle
    // on it without overshooting.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  /// Unsigned angle between two directions in degrees, 0..180.
  static float angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN, hence the clamp.
    return std::acos(Mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  /// Angle from `from` to `to` in degrees, signed by the turn about `axis` (left-handed).
  static float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = angle(from, to);
    // From forward to right about up, the cross product is +y and the result is 90; swapping the
    // two gives -90. Exactly opposite vectors have a zero cross product and so yield +180.
    return dot(axis, cross(from, to)) < 0.0f ? -a : a;
  }
  static Vector3 project(Vector3 v, Vector3 onNormal) {
    float sq = onNormal.sqrMagnitude();
    // Dividing by the squared length lets onNormal have any length. A near-zero normal projects to
    // zero, which makes projectOnPlane() return v unchanged.
    return sq < Mathf::Epsilon ? zero() : onNormal * (dot(v, onNormal) / sq);
  }
  static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - project(v, planeNormal);
  }
  static Vector3 reflect(Vector3 dir, Vector3 normal) {
    // The normal must be of unit length, because nothing here divides by it. With normal up, (1,
    // -1, 0) has dot -1 and becomes (1, 1, 0).
    return dir - normal * (2.0f * dot(normal, dir));
  }
  static Vector3 clampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // The square root is taken only when v is too long: (3, 0, 4) limited to 2 becomes (1.2, 0,
    // 1.6). maxLength must not be negative, since squaring hides its sign.
    return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
  }
  static Vector3 min(Vector3 a, Vector3 b) {
    // std::fmin and std::fmax return the other operand when one is NaN, so a NaN component does
    // not spread if its partner is a number.
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  }
  static Vector3 max(Vector3 a, Vector3 b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  }
  /// Critically damped spring per component; see Mathf::smoothDamp.
  static Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = Mathf::Infinity);
  /// Rotates current towards target by at most maxRadians and changes length by maxMagnitude.
  static Vector3 rotateTowards(Vector3 current, Vector3 target, float maxRadians,
                               float maxMagnitude);
  /// Spherical interpolation of directions (and lengths), t clamped.
  static Vector3 slerp(Vector3 a, Vector3 b, float t);
};

constexpr Vector3 operator*(float s, Vector3 v) {
  return v * s;
}

}  // namespace drovan
