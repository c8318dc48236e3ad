/*
 * Ties a collider's lifetime to the physics world and supplies the scale and position helpers for
 * world-space geometry. Enabling registers it, while disabling or destroying takes it out again.
 * Without a record, the accessors answer with null, false or no hit.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace drovan {

Collider::~Collider() {
  if (!world_) return;
  if (rec_) world_->unregisterCollider(*this);
  // Tested apart from rec_, so an id is forgotten even when no record remains.
  if (physicsId_) world_->bullet().forgetCollider(physicsId_);
}

void Collider::onEnable() {
  engine().service<PhysicsWorld>().registerCollider(*this);
}

void Collider::onDisable() {
  if (world_) world_->unregisterCollider(*this);
}

bool Collider::inWorld() const {
  return rec_ && rec_->placed();
}

Rigidbody* Collider::attachedRigidbody() const {
  return rec_ && rec_->body ? rec_->body->rb : nullptr;
}

std::optional<RaycastHit> Collider::raycast(Vector3 origin, Vector3 direction,
                                            float maxDistance) const {
  if (!rec_ || !world_) return std::nullopt;
  return world_->bullet().raycastOne(*rec_, origin, direction, maxDistance);
}

Vector3 Collider::toWorld(Vector3 local) const {
  return transform().transformPoint(local);
}

Vector3 Collider::absScale() const {
  Vector3 s = transform().lossyScale();
  // Scale -2 becomes 2, while 0, NaN and infinity all become 1e-4.
  auto fix = [](float v) { return std::isfinite(v) ? std::max(std::fabs(v), 1e-4f) : 1e-4f; };
  return {fix(s.x), fix(s.y), fix(s.z)};
}

}  // namespace drovan
