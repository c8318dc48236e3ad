/*
 * Gives game code one view of a body whether or not physics is driving it. While the body is in
 * the world and not kinematic, velocities and forces go to its Bullet body; otherwise velocities
 * live in the component's own fields. Position and rotation follow a looser rule: they come from
 * Bullet for any body in the world, kinematic ones included, and from the transform outside it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace drovan {

using physics_detail::fromBt;
using physics_detail::toBt;

namespace {
// The body when it is in the world and moved by physics (not kinematic).
physics_detail::BodyRec* dynamicRec(physics_detail::BodyRec* r) {
  return r && r->inWorld && !r->kinematic ? r : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (rec_ && world_) world_->unregisterBody(*this);
}

void Rigidbody::onEnable() {
  engine().service<PhysicsWorld>().registerBody(*this);
}

void Rigidbody::onDisable() {
  if (world_) world_->unregisterBody(*this);
}

Vector3 Rigidbody::velocity() const {
  if (auto* r = dynamicRec(rec_)) return fromBt(r->body->getLinearVelocity());
  return velocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
  if (auto* r = dynamicRec(rec_))
    r->world->setBodyVelocity(*r, v);
  else
    velocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const {
  if (auto* r = dynamicRec(rec_)) return fromBt(r->body->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
  if (auto* r = dynamicRec(rec_))
    r->world->setBodyAngularVelocity(*r, w);
  else
    angularVelocity_ = w;
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
  // The field and the record can disagree after game code changes isKinematic, so either one being
  // set rejects the force. Without the record test, a body still recorded as kinematic would fall
  // through to the stored velocity.
  if (isKinematic || (rec_ && rec_->kinematic)) return;
  if (auto* r = dynamicRec(rec_)) {
    r->world->addBodyForce(*r, force, mode);
    return;
  }
  // Outside the world only the immediate modes have anything to change.
  float m = std::max(mass, 1e-7f);
  // An impulse of 10 on mass 2 adds 5 to the velocity. The floor on mass keeps a zero mass from
  // dividing by zero.
  if (mode == ForceMode::Impulse) velocity_ += force / m;
  if (mode == ForceMode::VelocityChange) velocity_ += force;
}

void Rigidbody::addRelativeForce(Vector3 force, ForceMode mode) {
  addForce(transform().rotation() * force, mode);
}

void Rigidbody::addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (isKinematic) return;
  if (auto* r = dynamicRec(rec_)) {
    r->world->addBodyForceAt(*r, force, position, mode);
    return;
  }
  // Without a dynamic body the position is dropped, so the force adds no spin. A record still
  // marked kinematic is rejected inside addForce.
  addForce(force, mode);
}

void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
  if (isKinematic || (rec_ && rec_->kinematic)) return;
  if (auto* r = dynamicRec(rec_)) {
    r->world->addBodyTorque(*r, torque, mode);
    return;
  }
  if (mode == ForceMode::VelocityChange) angularVelocity_ += torque;
}

void Rigidbody::movePosition(Vector3 p) {
  if (!rec_ || !rec_->inWorld) {
    transform().setPosition(p);
    return;
  }
  // In the world the move is only stored as a target, so position() does not change yet and a
  // later call replaces an earlier one.
  hasMovePosition_ = true;
  movePosition_ = p;
}

void Rigidbody::moveRotation(Quaternion q) {
  if (!rec_ || !rec_->inWorld) {
    transform().setRotation(q);
    return;
  }
  hasMoveRotation_ = true;
  moveRotation_ = q;
}

Vector3 Rigidbody::position() const {
  if (rec_ && rec_->inWorld) return fromBt(rec_->body->getWorldTransform().getOrigin());
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  if (rec_ && rec_->inWorld) return fromBt(rec_->body->getWorldTransform().getRotation());
  return transform().rotation();
}

Vector3 Rigidbody::getPointVelocity(Vector3 worldPoint) const {
  // Bullet expects the point as an offset from the centre of mass, hence the subtraction.
  if (auto* r = dynamicRec(rec_))
    return fromBt(
        r->body->getVelocityInLocalPoint(toBt(worldPoint) - r->body->getCenterOfMassPosition()));
  // Spin (0, 0, 2) at offset (1, 0, 0) adds (0, 2, 0) to the linear velocity.
  return velocity_ + Vector3::cross(angularVelocity_, worldPoint - position());
}

bool Rigidbody::isSleeping() const {
  auto* r = dynamicRec(rec_);
  return r && r->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
  if (auto* r = dynamicRec(rec_)) r->body->activate(true);
}

void Rigidbody::sleep() {
  if (auto* r = dynamicRec(rec_)) {
    // Velocities are cleared first so that the body does not resume its old motion when woken.
    r->body->setLinearVelocity(btVector3(0, 0, 0));
    r->body->setAngularVelocity(btVector3(0, 0, 0));
    r->body->setActivationState(ISLAND_SLEEPING);
  }
}

}  // namespace drovan
