/*
 * Drives a dropped hazard with the single timer `t`. For dynamite it is a fuse: update() switches
 * the collider on near the end of the drop, flashes the material and finally calls blowUp(). For
 * other kinds it is an age, after which the object is removed once nobody sees it.
 */
#include "chase/obstacle.h"

#include <algorithm>
#include <cmath>

#include "chase/GameControlAction.h"
#include "chase/controlCenter.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace drovan {

namespace {

void setLayerDeep(GameObject& o, int layer) {
  o.layer = layer;
  for (Transform* c : o.transform().children())
    setLayerDeep(c->gameObject(), layer);
}

// The shake is 9 at the blast and loses 1 per 100 units: 200 units away gives 7. Without a rider
// the distance counts as 900, which gives 0.
float shakeFor(const controlCenter& cc, Vector3 at) {
  const float d =
      cc.drovanRider ? Vector3::distance(cc.drovanRider->transform().position(), at) : 900.0f;
  return 9.0f - std::clamp(d * 0.01f, 0.0f, 9.0f);
}

}  // namespace

void obstacle::start() {
  if (!cc) cc = engine().findObjectOfType<controlCenter>();
  if (!look) look = gameObject().getComponentInChildren<Renderer>();
  if (ObstacleType == ObType::Dynamite && body && anim) body->setEnabled(false);
  if (ObstacleType == ObType::Dynamite && transform().parent()) {
    Transform& parent = *transform().parent();
    // The ray starts 6 above the parent and is 9 long, so it finds ground down to 3 below it.
    if (auto hit = engine().service<PhysicsWorld>().raycast(parent.position() + Vector3{0, 6, 0},
                                                            Vector3::down(), 9.0f, groundLayer,
                                                            QueryTriggerInteraction::Ignore)) {
      // Projecting the forward direction onto the slope keeps the heading while the parent tilts
      // to match the ground.
      const Vector3 fwd = Vector3::projectOnPlane(parent.forward(), hit->normal).normalized();
      parent.setRotation(Quaternion::lookRotation(fwd, hit->normal));
    }
  }
}

void obstacle::update() {
  const float dt = time().deltaTime();
  GameObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
  // Dynamite's timer runs at double speed, so it gets here after 0.75 s and spikes after 1.5 s.
  // The timer of a laid hazard does not advance.
  if (t >= 1.5f && gameObject().layer != 0) {
    setLayerDeep(gameObject(), 0);
    if (parent) parent->layer = 0;
  }
  if (ObstacleType == ObType::Dynamite) {
    // `t` multiplies the clock inside the sine, so the blinking quickens as the fuse burns; the
    // clamp keeps it dark for the negative half of each wave.
    const float flash = std::clamp(std::sin(time().time() * t), 0.0f, 1.0f);
    t += 2.0f * dt;
    if (!exploded && body && !body->enabled()) {
      const bool dropped = !anim || anim->getCurrentAnimatorStateInfo().normalizedTime >= 0.8f;
      if (dropped) body->setEnabled(true);
    }
    if (t < kBlowUp) {
      if (look)
        if (MaterialPtr m = look->sharedMaterial()) m->setFloat("_flash", flash);
    } else if (!exploded) {
      // `exploded` keeps this to one call, as update() goes on running until the object is
      // destroyed.
      blowUp();
    }
  } else if (!laid) {
    t += dt;
    // A hazard without a renderer counts as out of sight.
    if (t >= 15.0f && (!look || !look->isVisible()))
      engine().destroy(parent ? *parent : gameObject());
  }
}

void obstacle::blowUp() {
  exploded = true;
  if (body) engine().destroy(*body);
  if (blast) blast->setActive(true);
  if (look) look->setEnabled(false);
  const Vector3 at = transform().position();
  if (cc) {
    cc->camShake = shakeFor(*cc, at);
    cc->playEffect(1, at);
  }
  if (AudioSource* s = getComponent<AudioSource>()) s->play();
  GameObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
  // The collider and the look go at once, but the object lives one more second so that the blast
  // and its sound can play.
  engine().destroy(parent ? *parent : gameObject(), 1.0f);
}

}  // namespace drovan
