/*
 * Settles the pickup on the ground at start, then waits for a trigger. When a body tagged Player
 * enters, the effect and sound play through the controller, the chosen kind is applied to the
 * rider, and some deck kinds also ask the placer for a respawn. The root, not just this trigger,
 * is moved and destroyed.
 */
#include "chase/pickup.h"

#include "chase/ObjectPlacerDisplay.h"
#include "chase/controlCenter.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace drovan {

void pickup::start() {
  if (!cc) cc = engine().findObjectOfType<controlCenter>();
  if (!root) root = transform().parent() ? &transform().parent()->gameObject() : &gameObject();
  enforceGround();
}

void pickup::enforceGround() {
  if (!root) return;
  Transform& t = root->transform();
  // The ray starts one unit up, so a pickup placed at or slightly under the surface still finds
  // it; with no hit it stays put.
  if (auto hit = engine().service<PhysicsWorld>().raycast(
          t.position() + Vector3::up(), Vector3::down(), Mathf::Infinity, groundLayer,
          QueryTriggerInteraction::Ignore))
    t.setPosition(hit->point);
}

void pickup::onTriggerEnter(Collider& other) {
  GameObject* who =
      other.attachedRigidbody() ? &other.attachedRigidbody()->gameObject() : &other.gameObject();
  if (!who->compareTag("Player") || !root) return;
  GameControlAction* keld = who->getComponent<GameControlAction>();
  if (cc) {
    cc->playEffect(3, root->transform().position());
    if (sound && cc->aSource) cc->aSource->playOneShot(sound);
  }
  if (keld) keld->CollectibleEnhance(chosen);
  if (chosen == pickupType::deckDraw2 || chosen == pickupType::deckDraw3 ||
      chosen == pickupType::deckDraw4)
    if (ObjectPlacerDisplay* placer = engine().findObjectOfType<ObjectPlacerDisplay>())
      placer->RespawnThisDeck(static_cast<int>(chosen) - 1, root->transform().position());
  engine().destroy(*root);
  // With root cleared, a further trigger call returns at the test above, so the pickup is applied
  // once.
  root = nullptr;
}

}  // namespace drovan
