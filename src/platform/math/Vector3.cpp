/*
 * Holds the vector operations that need more than inline arithmetic: damped following and turning
 * one direction into another. slerp() handles length itself and leaves the turn to
 * rotateTowards(), which builds a quaternion about the cross product. Vectors too short to have a
 * direction fall back to straight-line movement.
 */
#include "platform/math/Vector3.h"

#include "platform/math/Quaternion.h"

namespace drovan {

Vector3 Vector3::smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
  // The length limit applies to the whole vector, so clamp the change before damping per axis.
  Vector3 change = Vector3::clampMagnitude(current - target, maxSpeed * smoothTime);
  // With a gap of 10, maxSpeed 2 and smoothTime 0.5, the springs chase a point only 1 unit away
  // along the same line.
  Vector3 clampedTarget = current - change;
  return {Mathf::smoothDamp(current.x, clampedTarget.x, velocity.x, smoothTime, deltaTime),
          Mathf::smoothDamp(current.y, clampedTarget.y, velocity.y, smoothTime, deltaTime),
          Mathf::smoothDamp(current.z, clampedTarget.z, velocity.z, smoothTime, deltaTime)};
}

Vector3 Vector3::rotateTowards(Vector3 current, Vector3 target, float maxRadians,
                               float maxMagnitude) {
  float curLen = current.magnitude();
  float tarLen = target.magnitude();
  if (curLen < 1e-6f || tarLen < 1e-6f) return moveTowards(current, target, maxMagnitude);
  Vector3 from = current / curLen;
  Vector3 to = target / tarLen;
  float angleRad = angle(from, to) * Mathf::Deg2Rad;
  float newLen = Mathf::moveTowards(curLen, tarLen, maxMagnitude);
  if (angleRad <= maxRadians || angleRad < 1e-6f) return to * newLen;
  Vector3 axis = cross(from, to);
  if (axis.sqrMagnitude() < 1e-12f) {
    // Opposite directions: turn about any perpendicular axis.
    axis = std::fabs(from.y) < 0.99f ? cross(from, up()) : cross(from, right());
  }
  // The order cross(from, to) makes a positive turn lead towards the target: forward to right
  // turns about up.
  Quaternion q = Quaternion::angleAxis(maxRadians * Mathf::Rad2Deg, axis.normalized());
  return (q * from) * newLen;
}

Vector3 Vector3::slerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::clamp01(t);
  float la = a.magnitude();
  float lb = b.magnitude();
  if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
  float ang = angle(a, b) * Mathf::Deg2Rad;
  float len = Mathf::lerp(la, lb, t);
  if (ang < 1e-6f) return lerp(a, b, t);
  // Unit inputs with a length step of 0 give a pure turn; length is blended apart, so lengths 2
  // and 4 at t 0.5 give 3.
  return rotateTowards(a / la, b / lb, ang * t, 0.0f).normalized() * len;
}

}  // namespace drovan
