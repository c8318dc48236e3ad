/*
 * Passes calls on to the NavMeshService under the handle that onEnable obtains, so the agent holds
 * no path or motion state of its own here. Until onEnable has run there is no service, and queries
 * answer neutrally: zero vectors, 0, false, an invalid path, or the object's own position.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshService.h"

namespace drovan {

void NavMeshAgent::onEnable() {
  service_ = &engine().service<NavMeshService>();
  handle_ = service_->registerAgent(*this);
}

// service_ stays set afterwards, so it is the cleared handle, not a null service_, that tells a
// disabled agent from a registered one.
void NavMeshAgent::onDisable() {
  if (service_) service_->unregisterAgent(handle_);
  handle_ = {};
}

// Generation 0 is taken as no registration, which catches both an agent never enabled and one
// disabled since.
bool NavMeshAgent::setDestination(Vector3 target) {
  if (!service_ || handle_.generation == 0) {
    log().warning("NavMeshAgent on \"" + gameObject().name +
                  "\": setDestination needs an active, enabled agent");
    return false;
  }
  return service_->agentSetDestination(handle_, target);
}

// The generation is tested as well as service_, because a disabled agent must still answer with a
// usable position: that of its transform.
Vector3 NavMeshAgent::destination() const {
  return service_ && handle_.generation ? service_->agentDestination(handle_)
                                        : transform().position();
}

void NavMeshAgent::resetPath() {
  if (service_) service_->agentResetPath(handle_);
}

bool NavMeshAgent::warp(Vector3 position) {
  return service_ && service_->agentWarp(handle_, position);
}

Vector3 NavMeshAgent::velocity() const {
  return service_ ? service_->agentVelocity(handle_) : Vector3::zero();
}

void NavMeshAgent::setVelocity(Vector3 v) {
  if (service_) service_->agentSetVelocity(handle_, v);
}

Vector3 NavMeshAgent::desiredVelocity() const {
  return service_ ? service_->agentDesiredVelocity(handle_) : Vector3::zero();
}

Vector3 NavMeshAgent::nextPosition() const {
  return service_ && handle_.generation ? service_->agentNextPosition(handle_)
                                        : transform().position();
}

void NavMeshAgent::setNextPosition(Vector3 p) {
  if (service_) service_->agentSetNextPosition(handle_, p);
}

float NavMeshAgent::remainingDistance() const {
  return service_ ? service_->agentRemainingDistance(handle_) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
  return service_ && service_->agentHasPath(handle_);
}

bool NavMeshAgent::pathPending() const {
  return service_ && service_->agentPathPending(handle_);
}

bool NavMeshAgent::isOnNavMesh() const {
  return service_ && service_->agentOnNavMesh(handle_);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  return service_ ? service_->agentPathStatus(handle_) : NavMeshPathStatus::Invalid;
}

}  // namespace drovan
