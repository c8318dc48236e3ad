#pragma once
// Collision: what onCollisionEnter/Stay/Exit receive, seen from the receiving object. `collider`
// is the other collider, `rigidbody` its body (null when static) and `gameObject` the other
// body's object, or the other collider's object when it has no body. Contacts, impulse and
// relative velocity are of the fixed step that reported the collision; an exit has no contacts.
// In an exit reported because the other side was destroyed, its refs already read null.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Collider;
class Rigidbody;

/// One point where two colliders touch.
struct ContactPoint {
  /// World point midway between the two surfaces.
  Vector3 point;
  /// Unit world normal of the other collider's surface, pointing towards this collider.
  Vector3 normal;
  /// Distance between the surfaces after the step, in units; negative while they overlap.
  float separation = 0.0f;
  /// The receiving side's collider and the other side's.
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<GameObject> gameObject;
  std::vector<ContactPoint> contacts;
  /// Velocity of the receiving body minus the other's before the step, units per second.
  Vector3 relativeVelocity;
  /// Total impulse the step applied to the receiving side to part the two, unit-mass x units/s.
  Vector3 impulse;

  /// The other object's transform (null once it is destroyed).
  Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

}  // namespace drovan
