#pragma once
// Rotation as a unit quaternion. Products compose right to left: (a * b) * v rotates v by b,
// then by a. Euler angles are degrees applied z, then x, then y.

#include "platform/math/Vector3.h"

namespace drovan {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  /// Rotation of `degrees` about `axis` (normalised internally); positive turns are clockwise
  /// when looking along the axis, as in any left-handed space.
  static Quaternion angleAxis(float degrees, Vector3 axis);
  /// Rotation from Euler degrees, applied z, then x, then y.
  static Quaternion euler(float xDeg, float yDeg, float zDeg);
  static Quaternion euler(Vector3 deg) { return euler(deg.x, deg.y, deg.z); }
  /// Rotation whose forward (+z) looks along `forward` and whose up is as close to `up` as it can.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  /// Shortest rotation taking direction `from` onto direction `to`.
  static Quaternion fromToRotation(Vector3 from, Vector3 to);
  /// Spherical interpolation along the shortest arc, t clamped into [0, 1].
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Normalised linear interpolation, t clamped.
  static Quaternion lerp(Quaternion a, Quaternion b, float t);
  /// Turns `from` towards `to` by at most maxDegrees.
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static Quaternion inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static constexpr float dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// Angle in degrees between two rotations, 0..180.
  static float angle(Quaternion a, Quaternion b);

  /// Euler degrees (each in [0, 360)) that rebuild this rotation through euler().
  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  /// Angle in degrees and unit axis of this rotation.
  void toAngleAxis(float& degrees, Vector3& axis) const;

  Quaternion operator*(Quaternion b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  Vector3 operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::cross(q, v) * 2.0f;
    return v + t * w + Vector3::cross(q, t);
  }
  /// Same rotation (q and -q are equal) within a small tolerance.
  bool operator==(Quaternion o) const { return dot(*this, o) > 1.0f - 1e-6f; }
};

}  // namespace drovan
