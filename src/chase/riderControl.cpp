/*
 * Drives a horse's physics body from its animation, keeps it on the ground and passes its state on
 * to the rider figure. onAnimatorMove() turns root motion into velocity and turning, while
 * fixedUpdate() corrects height and tilt from a ray and hands `grounded` back to the animator.
 * Both write the same body and rotation, so heading is left to the animation and only pitch and
 * roll to the ground.
 */
#include "chase/riderControl.h"

#include <algorithm>

#include "chase/ChaseNames.h"
#include "chase/GameControlAction.h"
#include "chase/RiderAlignment.h"
#include "chase/RiderMirror.h"
#include "chase/chaserControl.h"
#include "chase/controlCenter.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

namespace drovan {

void riderControl::start() {
  if (!rg) rg = getComponent<Rigidbody>();
  if (!anim) anim = getComponent<Animator>();
  if (!linkedAlign) linkedAlign = getComponent<RiderAlignment>();
  targetRotation_ = transform().rotation();
}

bool riderControl::animName(std::string_view name) const {
  return anim && anim->getCurrentAnimatorStateInfo().isName(name);
}

bool riderControl::animTag(std::string_view tag) const {
  return anim && anim->getCurrentAnimatorStateInfo().isTag(tag);
}

void riderControl::update() {
  if (!anim || !RiderAnim) return;
  // The horse's value is read from `turn` and written to the rider's `Turn`: two separate
  // parameters.
  RiderAnim->setFloat(chaseanim::Turn, anim->getFloat(chaseanim::turn));
  RiderAnim->setBool(chaseanim::riderOnly, true);
  const AnimatorStateInfo horse = anim->getCurrentAnimatorStateInfo();
  mirrorHorseState(horse, *RiderAnim, animNameSync, lastAnimName);
  if (horse.isName(chaseanim::TRIP)) throwRiderClear(RiderAnim.get(), gameObject());
}

void riderControl::onAnimatorMove() {
  const float dt = time().deltaTime();
  // The root motion is divided by dt below, so a frame of no length has to be skipped.
  if (dt <= 0.0f || !anim || !rg) return;
  const Vector3 d = anim->deltaPosition();
  const float across = speed * std::clamp(speedScale, 0.0f, 1.0f);
  // YControl decides who owns the height: at 0 the body keeps its own vertical speed, at 1 it
  // takes the clip's. With speed 1.7, d.y 0.02 and dt 0.02 the clip gives 1.7 upward. speedScale
  // is left out here, so a slowed horse jumps shorter but just as high.
  const float y =
      Mathf::lerp(rg->velocity().y, speed * d.y / dt, anim->getFloat(chaseanim::YControl));
  rg->setVelocity({across * d.x / dt, y, across * d.z / dt});
  transform().setRotation(transform().rotation() * anim->deltaRotation());
}

void riderControl::fixedUpdate() {
  PhysicsWorld& physics = engine().service<PhysicsWorld>();
  const float dt = time().deltaTime();
  const float yaw = transform().rotation().eulerAngles().y;
  // Starting 6 units up, the ray finds ground from 6 above the body to 3 below it, so a body that
  // has sunk in is still lifted out. With nothing in that range the horse counts as airborne.
  hit = physics.raycast(transform().position() + Vector3{0, 6, 0}, Vector3::down(), 9.0f,
                        groundLayer, QueryTriggerInteraction::Ignore);
  grounded = hit && hit->distance <= 9.0f;
  if (grounded) {
    if (!(AnimatedJump && animTag(chaseanim::tagMidair))) {
      transform().setPosition(hit->point + Vector3{0, kGroundGap, 0});
      // Set on the ground, the body stops falling: a fall kept up would sink it each step.
      if (rg && !rg->isKinematic) {
        const Vector3 v = rg->velocity();
        if (v.y < 0.0f) rg->setVelocity({v.x, 0.0f, v.z});
      }
    }
    const Quaternion onSlope =
        Quaternion::fromToRotation(Vector3::up(), hit->normal) * Quaternion::euler(0, yaw, 0);
    Vector3 tilt = onSlope.eulerAngles();
    if (linkedAlign && linkedAlign->alignment) {
      linkedAlign->alignment->transform().setRotation(onSlope);
      tilt = linkedAlign->alignment->transform().rotation().eulerAngles();
    }
    // The yaw is the body's current one, so easing toward this target does not pull against the
    // turning done in onAnimatorMove().
    targetRotation_ = Quaternion::euler(tilt.x, yaw, tilt.z);
  } else {
    targetRotation_ = Quaternion::euler(0, yaw, 0);
  }
  // At dt 0.02 the factor is 0.2: the step closes a fifth of the remaining tilt, which softens a
  // sudden change of slope.
  transform().setRotation(Quaternion::slerp(transform().rotation(), targetRotation_, 10.0f * dt));
  if (anim) anim->setBool(chaseanim::grounded, grounded);
}

void riderControl::onAnimEvent(const AnimationEvent& evt) {
  if (evt.stringParameter == "freeze") {
    if (!getComponent<GameControlAction>()) return;
    for (chaserControl* c : engine().findObjectsOfType<chaserControl>())
      if (c->agent) c->agent->setEnabled(false);
    if (controlCenter* cc = engine().findObjectOfType<controlCenter>()) cc->pauseTime = 0.0f;
  } else if (evt.stringParameter == "dead") {
    chaserControl* c = getComponent<chaserControl>();
    if (!c) return;
    log().info("chaser down.");
    if (c->enemyBlit) engine().destroy(c->enemyBlit->gameObject());
    // A rider thrown clear no longer hangs under the horse: it goes with it.
    if (RiderAnim && !RiderAnim->transform().isChildOf(transform()))
      engine().destroy(RiderAnim->gameObject());
    engine().destroy(gameObject());
  }
}

}  // namespace drovan
