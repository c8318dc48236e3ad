/*
 * Works out a box's world bounds, its nearest point to a given point, and the plain description of
 * its shape, from centre, size and transform.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace drovan {

namespace {
Vector3 absolute(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

Bounds BoxCollider::bounds() const {
  Vector3 half = Vector3::scale(absolute(size), absScale()) * 0.5f;
  Quaternion r = transform().rotation();
  // Absolute parts of the turned axes add up to the world half extents; a 2 by 2 face turned 45
  // degrees reaches 0.707 + 0.707 = 1.414.
  Vector3 ax = absolute(r * Vector3::right()) * half.x;
  Vector3 ay = absolute(r * Vector3::up()) * half.y;
  Vector3 az = absolute(r * Vector3::forward()) * half.z;
  return Bounds(toWorld(center), (ax + ay + az) * 2.0f);
}

Vector3 BoxCollider::closestPoint(Vector3 point) const {
  Vector3 half = Vector3::scale(absolute(size), absScale()) * 0.5f;
  Quaternion r = transform().rotation();
  Vector3 c = toWorld(center);
  Vector3 local = Quaternion::inverse(r) * (point - c);
  Vector3 clamped{Mathf::clamp(local.x, -half.x, half.x), Mathf::clamp(local.y, -half.y, half.y),
                  Mathf::clamp(local.z, -half.z, half.z)};
  // An inside point comes back exactly as given, without rounding from the two rotations.
  if (clamped == local) return point;
  return c + r * clamped;
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShapeKind::Box;
  s.center = center;
  s.size = size;
  return s;
}

}  // namespace drovan
