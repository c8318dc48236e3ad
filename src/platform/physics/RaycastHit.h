#pragma once
// RaycastHit: where a ray or a swept sphere met a collider. The refs read null once the collider
// or body is destroyed, so a hit may be kept across frames.

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Collider;
class Rigidbody;

struct RaycastHit {
  /// World point of the hit (for a swept sphere: where the sphere touched).
  Vector3 point;
  /// Unit world normal of the surface that was hit.
  Vector3 normal;
  /// Units from the query's origin along its direction.
  float distance = 0.0f;
  Ref<Collider> collider;
  /// The collider's body, or null for a static collider.
  Ref<Rigidbody> rigidbody;
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
  /// As PhysicsWorld::queriesHitTriggers says (true unless the game changes it).
  UseGlobal,
  Ignore,
  Collide,
};

}  // namespace drovan
