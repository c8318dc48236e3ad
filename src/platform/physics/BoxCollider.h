#pragma once
// BoxCollider: a box of `size` centred at `center`, in the object's own axes and scale.

#include "platform/physics/Collider.h"

namespace drovan {

class BoxCollider : public Collider {
 public:
  /// Centre in the object's own space.
  Vector3 center;
  /// Full size along the object's own axes, before its scale; negative parts count as positive.
  Vector3 size = Vector3::one();

  Bounds bounds() const override;
  Vector3 closestPoint(Vector3 point) const override;
  ColliderShape shape() const override;
};

}  // namespace drovan
