#pragma once
// CapsuleCollider: a capsule along one of the object's axes: a cylinder of `radius` with
// half-sphere ends, `height` long from end to end (a height below 2 x radius makes a sphere).
// The radius scales with the larger of the other two axes' scale, the height with the axis'.

#include "platform/physics/Collider.h"

namespace drovan {

class CapsuleCollider : public Collider {
 public:
  enum Direction { X = 0, Y = 1, Z = 2 };

  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  /// The object axis the capsule runs along: 0 x, 1 y, 2 z.
  int direction = Y;

  Bounds bounds() const override;
  Vector3 closestPoint(Vector3 point) const override;
  ColliderShape shape() const override;
  /// World radius, and the world centres of the two end spheres.
  float worldRadius() const;
  void worldSegment(Vector3& a, Vector3& b) const;
};

}  // namespace drovan
