// firstPersonDynamics: load events and the revolver's cylinder.

#include "hunting/firstPersonDynamics.h"

#include <algorithm>

#include "hunting/HUNTWeaponChange.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/media/ParticleEffect.h"

namespace drovan {

void firstPersonDynamics::start() {
  if (!HM) HM = engine().findObjectOfType<huntingMaster>();
  if (!HWC) HWC = engine().findObjectOfType<HUNTWeaponChange>();
  if (revolverWheel) wheelSpin = wheelRot = revolverWheel->transform().localEulerAngles();
}

void firstPersonDynamics::onAnimEvent(const AnimationEvent& evt) {
  const std::string& e = evt.stringParameter;
  huntingMaster::gunChosen* gun = HWC ? HWC->ChosenGun() : nullptr;
  if (e == "AB_pistol" || e == "AB_sawnoff" || e == "AB_rifle") {
    if (gun) gun->ammo += 1;
    if (e == "AB_pistol") wheelSpin.y += 60.0f;
    if (HM) HM->playMisc(3);
  } else if (e == "done") {
    if (gun) gun->ammoSets = std::clamp(gun->ammoSets - 1, 0, 20);
  } else if (e == "custom") {
    if (HM) HM->playMisc(evt.intParameter);
  } else if (e == "emptyWheel") {
    wheelSpin.y -= 360.0f;
    if (HM) HM->playMisc(2);
  } else if (e == "hatch") {
    hatchPos = 100.0f;
  } else if (e == "emptyRevolver") {
    if (revolverBullets) revolverBullets->play();
  } else if (e == "emptyShotgun") {
    if (shotgunBullets) shotgunBullets->play();
  }
}

void firstPersonDynamics::lateUpdate() {
  const float dt = time().deltaTime();
  hatchPos += (0.0f - hatchPos) * Mathf::clamp01(10.0f * dt);
  const float f = std::min(1.0f, 10.0f * dt);
  wheelRot = wheelRot + (wheelSpin - wheelRot) * f;
  if (revolverWheel) revolverWheel->transform().setLocalEulerAngles(wheelRot);
  if (revolverWheel2) revolverWheel2->transform().setLocalEulerAngles(wheelRot);
}

}  // namespace drovan
