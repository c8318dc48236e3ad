/*
 * Forwards the public physics interface to the Bullet-backed implementation, which holds the
 * simulation state. Queries first turn their layer mask and trigger choice into one filter, then
 * reshape the implementation's results for the caller. Colliders and bodies enter and leave
 * through the register calls, and both the fixed step and the transform sync take their time step
 * from the engine's clock.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"

namespace drovan {

using physics_detail::QueryFilter;

namespace {
QueryFilter filterFor(const PhysicsWorld& w, uint32_t mask, QueryTriggerInteraction t) {
  // Collide and Ignore override the world's setting; only UseGlobal reads queriesHitTriggers, at
  // the time of the query.
  bool triggers = t == QueryTriggerInteraction::Collide ||
                  (t == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
  return QueryFilter{mask, triggers};
}
}  // namespace

// impl_ is declared last, so the layer names and the trigger setting are already initialised when
// the implementation receives this world, and they outlive it on destruction.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), impl_(std::make_unique<physics_detail::BulletWorld>(engine, *this)) {}

// Defined here because unique_ptr needs the complete BulletWorld type to delete it, and the header
// only declares that type.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const {
  return impl_->gravity();
}
void PhysicsWorld::setGravity(Vector3 g) {
  impl_->setGravity(g);
}
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  impl_->setLayerCollision(a, b, collide);
}
bool PhysicsWorld::layerCollision(int a, int b) const {
  return impl_->layerCollision(a, b);
}
void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  impl_->ignoreCollision(a, b, ignore);
}
bool PhysicsWorld::isCollisionIgnored(const Collider& a, const Collider& b) const {
  return impl_->isIgnored(a, b);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) const {
  auto hits =
      impl_->raycast(origin, direction, maxDistance, filterFor(*this, layerMask, triggers), false);
  if (hits.empty()) return std::nullopt;
  // Only the front hit is returned, so the implementation must put the nearest one first.
  return std::move(hits.front());
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) const {
  return impl_->raycast(origin, direction, maxDistance, filterFor(*this, layerMask, triggers),
                        true);
}

std::optional<RaycastHit> PhysicsWorld::linecast(Vector3 start, Vector3 end, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) const {
  Vector3 d = end - start;
  float length = d.magnitude();
  // Written as a negated comparison so that a NaN length is rejected along with zero, before the
  // division below.
  if (!(length > 0.0f)) return std::nullopt;
  // From (0, 0, 0) to (0, 3, 4) the length is 5, so the ray runs along (0, 0.6, 0.8) for at most 5
  // units and cannot hit beyond the end point.
  return raycast(start, d / length, length, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vector3 origin, float radius, Vector3 direction,
                                                   float maxDistance, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) const {
  return impl_->sphereCast(origin, radius, direction, maxDistance,
                           filterFor(*this, layerMask, triggers));
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) const {
  std::vector<Collider*> out;
  // The records belong to the implementation; callers get plain collider pointers that they do not
  // own and that dangle once a collider is destroyed.
  for (auto* rec :
       impl_->overlapSphere(center, radius, filterFor(*this, layerMask, triggers), false))
    out.push_back(rec->collider);
  return out;
}

bool PhysicsWorld::checkSphere(Vector3 center, float radius, uint32_t layerMask,
                               QueryTriggerInteraction triggers) const {
  // Only emptiness matters here, so the last argument is true where overlapSphere, which needs the
  // full list, passes false.
  return !impl_->overlapSphere(center, radius, filterFor(*this, layerMask, triggers), true).empty();
}

void PhysicsWorld::syncTransforms() {
  // Runs the sync alone, with no simulation step, so no time passes for the bodies.
  impl_->sync(false, engine_.time().fixedDeltaTime);
}

void PhysicsWorld::debugLines(std::vector<DebugLine>& out) const {
  impl_->debugLines(out);
}

int PhysicsWorld::bodyCount() const {
  return impl_->bodyCount();
}
int PhysicsWorld::colliderCount() const {
  return impl_->colliderCount();
}
int PhysicsWorld::touchingPairCount() const {
  return impl_->touchingPairCount();
}

void PhysicsWorld::fixedStep() {
  impl_->step(engine_.time().fixedDeltaTime);
}

void PhysicsWorld::registerCollider(Collider& c) {
  impl_->addCollider(c);
}
void PhysicsWorld::unregisterCollider(Collider& c) {
  impl_->removeCollider(c);
}
void PhysicsWorld::registerBody(Rigidbody& b) {
  impl_->addBody(b);
}
void PhysicsWorld::unregisterBody(Rigidbody& b) {
  impl_->removeBody(b);
}

}  // namespace drovan
