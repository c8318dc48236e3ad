/*
 * Creates a sprite child at awake, then recolours, resizes and places it from update. With
 * adjustManual set, placement waits for an outside call to adjustShadow, while colour and size
 * still follow every frame.
 */
#include "frontend/fauxShadow.h"

#include "platform/core/Engine.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/PhysicsWorld.h"

namespace drovan {

void fauxShadow::awake() {
  GameObject& child = engine().createObject("shadow", &transform());
  SpriteRenderer& s = child.addComponent<SpriteRenderer>();
  s.sprite = shadowSprite;
  s.color = main;
  s.shadowCastingMode = ShadowCastingMode::Off;
  s.receiveShadows = false;
  shadow = child;
  sprite_ = s;
}

void fauxShadow::update() {
  SpriteRenderer* s = sprite_.get();
  if (!s) return;
  s->color = main;
  s->size = {size, size};
  if (!adjustManual) adjustShadow();
  // Set after the colour was copied to the sprite, so a change of hideShadow shows one update
  // later.
  main.a = hideShadow ? 0.0f : 0.3f;
}

void fauxShadow::adjustShadow() {
  GameObject* child = shadow.get();
  if (!child) return;
  const Vector3 down = -transform().up();
  const Vector3 origin = transform().position() - down * 10.0f;
  auto hit = engine().service<PhysicsWorld>().raycast(origin, down, Mathf::Infinity, ground,
                                                      QueryTriggerInteraction::Ignore);
  if (!hit) {
    // Only the child is switched off. This component keeps running, so a later hit can show the
    // shadow again.
    child->setActive(false);
    return;
  }
  child->setActive(true);
  // The lift is along world up, not the ground normal: ground at y 2 puts the sprite at 2.05 by
  // default.
  child->transform().setPosition(hit->point + Vector3::up() * heightFromGround);
  // The sprite lies in its x-y plane: its forward turned onto the ground normal lays it flat.
  child->transform().setRotation(Quaternion::fromToRotation(Vector3::forward(), hit->normal) *
                                 Quaternion::euler(rotationOffset));
}

}  // namespace drovan
