/*
 * Derives a capsule's world-space geometry from its local fields and the object's transform.
 * Bounds and closest-point queries both reduce the capsule to a segment between its end-sphere
 * centres plus a radius, so a change to either helper alters both. The shape description instead
 * carries the raw, unscaled fields.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace drovan {

namespace {
int axisOf(int direction) {
  return std::clamp(direction, 0, 2);
}
Vector3 unitAxis(int axis) {
  return axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
}
}  // namespace

float CapsuleCollider::worldRadius() const {
  Vector3 s = absScale();
  int a = axisOf(direction);
  return std::max(std::fabs(radius), 1e-4f) * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
}

void CapsuleCollider::worldSegment(Vector3& a, Vector3& b) const {
  int axis = axisOf(direction);
  float r = worldRadius();
  // The segment stops at the sphere centres, hence the radius comes off: height 2, radius 0.5 and
  // scale 1 leave 0.5 on each side.
  float half = std::max(std::fabs(height) * absScale()[axis] * 0.5f - r, 0.0f);
  Vector3 c = toWorld(center);
  Vector3 d = transform().rotation() * unitAxis(axis);
  a = c - d * half;
  b = c + d * half;
}

Bounds CapsuleCollider::bounds() const {
  Vector3 a, b;
  worldSegment(a, b);
  float r = worldRadius();
  Vector3 e(r, r, r);
  Bounds box;
  box.setMinMax(Vector3::min(a, b) - e, Vector3::max(a, b) + e);
  return box;
}

Vector3 CapsuleCollider::closestPoint(Vector3 point) const {
  Vector3 a, b;
  worldSegment(a, b);
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // Coinciding ends would divide by zero, so t stays 0.
  float t = len2 > 0.0f ? Mathf::clamp01(Vector3::dot(point - a, ab) / len2) : 0.0f;
  Vector3 q = a + ab * t;
  Vector3 d = point - q;
  float r = worldRadius();
  float m = d.magnitude();
  if (m <= r) return point;
  return q + d * (r / m);
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

}  // namespace drovan
