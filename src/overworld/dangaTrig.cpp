/*
 * Passes each touch, on entry and while it lasts, to one method that picks the effect by kind and
 * by the character's style, while update counts the lifetime down. Setting gone_ before each
 * destroy keeps later calls from acting again.
 */
#include "overworld/dangaTrig.h"

#include "overworld/overworldNPC.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace drovan {

void dangaTrig::update() {
  dieInSeconds -= time().deltaTime();
  if (dieInSeconds <= 0.0f && !gone_) {
    gone_ = true;
    engine().destroy(gameObject());
  }
}

void dangaTrig::onTriggerEnter(Collider& other) {
  touch(other);
}

void dangaTrig::onTriggerStay(Collider& other) {
  touch(other);
}

void dangaTrig::touch(Collider& other) {
  if (!ready || gone_) return;
  overworldNPC* npc = other.gameObject().getComponentInParent<overworldNPC>();
  if (!npc || &npc->gameObject() == ignore.get()) return;
  using Style = overworldNPC::npcStyle;
  if (kind == Kind::illusion) {
    if (npc->NPCstyle == Style::law) npc->forcedTurn = 2.0f;
    return;
  }
  if (npc->NPCstyle == Style::citizen) {
    npc->frighten();
  } else if (npc->NPCstyle == Style::law) {
    // The first lawman uses the fright up, whereas citizens leave it standing for others.
    npc->alertCooldown = 10.0f;
    gone_ = true;
    engine().destroy(gameObject());
  }
}

}  // namespace drovan
