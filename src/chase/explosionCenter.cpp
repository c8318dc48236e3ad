/*
 * Passes a blast on to the rider that touches the zone. Both trigger callbacks lead to reach,
 * which finds the kind of rider, explodes it, reports upward once and then may retire the zone.
 */
#include "chase/explosionCenter.h"

#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/VeskRider.h"
#include "chase/chaserControl.h"
#include "chase/controlCenter.h"
#include "chase/tossedBottle.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace drovan {

void explosionCenter::start() {
  if (!cc) cc = engine().findObjectOfType<controlCenter>();
}

void explosionCenter::onTriggerEnter(Collider& other) {
  reach(other);
}

void explosionCenter::onTriggerStay(Collider& other) {
  reach(other);
}

void explosionCenter::reach(Collider& other) {
  if (spent_) return;
  GameObject& o = other.gameObject();
  // Each lookup is skipped once an earlier one has succeeded, so at most one of the three pointers
  // is set.
  VeskChaser* chaser = o.getComponent<VeskChaser>();
  chaserControl* simple = chaser ? nullptr : o.getComponent<chaserControl>();
  GameControlAction* keld = chaser || simple ? nullptr : o.getComponent<GameControlAction>();
  if (!chaser && !simple && !keld) return;
  if (chaser) chaser->Explode();
  if (simple) simple->Explode();
  if (keld && o.getComponent<VeskRider>()) keld->Explode(tType);
  if (sendMessageUp && !messageSent) {
    if (chaser && fromMolotov && cc) cc->notifyMe(cc->words.caughtInExplosion);
    for (Transform* p = transform().parent(); p; p = p->parent())
      if (tossedBottle* b = p->gameObject().getComponent<tossedBottle>()) b->Touched();
    messageSent = true;
  }
  if (destroyTriggerOnTouch) {
    // Played through the controller's source, as this zone is about to be destroyed.
    if (destroySound && cc && cc->aSource) cc->aSource->playOneShot(destroySound);
    // Blocks callbacks that may still arrive before the destruction takes effect.
    spent_ = true;
    engine().destroy(*this);
  }
}

}  // namespace drovan
