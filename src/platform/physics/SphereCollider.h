#pragma once
// SphereCollider: a sphere at `center`; its radius scales with the largest axis of the object's
// world scale.

#include "platform/physics/Collider.h"

namespace drovan {

class SphereCollider : public Collider {
 public:
  Vector3 center;
  /// Units before scale; at least a tiny epsilon is used.
  float radius = 0.5f;

  Bounds bounds() const override;
  Vector3 closestPoint(Vector3 point) const override;
  ColliderShape shape() const override;
  /// Radius in world units after scale.
  float worldRadius() const;
};

}  // namespace drovan
