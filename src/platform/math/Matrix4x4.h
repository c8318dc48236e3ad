#pragma once
// 4x4 matrix acting on column vectors, stored column by column (as OpenGL expects).

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector4.h"

namespace drovan {

struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  /// Translation, then rotation, then scale applied to a point: T * R * S.
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4x4 translate(Vector3 t) { return TRS(t, Quaternion::identity(), Vector3::one()); }
  static Matrix4x4 scale(Vector3 s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }
  static Matrix4x4 rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
  /// OpenGL-style projection looking down -z; fovY in degrees.
  static Matrix4x4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  /// OpenGL-style orthographic projection.
  static Matrix4x4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

  float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }

  Matrix4x4 operator*(const Matrix4x4& b) const;
  Vector4 operator*(Vector4 v) const;
  /// Full projective transform of a point (divides by w).
  Vector3 multiplyPoint(Vector3 p) const;
  /// Affine transform of a point (ignores the projective row).
  Vector3 multiplyPoint3x4(Vector3 p) const;
  /// Transforms a direction (no translation).
  Vector3 multiplyVector(Vector3 v) const;
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  Vector3 getPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace drovan
