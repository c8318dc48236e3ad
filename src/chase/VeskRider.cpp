/*
 * Moves the horse chosen in the save by its animation: onAnimatorMove turns each frame's animated
 * displacement into body velocity and applies the animated turn. update copies the horse's
 * parameters to the rider figure and mirrors its states, or holds the throw pose while an item is
 * held. fixedUpdate probes the ground, tilts the horse to the slope and sets grounded and
 * landRecoil, which syncRider relies on to time the landing.
 */
#include "chase/VeskRider.h"

#include <algorithm>
#include <cmath>

#include "chase/ChaseNames.h"
#include "chase/RiderMirror.h"
#include "frontend/skydomeSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "state/GlobalSave.h"
#include "store/HorseBreed.h"

namespace drovan {

void VeskRider::start() {
  if (!rg) rg = getComponent<Rigidbody>();
  if (!anim) anim = getComponent<Animator>();
  if (!SKYS) SKYS = engine().findObjectOfType<skydomeSystem>();
  if (!breed) breed = gameObject().getComponentInChildren<HorseBreed>();
  GlobalSave* gs = GlobalSave::GSinstance(engine());
  if (breed && gs && !gs->HorsesOwned.empty()) {
    // Clamped because the saved index may not fit the list: with three horses owned, index 7
    // selects the last, 2.
    const int i = std::clamp(gs->horse_current, 0, static_cast<int>(gs->HorsesOwned.size()) - 1);
    breed->selectByName(gs->HorsesOwned[static_cast<size_t>(i)]);
    breed->dress();
  }
  targetRotation_ = transform().rotation();
}

bool VeskRider::animName(std::string_view name) const {
  return anim && anim->getCurrentAnimatorStateInfo().isName(name);
}

bool VeskRider::animTag(std::string_view tag) const {
  return anim && anim->getCurrentAnimatorStateInfo().isTag(tag);
}

void VeskRider::onAnimatorMove() {
  const float dt = time().deltaTime();
  if (dt <= 0.0f || !anim || !rg) return;
  if (breed)
    if (const auto* b = breed->current()) jumpRange = b->jumpRange;
  // Outside MOTION the breed's jump range scales the horizontal speed too: 0.1 units in 0.02
  // seconds is 5 units per second, and a range of 1.2 makes it 6.
  const float m = animName(chaseanim::MOTION) ? speedMultiplier : jumpRange * speedMultiplier;
  const Vector3 d = anim->deltaPosition();
  const Vector3 v = rg->velocity();
  // A breed's jump range stretches the leap, not its height.
  const float y = Mathf::lerp(v.y, d.y / dt, anim->getFloat(chaseanim::YControl));
  rg->setVelocity({m * d.x / dt, y, m * d.z / dt});
  // The animation turns the horse about its own up; the ground tilt is kept.
  transform().setRotation(transform().rotation() * anim->deltaRotation());
}

void VeskRider::update() {
  if (!anim) return;
  const AnimatorStateInfo horse = anim->getCurrentAnimatorStateInfo();
  anim->setFloat(chaseanim::nTime, horse.normalizedTime);
  if (RiderAnim) {
    RiderAnim->setFloat(chaseanim::Turn, anim->getFloat(chaseanim::Turn));
    RiderAnim->setFloat(chaseanim::shotLoc, anim->getFloat(chaseanim::shotLoc));
    RiderAnim->setFloat(chaseanim::nTime, RiderAnim->getCurrentAnimatorStateInfo().normalizedTime);
    RiderAnim->setBool(chaseanim::riderOnly, true);
  }
  if (horse.isTag(chaseanim::tagMidair))
    transform().rotate({0, anim->getFloat(chaseanim::Turn) * 180.0f * time().deltaTime(), 0},
                       Space::World);
  if (RiderAnim && !RiderAnim->getCurrentAnimatorStateInfo().isTag(chaseanim::tagIndie)) {
    if (const std::string* same = mirrorHorseState(horse, *RiderAnim, animNameSync, lastAnimName))
      syncRider(*same);
  } else if (RiderAnim && holdingItem) {
    // Holding the item keeps the throw pose.
  }
  if (horse.isName(chaseanim::TRIP)) {
    // thrown_ remembers a successful throw, so the rider is released once although the trip lasts
    // many frames.
    if (!thrown_) thrown_ = throwRiderClear(RiderAnim.get(), gameObject());
    if (horse.normalizedTime >= 1.0f && rg) rg->simulated = false;
  }
}

void VeskRider::syncRider(const std::string& state) {
  if (holdingItem) {
    // THROW is started just when it isn't playing yet; restarting it each frame would freeze it on
    // its first pose.
    if (!RiderAnim->getCurrentAnimatorStateInfo().isName(chaseanim::THROW))
      RiderAnim->play(chaseanim::THROW, 0, 0.0f);
    return;
  }
  keepRiderInStep(*RiderAnim, *anim, state, grounded, landRecoil);
}

void VeskRider::fixedUpdate() {
  PhysicsWorld& physics = engine().service<PhysicsWorld>();
  const Vector3 pos = transform().position();
  const Vector3 down = -transform().up();
  if (auto hit = physics.raycast(pos + transform().up() * 0.1f, down, 3.0f, groundLayer,
                                 QueryTriggerInteraction::Ignore)) {
    if (animTag(chaseanim::tagDed)) {
      transform().setPosition(hit->point + Vector3{0, 0.01f, 0});
    } else if (!animTag(chaseanim::tagMidair) && hit->normal.y < 0.999f && hit->distance < 2.5f) {
      transform().setPosition(hit->point + Vector3{0, 0.002f, 0});
    }
  }
  if (SKYS && topRain) {
    if (auto roof =
            physics.raycast(pos, Vector3::up(), 60.0f, topRain, QueryTriggerInteraction::Collide);
        roof && roof->collider && roof->collider->gameObject().tag == "Finish")
      SKYS->offset.y = 200.0f;
  }
  const float dt = time().deltaTime();
  if (auto hit = physics.raycast(pos + Vector3{0, 0.5f, 0}, Vector3::down(), 12.0f, groundLayer,
                                 QueryTriggerInteraction::Ignore);
      hit && hit->distance < 9.0f) {
    // The ray starts 0.5 units up, so grounded means ground less than 8.5 units below the origin.
    grounded = true;
    // Projecting the heading onto the surface keeps the horse's direction while its up axis takes
    // the slope's normal.
    const Vector3 fwd = Vector3::projectOnPlane(transform().forward(), hit->normal).normalized();
    targetRotation_ = Quaternion::lookRotation(fwd, hit->normal);
  } else {
    grounded = false;
    landRecoil = false;
    Vector3 fwd = transform().forward();
    fwd.y = 0.0f;
    // In the air the horse levels out along its heading. If it points almost straight up or down
    // no heading is left, and the previous target stays.
    if (fwd.sqrMagnitude() > 1e-6f) targetRotation_ = Quaternion::lookRotation(fwd.normalized());
  }
  transform().setRotation(Quaternion::slerp(transform().rotation(), targetRotation_, 10.0f * dt));
  if (anim) anim->setBool(chaseanim::grounded, grounded);
}

}  // namespace drovan
