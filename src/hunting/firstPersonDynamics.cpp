// firstPersonDynamics: load events, the revolver's cylinder, the gates and the shells.

#include "hunting/firstPersonDynamics.h"

#include <algorithm>

#include "hunting/HUNTWeaponChange.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SkinnedMeshRenderer.h"

namespace drovan {

void firstPersonDynamics::start() {
  if (!HM) HM = engine().findObjectOfType<huntingMaster>();
  if (!HWC) HWC = engine().findObjectOfType<HUNTWeaponChange>();
  // Wanted and shown angles start equal, so the cylinder does not spin into place on the first
  // frames.
  if (revolverWheel) wheelSpin = wheelRot = revolverWheel->transform().localEulerAngles();
}

void firstPersonDynamics::fitTo(GameObject* gun) {
  // Remembered even when null, so lateUpdate() calls again only when the model changes. With no
  // gun in hand the earlier parts stay in place.
  fitted_ = gun;
  if (!gun) return;
  const huntingMaster::gunChosen* g = HWC ? HWC->ChosenGun() : nullptr;
  const bool revolver = g && g->displaySubtext == "Revolver";
  // A double barrel breaks open to load; the arms' reload follows it.
  if (Animator* arms = HM ? HM->FirstPersonRef.arms.get() : nullptr)
    if (arms->hasParameter("breakOpen")) {
      const bool breaks =
          g && (g->displaySubtext == "Shotgun" || g->displaySubtext == "Sawn-off Shotgun");
      arms->setFloat("breakOpen", breaks ? 1.0f : 0.0f);
    }
  if (Transform* wheel = gun->transform().findDeep("wheel")) {
    revolverWheel = wheel->gameObject();
    // Both angles take the new cylinder's rest pose; otherwise it would start turning from the
    // last gun's angle.
    wheelSpin = wheelRot = wheel->localEulerAngles();
  }
  for (SkinnedMeshRenderer* m : gun->getComponentsInChildren<SkinnedMeshRenderer>(true))
    if (m->blendShapeCount() > 0) {
      (revolver ? revolverHatch : revolverHatch2) = *m;
      break;
    }
  if (Transform* shells = gun->transform().findDeep("shells"))
    if (ParticleEffect* fx = shells->gameObject().getComponent<ParticleEffect>())
      (revolver ? revolverBullets : shotgunBullets) = *fx;
}

void firstPersonDynamics::onAnimEvent(const AnimationEvent& evt) {
  const std::string& e = evt.stringParameter;
  // A reload fills the gun it started with, whatever the selector shows meanwhile.
  huntingMaster::gunChosen* gun = HM ? HM->reloadingGun() : (HWC ? HWC->ChosenGun() : nullptr);
  if (e == "AB_pistol" || e == "AB_sawnoff" || e == "AB_rifle") {
    // Cartridges go in one per event, while the set is used up only by "done". Six "AB_pistol"
    // events add 6 rounds and 360 degrees.
    if (gun) gun->ammo += 1;
    if (e == "AB_pistol") wheelSpin.y += 60.0f;
    if (HM) HM->playMisc(3);
  } else if (e == "done") {
    // The lower bound keeps an empty stock at 0 and does not let it go negative.
    if (gun) gun->ammoSets = std::clamp(gun->ammoSets - 1, 0, 20);
  } else if (e == "custom") {
    if (HM) HM->playMisc(evt.intParameter);
  } else if (e == "emptyWheel") {
    // Takes back the whole turn that six cartridges added, so the wanted angle does not grow with
    // each reload.
    wheelSpin.y -= 360.0f;
    if (HM) HM->playMisc(2);
  } else if (e == "hatch") {
    // Only opens the gate; lateUpdate() lets it fall shut again from here.
    hatchPos = 100.0f;
  } else if (e == "emptyRevolver") {
    if (revolverBullets) revolverBullets->play();
  } else if (e == "emptyShotgun") {
    if (shotgunBullets) shotgunBullets->play();
  }
}

void firstPersonDynamics::lateUpdate() {
  const huntingMaster::gunChosen* inHand = HWC ? HWC->ChosenGun() : nullptr;
  GameObject* model = inHand ? inHand->gunObject.get() : nullptr;
  if (model != fitted_.get() || (!everFitted_ && model)) {
    everFitted_ = true;
    fitTo(model);
  }
  const float dt = time().deltaTime();
  // The weights are written before the decay below, so a gate just opened is shown at the full 100
  // for one frame. At 0.02 seconds a frame it then goes to 80 and 64.
  if (revolverHatch && revolverHatch->blendShapeCount() > 0)
    revolverHatch->setBlendShapeWeight(0, hatchPos);
  if (revolverHatch2 && revolverHatch2->blendShapeCount() > 0)
    revolverHatch2->setBlendShapeWeight(0, hatchPos);
  hatchPos += (0.0f - hatchPos) * Mathf::clamp01(10.0f * dt);
  // The cap makes a long frame land exactly on the wanted angle and not swing past it. At 0.02
  // seconds a frame, a 60 degree step starts with 12 degrees.
  const float f = std::min(1.0f, 10.0f * dt);
  wheelRot = wheelRot + (wheelSpin - wheelRot) * f;
  if (revolverWheel) revolverWheel->transform().setLocalEulerAngles(wheelRot);
  if (revolverWheel2) revolverWheel2->transform().setLocalEulerAngles(wheelRot);
}

}  // namespace drovan
