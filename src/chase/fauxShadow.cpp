/*
 * Keeps a shadow sprite on the ground under an object. start() creates it as a child and places it
 * once; update() then refreshes its tint and size and, unless adjustManual is set, its place.
 */
#include "chase/fauxShadow.h"

#include "platform/core/Engine.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/PhysicsWorld.h"

namespace drovan {

void fauxShadow::start() {
  GameObject& s = engine().createObject("shadow", &transform());
  SpriteRenderer& r = s.addComponent<SpriteRenderer>();
  r.sprite = shadowSprite;
  r.color = Color{1, 1, 1, 0.3f};
  r.shadowCastingMode = ShadowCastingMode::Off;
  shadow = s;
  sprite_ = r;
  adjustShadow();
}

void fauxShadow::adjustShadow() {
  if (!shadow) return;
  // Starting 10 units up lets the ray find the ground even when the object's origin lies slightly
  // below it.
  auto hit = engine().service<PhysicsWorld>().raycast(
      transform().position() + transform().up() * 10.0f, -transform().up(), Mathf::Infinity, ground,
      QueryTriggerInteraction::Ignore);
  if (!hit) {
    shadow->setActive(false);
    return;
  }
  shadow->setActive(true);
  Transform& t = shadow->transform();
  t.setPosition(hit->point + Vector3::up() * heightFromGround);
  // The sprite lies in its x-y plane: its back faces along the ground normal.
  t.setRotation(Quaternion::lookRotation(-hit->normal, transform().forward()) *
                Quaternion::euler(0, 0, rotationOffset));
}

void fauxShadow::update() {
  if (!shadow || !sprite_) return;
  sprite_->color = main;
  const Vector3 parentScale = transform().lossyScale();
  // Divides out the parent's scale: size 4 under a parent scaled by 2 gives a local scale of 2,
  // still 4 in the world. The floor of 0.001 prevents a division by zero.
  shadow->transform().setLocalScale(
      {size / std::max(parentScale.x, 1e-3f), size / std::max(parentScale.y, 1e-3f), 1.0f});
  if (!adjustManual) adjustShadow();
  // Set after the colour was applied above, so a change of hideShadow shows on the next frame.
  main.a = hideShadow ? 0.0f : 0.3f;
}

}  // namespace drovan
