#include "stealth/stealthCutscenes.h"

#include "platform/core/Engine.h"
#include "platform/media/Material.h"
#include "platform/media/Renderer.h"
#include "stealth/lawmanStealth.h"
#include "stealth/stealthCC.h"

namespace drovan {

void stealthCutscenes::awake() {
  if (!scc) scc = engine().findObjectOfType<stealthCC>();
}

void stealthCutscenes::toInjuredTex(GameObject& law) {
  if (Renderer* r = law.getComponentInChildren<Renderer>())
    if (MaterialPtr m = r->material()) m->setInt("_injSet", 1);
}

void stealthCutscenes::beginCutscene(GameObject& realKeld, GameObject& realLaw,
                                     stealthStyle style) {
  savedDP = static_cast<int>(style);
  frozenKeld = realKeld;
  frozenLaw = realLaw;
  toInjuredTex(realLaw);
  if (lawmanStealth* l = realLaw.getComponent<lawmanStealth>()) l->STEALTHED(savedDP);
  sceneFinished = true;
  engine().destroy(gameObject());
}

}  // namespace drovan
