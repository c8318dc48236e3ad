/*
 * Builds, blends and decomposes rotations held as unit quaternions. The blends check the sign of
 * the dot product first, because q and -q are the same rotation and the wrong sign would take the
 * long way round. Results made from raw sums pass through normalized(), which yields identity for
 * a near-zero quaternion. rotateTowards() measures with angle() and passes a fraction to
 * slerpUnclamped(), which slerp() also uses after clamping t.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace drovan {

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The rightmost factor acts first; eulerAngles() is derived from this y * x * z order, so the two
// must change together.
Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
  return angleAxis(yDeg, Vector3::up()) * angleAxis(xDeg, Vector3::right()) *
         angleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion& q = *this;
  Vector3 f = q * Vector3::forward();
  Vector3 r = q * Vector3::right();
  Vector3 u = q * Vector3::up();
  float pitch = std::asin(Mathf::clamp(-f.y, -1.0f, 1.0f));
  float yaw;
  float roll;
  if (std::fabs(f.y) < 0.9999f) {
    yaw = std::atan2(f.x, f.z);
    roll = std::atan2(r.y, u.y);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis, fold roll into yaw.
    roll = 0.0f;
    // At pitch 90 only the difference of yaw and roll survives: euler(90, 30, 10) comes back as
    // (90, 20, 0), the same rotation.
    yaw = std::atan2(-r.z, r.x);
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float, so it is folded to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = normalized();
  if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
  float s = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
  degrees = 2.0f * std::acos(Mathf::clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  // s is the sine of half the angle; near zero the axis is undefined, so right is returned instead
  // of dividing.
  axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Forward parallel to up: any right vector perpendicular to forward will do.
    r = Vector3::cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
    // Looking straight up, the first cross gives (0, 0, 1) and this one (1, 0, 0), so right stays
    // on +x.
    r = Vector3::cross(f, r);
  }
  r = r.normalized();
  Vector3 u = Vector3::cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // In each branch s is four times the part computed as 0.25 * s, so choosing a large part keeps
  // the divisions away from zero. For a half turn about y the trace is -1 and m11 is 1, so s is 4
  // and q is (0, 1, 0, 0).
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  float d = Vector3::dot(a, b);
  if (d > 1.0f - 1e-7f) return identity();
  // Opposite directions would leave nothing to normalise below, so make a half turn about an axis
  // perpendicular to a.
  if (d < -1.0f + 1e-7f) {
    Vector3 axis = Vector3::cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
    return angleAxis(180.0f, axis);
  }
  // The cross product has length sin and w is 1 + cos, which normalise to the half-angle form: at
  // 90 degrees, 1 and 1 become 0.707 each.
  Vector3 c = Vector3::cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close rotations make sin(theta) nearly zero, so blend linearly instead of dividing by it.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  return slerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::clamp01(t);
  if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::angle(Quaternion a, Quaternion b) {
  float d = std::fmin(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  // Differences under about 0.16 degrees count as exactly 0, which rotateTowards() tests before
  // dividing by the angle.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float a = angle(from, to);
  if (a == 0.0f) return to;
  return slerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / a));
}

}  // namespace drovan
