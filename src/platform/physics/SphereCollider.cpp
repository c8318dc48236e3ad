/*
 * Measures a sphere in world space: bounds and closestPoint both start from worldRadius and the
 * transformed centre, while shape hands on center and radius before scaling.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace drovan {

float SphereCollider::worldRadius() const {
  Vector3 s = absScale();
  return std::max(std::fabs(radius), 1e-4f) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::bounds() const {
  float r = worldRadius();
  return Bounds(toWorld(center), Vector3(r, r, r) * 2.0f);
}

Vector3 SphereCollider::closestPoint(Vector3 point) const {
  Vector3 c = toWorld(center);
  Vector3 d = point - c;
  float r = worldRadius();
  float m = d.magnitude();
  // Inside points come back unchanged, which also keeps m == 0 out of the division below.
  if (m <= r) return point;
  return c + d * (r / m);
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

}  // namespace drovan
