/*
 * Builds transform and projection matrices, multiplies and inverts them, and applies them to
 * points and directions. Vectors are columns on the right, so in a * b the matrix b acts first.
 * TRS fills the storage column by column with the translation in elements 12 to 14, and the point
 * methods read that translation from column 3. Points through a projection need multiplyPoint,
 * which divides by w; the two cheaper methods ignore the bottom row.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace drovan {

// Scales, then rotates, then translates. Each of the first three columns is one axis scaled and
// then rotated by q. With no rotation, s = (2, 1, 1) and t = (5, 0, 0), the point (1, 0, 0) goes
// to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Vector3 r = q * Vector3{s.x, 0, 0};
  Vector3 u = q * Vector3{0, s.y, 0};
  Vector3 f = q * Vector3{0, 0, s.z};
  Matrix4x4 out;
  out.m = {r.x, r.y, r.z, 0, u.x, u.y, u.z, 0, f.x, f.y, f.z, 0, t.x, t.y, t.z, 1};
  return out;
}

// The camera looks down -z, and depth comes out as -1 at the near plane and 1 at the far one. With
// nearZ 1 and farZ 3, row 2 holds -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
// aspect must not be 0, and nearZ and farZ must differ.
Matrix4x4 Matrix4x4::perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
  float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 out;
  // Clears element (3, 3) as well, which must be 0 so that w depends on depth alone.
  out.m.fill(0.0f);
  out.at(0, 0) = f / aspect;
  out.at(1, 1) = f;
  out.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
  out.at(2, 3) = 2.0f * farZ * nearZ / (nearZ - farZ);
  // Makes w equal to -z, the distance in front of the camera, so the later division shrinks far
  // things.
  out.at(3, 2) = -1.0f;
  return out;
}

Matrix4x4 Matrix4x4::ortho(float left, float right, float bottom, float top, float nearZ,
                           float farZ) {
  // Only six elements are set below; the rest, including (3, 3), keep what the default constructor
  // gives them.
  Matrix4x4 out;
  out.at(0, 0) = 2.0f / (right - left);
  out.at(1, 1) = 2.0f / (top - bottom);
  out.at(2, 2) = -2.0f / (farZ - nearZ);
  // Shifts the middle of the range to 0. With left 0 and right 800, x = 0 maps to -1 and x = 800
  // to 2 - 1 = 1.
  out.at(0, 3) = -(right + left) / (right - left);
  out.at(1, 3) = -(top + bottom) / (top - bottom);
  out.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
  return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
  Matrix4x4 out;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k)
        sum += at(r, k) * b.at(k, c);
      out.at(r, c) = sum;
    }
  }
  return out;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
  Vector4 v = *this * Vector4{p, 1.0f};
  // A w of 0 has no finite point to divide down to; using 1 returns the undivided coordinates
  // instead of infinities.
  float w = v.w != 0.0f ? v.w : 1.0f;
  return {v.x / w, v.y / w, v.z / w};
}

// Takes w as 1 and skips the division, so it agrees with multiplyPoint only when the bottom row is
// 0, 0, 0, 1, as TRS makes it.
Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out column 3, so moving an object does not change its directions. Scale still applies,
// and the result is not normalised.
Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out.at(r, c) = at(c, r);
  return out;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion; a singular matrix gives the zero matrix.
  const auto& a = m;
  // Holds the cofactors already transposed, so dividing by the determinant is all that remains.
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along a[0] to a[3], reusing the cofactors computed above.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 out;
  // The limit is absolute, so tiny scales count as singular too: a uniform scale of 1e-11 has a
  // determinant near 1e-33 and gives zeros.
  if (std::fabs(det) < 1e-30f) {
    out.m.fill(0.0f);
    return out;
  }
  // For a uniform scale of 2, inv[0] is 4 and det is 8, so out.m[0] becomes 0.5.
  float invDet = 1.0f / det;
  for (size_t i = 0; i < 16; ++i)
    out.m[i] = inv[i] * invDet;
  return out;
}

}  // namespace drovan
