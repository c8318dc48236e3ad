/*
 * Breaks a prop when a rider or chaser enters its trigger: the burst effect is set free and
 * played, then the prop's object is destroyed.
 */
#include "chase/destroyProp.h"

#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace drovan {

void destroyProp::onTriggerEnter(Collider& other) {
  GameObject* who =
      other.attachedRigidbody() ? &other.attachedRigidbody()->gameObject() : &other.gameObject();
  if (!who->compareTag("Player") && !who->compareTag("chaser")) return;
  if (!prntKill) return;
  if (psBurst) {
    // Detached first, in place: a burst parented under prntKill would vanish with it.
    psBurst->transform().setParent(nullptr, true);
    psBurst->play();
    if (AudioSource* s = psBurst->getComponent<AudioSource>()) s->play();
    engine().destroy(psBurst->gameObject(), 3.0f);
  }
  engine().destroy(*prntKill);
  // With the reference empty, a second contact returns early and the burst is not replayed.
  prntKill = nullptr;
}

}  // namespace drovan
