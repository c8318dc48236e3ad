/*
 * Carries a thrown item from the hand through its flight to its effect. Until TossIt() sets
 * `airborne`, collisions are ignored; the first touch of ground or a chaser then sets `landed_`,
 * which ends the flight and shuts out later collisions. What follows depends on the kind of item
 * and on what it struck, and the object is given its removal time at that moment.
 */
#include "chase/tossedBottle.h"

#include <algorithm>

#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/chaserControl.h"
#include "chase/controlCenter.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace drovan {

void tossedBottle::start() {
  if (!cc) cc = engine().findObjectOfType<controlCenter>();
  if (!rg) rg = getComponent<Rigidbody>();
  // An item already tossed before start() runs must keep its physics on, hence the test of
  // `airborne`.
  if (rg && !airborne) rg->simulated = false;
}

void tossedBottle::update() {
  const float dt = time().deltaTime();
  // This pull alone uses up the 7 to 10 of upward speed from TossIt() within three to five
  // updates.
  if (rg && rg->simulated && !landed_) rg->addForce({0, -2.4f, 0}, ForceMode::VelocityChange);
  if (bottle == bottleType::oil && xploder && xploder->activeSelf()) {
    Transform& s = xploder->transform();
    // An active effect object is the sign that the oil was spilled on the ground. The slick gains
    // 0.5 in scale a second, so 6 over the 12 s it lies there.
    s.setLocalScale(s.localScale() + Vector3{0.5f, 0.5f, 0.5f} * dt);
    if (fade) {
      // From 1 at 0.6 a second the slick is clear after about 1.7 s. The fade starts 9 s after
      // landing, so it ends before the removal at 12 s.
      slickAlpha_ = std::max(0.0f, slickAlpha_ - 0.6f * dt);
      for (Renderer* r : xploder->getComponentsInChildren<Renderer>())
        if (MaterialPtr m = r->sharedMaterial()) {
          Color c = m->color();
          c.a = slickAlpha_;
          m->setColor(c);
        }
    }
  }
}

// Callers set `landed_` first, which also stops the pull in update().
void tossedBottle::settle() {
  // Held still rather than taken out of the world, so the fire, slick or trap on it still
  // touches riders.
  if (!rg) return;
  rg->isKinematic = true;
  rg->setVelocity(Vector3::zero());
  rg->setAngularVelocity(Vector3::zero());
}

void tossedBottle::TossIt() {
  transform().setParent(nullptr, true);
  airborne = true;
  if (!rg) return;
  rg->simulated = true;
  rg->isKinematic = false;
  rg->addForce({0, random().range(7.0f, 10.0f), 0}, ForceMode::VelocityChange);
  // The spin is picked in degrees per second and converted, as the body takes radians.
  rg->setAngularVelocity(transform().forward() * (random().range(139.0f, 220.0f) * Mathf::Deg2Rad));
}

// Both times count from the impact; a fadeTime of 0 means no fade.
void tossedBottle::Impact(bool xplodeActive, float dieTime, float fadeTime) {
  landed_ = true;
  settle();
  if (AudioSource* s = getComponent<AudioSource>()) s->play();
  engine().destroy(gameObject(), dieTime);
  if (fadeTime > 0.0f) {
    Ref<tossedBottle> self(this);
    // The bottle and the delay are passed as parameters, not captured: parameters are copied into
    // the coroutine's frame, while captures would die with the lambda before the wait is over. The
    // reference is tested after the wait because the bottle may be gone by then.
    startSequence([](Ref<tossedBottle> me, float after) -> Sequence {
      co_await waitSeconds(after);
      if (me) me->fade = true;
    }(self, fadeTime));
  }
  if (xploder) xploder->setActive(xplodeActive);
  if (cc && cc->drovanRider) {
    const float d =
        Vector3::distance(cc->drovanRider->transform().position(), transform().position());
    // The shake weakens with distance from Keld: 8 at 100 units, 0 from 900 on.
    cc->camShake = 9.0f - std::clamp(d * 0.01f, 0.0f, 9.0f);
  }
}

void tossedBottle::onCollisionEnter(const Collision& collision) {
  if (!airborne || landed_ || !collision.collider) return;
  GameObject& other = collision.collider->gameObject();
  // The collider may sit on a child of the chaser, so the tag is looked for on both objects, and
  // the chaser components are later taken from the body.
  GameObject* body = collision.gameObject ? collision.gameObject.get() : &other;
  const bool ground = other.tag == "ground" || other.tag == "fauxGround";
  const bool chaser = body->tag == "chaser" || other.tag == "chaser";
  if (!ground && !chaser) return;
  if (bottleMesh) bottleMesh->setActive(false);
  const Vector3 at = transform().position();
  if (ground) {
    switch (bottle) {
      case bottleType::molotov:
        log().info("molotov hit the ground, EXPLODE");
        if (cc) cc->playEffect(1, at);
        Impact(true, 2.0f, 0.0f);
        break;
      case bottleType::oil:
        log().info("oil hit the ground, EXPLODE");
        Impact(true, 12.0f, 9.0f);
        if (xploder)
          if (auto hit = engine().service<PhysicsWorld>().raycast(
                  at + Vector3{0, 4, 0}, Vector3::down(), 12.0f, platformLayer,
                  QueryTriggerInteraction::Ignore)) {
            // The ray reaches from 4 above the landing point to 8 below it. The slick is lifted
            // 0.1 along the normal to keep it from lying in the same plane as the ground; without
            // a hit it stays where it was.
            xploder->transform().setPosition(hit->point + hit->normal * 0.1f);
            xploder->transform().setRotation(
                Quaternion::fromToRotation(Vector3::up(), hit->normal));
          }
        break;
      case bottleType::beartrap: {
        log().info("beartrap hit the ground");
        // The trap does not go through Impact(): it lands without shaking the camera and is turned
        // to lie flat on the surface it touched, or upright when no contact is reported.
        landed_ = true;
        settle();
        const Vector3 n =
            collision.contacts.empty() ? Vector3::up() : collision.contacts.front().normal;
        transform().setRotation(Quaternion::fromToRotation(Vector3::up(), n));
        if (AudioSource* s = getComponent<AudioSource>()) s->play();
        if (xploder) xploder->setActive(true);
        engine().destroy(gameObject(), 10.0f);
        break;
      }
    }
    return;
  }
  VeskChaser* vc = body->getComponent<VeskChaser>();
  chaserControl* simple = body->getComponent<chaserControl>();
  auto explodeChaser = [vc, simple] {
    if (vc) vc->Explode();
    if (simple) simple->Explode();
  };
  if (bottle == bottleType::molotov) {
    log().info("molotov hit chaser directly");
    if (cc) {
      cc->playEffect(1, at);
      cc->notifyMe(cc->words.molotovDirectHit);
    }
    explodeChaser();
    Impact(true, 1.0f, 0.0f);
  } else if (bottle == bottleType::oil) {
    log().info("oil hit chaser directly");
    // A direct hit leaves the effect object off, so no slick is spilled and the growth in update()
    // does not run.
    Impact(false, 1.0f, 0.0f);
    explodeChaser();
  } else {
    // A trap that lands on a rider springs on him.
    log().info("beartrap hit chaser directly");
    explodeChaser();
    Impact(false, 1.0f, 0.0f);
  }
}

void tossedBottle::Touched() {
  if (bottle != bottleType::beartrap) return;
  stopAllSequences();
  // The pending 10 s removal is replaced by a 3 s one.
  GameObject& self = gameObject();
  engine().destroy(self, 3.0f);
  if (cc) cc->notifyMe(cc->words.caughtInBeartrap);
}

}  // namespace drovan
