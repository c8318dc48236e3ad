// huntingMaster: firing, shot resolution by the aiming ray's tag, and the automatic reload.

#include "frontend/buttonAnim.h"
#include "hunting/HUNTWeaponChange.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

// `ammoPing` flips after each reminder, so the interface sounds alternate: 4 first, then 5, then 4
// again.
Sequence huntingMaster::noAmmoReminder() {
  co_await waitSeconds(1.0f);
  if (HUA) HUA->playUI(ammoPing ? 5 : 4);
  ammoPing = !ammoPing;
}

void huntingMaster::stepFiring() {
  if (!timeToFire() || inCycle || animName("RELOAD") || animName("FIRE") ||
      (HUA && HUA->cooldown > 0.0f) || dead)
    return;
  // A missing selector is treated as an empty gun: a dry click, and no shot.
  if (!HWC || HWC->cur_ammo <= 0) {
    playMisc(0);
    if (noAmmoNotifier <= 0.0f) {
      startSequence(noAmmoReminder());
      // Two seconds outlast the one-second wait in the reminder, so repeated dry clicks do not
      // stack reminders.
      noAmmoNotifier = 2.0f;
    }
    return;
  }
  gunChosen* gun = chosenGun();
  if (!gun) return;
  if (fireBtn)
    if (buttonAnim* b = fireBtn->getComponent<buttonAnim>()) b->newPress();
  // This holds back the automatic reload, not the next shot. At 0.25 a frame, 5 takes 20 frames to
  // run out.
  cooldown = 5.0f;
  if (FirstPersonRef.arms) FirstPersonRef.arms->play("FIRE", 0, 0.0f);
  Camera* cam = Camera::main(engine());
  const Vector3 camForward = cam ? cam->transform().forward() : Vector3::forward();
  const Vector3 muzzle = gun->barrel ? gun->barrel->transform().position()
                         : hunter()  ? hunter()->transform().position()
                                     : Vector3::zero();
  playEffect(gun->gunsmokeID, muzzle, camForward);
  if (bulletSFX) {
    bulletSFX->pitch = random().range(0.9f, 1.1f);
    if (gun->shotSound) bulletSFX->playOneShot(gun->shotSound);
  }
  gun->ammo -= 1;
  testImpact();
}

void huntingMaster::testImpact() {
  // The clamp keeps the scatter factor within 0..1. An accuracy of 0.8 leaves offsets of at most
  // 0.05 × 0.2 = 0.01 per axis, and 1 leaves none.
  const float a = Mathf::clamp(gun_accuracy, 0.0f, 1.0f);
  const float ox = random().range(-0.05f, 0.05f) * (1.0f - a);
  const float oy = random().range(-0.05f, 0.05f) * (1.0f - a);
  const float oz = random().range(-0.05f, 0.05f) * (1.0f - a);
  Camera* cam = Camera::main(engine());
  if (!cam) return;
  const Transform& ct = cam->transform();
  const Vector3 dir = ct.forward() + Vector3{ox, oy, oz};
  auto shot =
      engine().service<PhysicsWorld>().raycast(ct.position(), dir, Mathf::Infinity, impactLayer);
  // Both rays must have found something: the scattered shot ray gives the impact point, and the
  // aiming ray's `hit` gives the object whose tag picks the branch.
  if (!shot || !hit.collider) return;
  const Vector3 p = shot->point;
  GameObject& struck = hit.collider->gameObject();
  if (struck.compareTag("GROUND_DIRT")) {
    playEffect(3, p);
    sendScare(p, 1.0f, nullptr);
  } else if (struck.compareTag("GROUND_SNOW")) {
    playEffect(4, p);
    sendScare(p, 1.2f, nullptr);
  } else if (struck.compareTag("GROUND_WATER")) {
    playEffect(6, p, {}, true);
    sendScare(p, 1.5f, nullptr);
  } else if (struck.compareTag("huntableHead")) {
    // The effect is placed before the damage is dealt, because slot 5 also marks the point the
    // struck animal flees from.
    playEffect(5, p);
    // A head hit doubles the power, so 10 becomes 20.
    GameObject* animal = damageAnimal(struck, gun_power * 2.0f, true, true);
    sendScare(p, 1.5f, animal);
  } else if (struck.compareTag("huntable")) {
    playEffect(5, p);
    GameObject* animal = damageAnimal(struck, gun_power, false, false);
    // If the struck object has no stats, it is itself excluded from the scare.
    sendScare(p, 1.5f, animal ? animal : &struck);
  }
}

// A reload starts only with an empty gun and a spare set left, after the shot's animation and
// cooldown have ended. The RELOAD check keeps it from restarting every frame.
void huntingMaster::stepReload() {
  gunChosen* gun = chosenGun();
  if (!gun || animName("RELOAD") || animName("FIRE") || gun->ammo > 0 || gun->ammoSets <= 0 ||
      inCycle || cooldown > 0.0f || dead)
    return;
  if (FirstPersonRef.arms) FirstPersonRef.arms->play("RELOAD", 0, 0.0f);
  // The gun is remembered by index so that the load events fill this one even if the selection
  // changes meanwhile.
  reloadGunID = HWC ? HWC->gunID : -1;
}

huntingMaster::gunChosen* huntingMaster::reloadingGun() {
  auto& guns = FirstPersonRef.guns;
  // An index outside the list, such as -1 or 3 with three guns, falls back to the gun in hand.
  if (reloadGunID >= 0 && reloadGunID < static_cast<int>(guns.size()))
    return &guns[static_cast<size_t>(reloadGunID)];
  return chosenGun();
}

}  // namespace drovan
