/*
 * Fills unset references from the object and its parents on awake, then lets the first NOWCHANGE
 * call change the texture and play the sound, ignoring later calls.
 */
#include "stealth/stealthSwapInjured.h"

#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "stealth/stealthCutscenes.h"

namespace drovan {

void stealthSwapInjured::awake() {
  if (!cutscene) cutscene = gameObject().getComponentInParent<stealthCutscenes>();
  if (!source) source = getComponent<AudioSource>();
}

void stealthSwapInjured::NOWCHANGE() {
  if (changed) return;
  changed = true;
  if (stealthCutscenes* c = cutscene.get()) c->toInjuredTex();
  if (source && blowSound) source->playOneShot(blowSound);
}

}  // namespace drovan
