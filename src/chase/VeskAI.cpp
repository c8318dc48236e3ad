/*
 * Steers a navigation agent through animation: update turns the agent's wished direction into the
 * Turn parameter, and onAnimatorMove feeds the root motion back as the agent's velocity and renews
 * its destination.
 */
#include "chase/VeskAI.h"

#include <algorithm>
#include <cmath>

#include "chase/ChaseNames.h"
#include "chase/VeskChaser.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

namespace drovan {

void VeskAI::start() {
  if (!agent) agent = getComponent<NavMeshAgent>();
  if (!anim)
    if (VeskChaser* c = getComponent<VeskChaser>()) anim = c->anim;
  if (!anim) anim = getComponent<Animator>();
}

void VeskAI::update() {
  if (!anim || !agent || !agent->isActiveAndEnabled()) return;
  const Vector3 wish = transform().inverseTransformDirection(agent->desiredVelocity());
  // Doubling the angle saturates early: a wish 15 degrees to the right gives about 0.52, and one
  // of 29 degrees already gives 1.
  turn = wish.sqrMagnitude() > 1e-8f ? std::clamp(2.0f * std::atan2(wish.x, wish.z), -1.0f, 1.0f)
                                     : 0.0f;
  anim->setFloat(chaseanim::Turn, turn, 0.2f, time().deltaTime());
}

void VeskAI::onAnimatorMove() {
  const float dt = time().deltaTime();
  if (!agent || !agent->isActiveAndEnabled()) return;
  if (dt > 0.0f && anim) agent->setVelocity(anim->deltaPosition() / dt);
  if (target && agent->isOnNavMesh()) agent->setDestination(target->transform().position());
}

}  // namespace drovan
