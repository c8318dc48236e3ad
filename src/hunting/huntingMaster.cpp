// huntingMaster: the frozen start, the start of the hunt, equipping a gun and the per-frame step.

#include "hunting/huntingMaster.h"

#include <algorithm>
#include <cmath>

#include "frontend/buttonAnim.h"
#include "hunting/HUNTWeaponChange.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/getRegionInterests.h"
#include "hunting/huntingRegion.h"
#include "input/DpadControl.h"
#include "input/TouchRules.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// The aiming camera's placement by hold pose: local position, local Euler rotation.
struct AimPlacement {
  Vector3 position;
  Vector3 rotation;
};
// Indexed by the hold value of setGunToCurrent(): 0 for the revolver, 1 for other guns, 2 for the
// sawn-off shotgun.
constexpr AimPlacement kAimPlacements[3] = {
    {{2.01f, 7.17f, 0.44f}, {7.267f, -13.784f, -1.27f}},
    {{0.84f, 6.99f, 3.09f}, {6.397f, -3.99f, 0.0f}},
    {{1.22f, 6.99f, 2.62f}, {6.397f, -20.11f, 0.0f}},
};

// The share of the remaining way covered in one frame: 0.5 at 0.05 seconds, and never above 1, so
// a slow frame cannot overshoot.
float easeFraction(float dt) {
  return std::min(1.0f, 10.0f * dt);
}

Vector2 ease(Vector2 from, Vector2 to, float f) {
  return from + (to - from) * f;
}

}  // namespace

void huntingMaster::awake() {
  gs = GlobalSave::GSinstance(engine());
  if (!HWC) HWC = engine().findObjectOfType<HUNTWeaponChange>();
  if (!dpad) dpad = engine().findObjectOfType<DpadControl>();
  if (!HUA) HUA = engine().findObjectOfType<HuntingUIAdditional>();
  if (!HR) HR = engine().findObjectOfType<huntingRegion>();
  if (!GRI) GRI = engine().findObjectOfType<getRegionInterests>();
}

void huntingMaster::start() {
  // Lets onEnable() tell the later release from the first enabling, when nothing has been frozen
  // yet.
  started_ = true;
  // With the stand already settled there is nothing to wait for, so the hunt is not frozen.
  if (SetLoc) return;
  // Frozen until the stand is confirmed: the chooser enables the controller again.
  if (HWC && HWC->selectorCG) HWC->selectorCG->alpha = 0.0f;
  if (dpad) dpad->hide = 4.0f;
  time().timeScale = 0.0f;
  setEnabled(false);
}

// A pause time of 0 leaves the scale untouched, so enabling the controller does not break a pause.
void huntingMaster::onEnable() {
  // The interface composes the time scale again from the next frame; until then the hunt runs.
  if (started_ && HUA && HUA->pauseTime > 0.0f) time().timeScale = 1.0f;
}

// Called by the position chooser once the stand is confirmed; the flag makes later calls do
// nothing.
void huntingMaster::INITALL() {
  if (initialised_) return;
  initialised_ = true;
  if (!HWC) HWC = engine().findObjectOfType<HUNTWeaponChange>();
  if (HWC && HWC->selectorCG) HWC->selectorCG->alpha = 1.0f;
  if (HUA && HUA->UIE.otherCanvas) HUA->UIE.otherCanvas->alpha = 1.0f;
  // Written into the save data itself, unlike the fallback for a bad position below.
  if (gs && gs->gunsOwned.empty()) gs->gunsOwned = {"rumlow"};
  // Counted in frames, not seconds: stepCooldown() takes off 0.25 at a time, so 5 lasts 20 frames.
  cooldown = 5.0f;
  if (FirstPersonRef.arms) _initialOrientation = FirstPersonRef.arms->transform().rotation();
  if (!GRI) GRI = engine().findObjectOfType<getRegionInterests>();
  if (GRI) GRI->GETALLINTERESTS();
  if (HWC) {
    // A position outside the owned list takes the first gun for this hunt; the save keeps its
    // value.
    std::string gun = "rumlow";
    if (gs && !gs->gunsOwned.empty()) {
      const int at = gs->gun_current;
      // With two guns owned and a saved position of 3, the hunt uses entry 0.
      const bool inList = at >= 0 && at < static_cast<int>(gs->gunsOwned.size());
      gun = gs->gunsOwned[inList ? static_cast<size_t>(at) : 0u];
    }
    // Must come before setGunToCurrent(), which shows whichever gun the selector then reports.
    HWC->setGunDetails(gun);
  }
  setGunToCurrent();
  if (HR) HR->regionID();
  SortPacks();
  scanAllBirds();
  startSequence(tutorialCue());
  if (HR && HR->skyLevl) {
    const float h = HR->skyLevl->transform().position().y;
    // The birds fly between the sky level's height and 32 units above it. birdAI reads these
    // limits each frame.
    bs.heightLimits = {h, h + 32.0f};
  }
}

huntingMaster::gunChosen* huntingMaster::chosenGun() const {
  return HWC ? HWC->ChosenGun() : nullptr;
}

void huntingMaster::setGunToCurrent() {
  allFPGuns.clear();
  for (GameObject* g : engine().findGameObjectsWithTag("FPGun")) {
    allFPGuns.emplace_back(g);
    g->setActive(false);
  }
  // Guns listed here are hidden as well as the tagged ones, so a model lacking the tag cannot stay
  // visible beside the new gun.
  for (const gunChosen& g : FirstPersonRef.guns)
    if (g.gunObject) g.gunObject->setActive(false);
  if (FirstPersonRef.arms) FirstPersonRef.arms->play("down", 0, 0.0f);
  gunChosen* gun = chosenGun();
  // Without a chosen gun the hands stay empty, and the hold pose and aiming camera keep their last
  // values.
  if (!gun) return;
  if (gunSillhouette) {
    gunSillhouette->sprite = gun->gunSil;
    gunSillhouette->color = gun->silTint;
  }
  int hold = 1;
  // The subtext is compared exactly; any other wording gets the ordinary hold of 1.
  if (gun->displaySubtext == "Sawn-off Shotgun") hold = 2;
  if (gun->displaySubtext == "Revolver") hold = 0;
  if (FirstPersonRef.arms) FirstPersonRef.arms->setFloat("hold", static_cast<float>(hold));
  if (FirstPersonRef.aimViewPos) {
    Transform& t = FirstPersonRef.aimViewPos->transform();
    t.setLocalPosition(kAimPlacements[hold].position);
    t.setLocalEulerAngles(kAimPlacements[hold].rotation);
  }
  if (gun->gunObject) {
    gun->gunObject->setActive(true);
    if (gun->gunMat)
      for (Renderer* r : gun->gunObject->getComponentsInChildren<Renderer>(true))
        r->setSharedMaterial(gun->gunMat);
  }
}

GameObject* huntingMaster::hunter() const {
  return FirstPersonRef.arms ? &FirstPersonRef.arms->gameObject() : nullptr;
}

// Looks at layer 0 only. Without arms it answers false, which the callers here take as not
// reloading.
bool huntingMaster::animName(std::string_view name) const {
  return FirstPersonRef.arms && FirstPersonRef.arms->getCurrentAnimatorStateInfo(0).isName(name);
}

bool huntingMaster::animTag(std::string_view tag) const {
  return FirstPersonRef.arms && FirstPersonRef.arms->getCurrentAnimatorStateInfo(0).isTag(tag);
}

bool huntingMaster::GetTapped(const RectTransform* element) const {
  return element && element->gameObject().activeInHierarchy() &&
         drovan::GetTapped(input(), *element);
}

// Power is unchanged at exactly the gun's range, up to half more when closer and down to half when
// farther. For range 100, a distance of 80 gives 1.2, 50 or less gives 1.5, and 150 or more gives
// 0.5.
float huntingMaster::powerFactor(float range, float d) {
  if (range <= 0.0f) return 1.0f;
  return Mathf::clamp((2.0f * range - d) / range, 0.5f, 1.5f);
}

// A slot outside the list gives null, so playMisc() stays silent even for a number that comes from
// an animation event.
AudioClipPtr huntingMaster::clipAt(const std::vector<AudioClipPtr>& list, int slot) {
  if (slot < 0 || slot >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(slot)];
}

void huntingMaster::playMisc(int slot) {
  if (AudioClipPtr c = clipAt(miscSounds, slot); c && aSource) aSource->playOneShot(c);
}

void huntingMaster::playEffect(int slot, Vector3 position, Vector3 forward, bool withSound) {
  if (slot < 0 || slot >= static_cast<int>(gunsmoke.size())) return;
  ParticleEffect* fx = gunsmoke[static_cast<size_t>(slot)].get();
  if (!fx) return;
  fx->transform().setPosition(position);
  // A zero direction has no heading to set, so the effect keeps the one it has.
  if (forward.sqrMagnitude() > 0.0f) fx->transform().setForward(forward);
  fx->play();
  if (withSound)
    if (AudioSource* s = fx->getComponent<AudioSource>()) {
      // The varied pitch keeps repeated effects from sounding identical.
      s->pitch = random().range(0.8f, 1.2f);
      s->play();
    }
}

// Empties the hands without touching the chosen gun; setGunToCurrent() brings its model back.
void huntingMaster::NoGuns() {
  for (GameObject* g : engine().findGameObjectsWithTag("FPGun"))
    g->setActive(false);
  for (const gunChosen& g : FirstPersonRef.guns)
    if (g.gunObject) g.gunObject->setActive(false);
}

Sequence huntingMaster::tutorialCue() {
  // Ends at once without save data or when the cue has already been played.
  if (!gs || gs->tutorial3) co_return;
  co_await waitUntil([this] { return SetLoc; });
  co_await waitSeconds(0.8f);
  playMisc(14);
  // Marked only after both waits, so a hunt that ends before the sound does not use up the cue.
  if (gs) gs->tutorial3 = true;
}

// --- the per-frame step ---

void huntingMaster::update() {
  // Unscaled, so play time counts fully during the slow motion of the gun wheel.
  const float udt = time().unscaledDeltaTime();
  if (gs) gs->GamePlaytime += udt;
  // Goes ahead of stepCameras(), which works from the turn multiplier and aim mode settled here.
  stepView();
  stepTownPanel();
  // Copied before stepAimRay(), which scales the power by gun_range.
  if (gunChosen* g = chosenGun()) {
    gun_accuracy = g->accuracy;
    gun_range = g->range;
  }
  allFPGuns.clear();
  for (GameObject* g : engine().findGameObjectsWithTag("FPGun"))
    allFPGuns.emplace_back(g);
  stepCameras();
  if (HWC) {
    if (ammo) ammo->text = std::to_string(HWC->cur_ammo);
    if (ammoSet) ammoSet->text = "/" + std::to_string(HWC->cur_AmmoSet);
  }
  stepCycleButton();
  stepFiring();
  if (noAmmoNotifier > 0.0f) noAmmoNotifier -= time().deltaTime();
  stepReload();
  stepCooldown();
  // Placed after stepTownPanel(), so the panel's easing of the hunting interface is overridden
  // while the wheel is open.
  if (inCycle) {
    if (FirstPersonRef.UIBtns) FirstPersonRef.UIBtns->alpha = 0.0f;
    if (dpad) dpad->hide = 4.0f;
    if (huntUI) huntUI->anchoredPosition = {0.0f, -665.0f};
  } else if (FirstPersonRef.UIBtns) {
    FirstPersonRef.UIBtns->alpha = 1.0f;
  }
  if (HUA && HUA->pauseTime <= 0.0f && dpad) dpad->hide = 4.0f;
  if (HUA) {
    // Reset each frame, so normal speed comes back by itself in the first frame after the wheel
    // closes.
    HUA->slowmoTime = 1.0f;
    if (inCycle && HWC) {
      HUA->slowmoTime = 0.14f;
      HWC->activeCycle();
    }
  }
  stepAimRay();
}

void huntingMaster::stepView() {
  if (dead) {
    if (dpad) dpad->hide = 10.0f;
    // The cursor is released only while it is still locked, so this acts once and not on each
    // frame after death.
    if (input().cursorLock == CursorLockMode::Locked) {
      input().cursorLock = CursorLockMode::None;
      input().cursorVisible = true;
    }
    aimMode = false;
    // Returns before the aiming input, so a dead hunter can neither turn nor aim.
    return;
  }
  if (input().isMobile()) {
    const bool dpadShown = gs && gs->settings.joystickMode != joystickStyle::ScreenBased;
    const float sens = gs ? gs->settings.turnSens : 1.0f;
    if (dpadShown) {
      turnMultiplier = sens;
      mobileAimingDPAD();
    } else {
      // Without the pad the same setting turns more slowly: a sensitivity of 1.5 becomes 0.9.
      turnMultiplier = sens * 0.6f;
      mobileAiming();
    }
  } else {
    PCaiming();
  }
}

void huntingMaster::stepTownPanel() {
  // Real time, so the panel moves at its usual pace during slow motion.
  const float f = easeFraction(time().unscaledDeltaTime());
  bool opened = false;
  if (cooldown <= 0.0f && GetTapped(townStatBtn.get())) {
    if (HUA) HUA->playUI(1);
    townview = true;
    // 10 is 40 frames at 0.25 each. Together with opened it keeps the tap that opens the panel
    // from also closing it.
    cooldown = 10.0f;
    opened = true;
  }
  // Closing needs a panel grown to at least 0.7 of its size, and is refused while the leaving
  // statistics are shown.
  if (!opened && cooldown <= 0.0f && townStatBG && GetTapped(townStatBG.get()) &&
      townStatBG->localScale().x >= 0.7f && !(HUA && HUA->showLeavingStats)) {
    if (HUA) HUA->playUI(1);
    townview = false;
    cooldown = 10.0f;
  }
  CanvasGroup* panelGroup = townStatBG ? townStatBG->getComponent<CanvasGroup>() : nullptr;
  const float target = townview ? 1.0f : 0.0f;
  if (townStatBG) {
    const float s = townStatBG->localScale().x;
    // Size and opacity cover the same share of their remaining way, so the panel grows and fades
    // in together.
    const float ns = s + (target - s) * f;
    townStatBG->setLocalScale({ns, ns, 1.0f});
  }
  if (panelGroup) panelGroup->alpha += (target - panelGroup->alpha) * f;
  if (townview) {
    if (dpad) dpad->hide = 2.0f;
    if (townStatBtn)
      townStatBtn->anchoredPosition = ease(townStatBtn->anchoredPosition, {0.0f, 90.0f}, f);
    if (huntUI) huntUI->anchoredPosition = ease(huntUI->anchoredPosition, {0.0f, -665.0f}, f);
    if (aimer) aimer->gameObject().setActive(false);
  } else {
    if (aimer) aimer->gameObject().setActive(true);
    if (huntUI) huntUI->anchoredPosition = ease(huntUI->anchoredPosition, {0.0f, 0.0f}, f);
    if (townStatBtn)
      townStatBtn->anchoredPosition = ease(townStatBtn->anchoredPosition, {0.0f, -11.0f}, f);
  }
}

void huntingMaster::stepCameras() {
  VirtualCamera* mainCam = FirstPersonRef.mainView.get();
  VirtualCamera* aimCam = FirstPersonRef.aimView.get();
  Animator* arms = FirstPersonRef.arms.get();
  if (aimMode) {
    turnSpeed = turnMultiplier * 70.0f;
    if (arms) arms->setFloat("aim", 1.0f);
    const bool reloading = animName("RELOAD");
    // The camera with the higher priority is meant to show. A reload hands the view back to the
    // main camera without ending aim mode, so the aiming view returns by itself afterwards.
    if (mainCam) mainCam->priority = reloading ? 10 : 9;
    if (aimCam) aimCam->priority = reloading ? 9 : 10;
  } else {
    turnSpeed = turnMultiplier * 160.0f;
    if (arms) arms->setFloat("aim", 0.0f);
    if (mainCam) mainCam->priority = 10;
    if (aimCam) aimCam->priority = 9;
  }
}

Sequence huntingMaster::openCycle() {
  // Real seconds, so the delay has the same length whatever the time scale.
  co_await waitRealSeconds(0.6f);
  // A reload that began meanwhile finishes first: its cartridges belong to the gun it started
  // with, not to one the wheel turns to.
  co_await waitUntil([this] { return !animName("RELOAD"); });
  inCycle = true;
}

void huntingMaster::stepCycleButton() {
  // The wheel does not open in the middle of a reload.
  if (inCycle || cooldown > 0.0f || animName("RELOAD") || !GetTapped(cycleBtn.get())) return;
  if (HUA) HUA->playUI(1);
  // Needs no null check on the button, because GetTapped() is false for an unset one.
  if (buttonAnim* b = cycleBtn->getComponent<buttonAnim>()) b->newPress();
  cooldown = 10.0f;
  startSequence(openCycle());
}

void huntingMaster::stepCooldown() {
  if (cooldown <= 0.0f) return;
  // The countdown holds while the fade is still playing, which also blocks the buttons that wait
  // for it. Without a fade animator it runs freely.
  const bool fadeDone = !(HUA && HUA->fadeAnim) ||
                        HUA->fadeAnim->getCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
  // A fixed amount per frame, so the real length depends on the frame rate: 40 frames for a
  // cooldown of 10.
  if (fadeDone) cooldown -= 0.25f;
}

void huntingMaster::stepAimRay() {
  Camera* cam = Camera::main(engine());
  // Cleared first, so a ray that strikes nothing does not leave last frame's target behind.
  hit = RaycastHit{};
  if (!cam) {
    if (aimer) aimer->color = Color::white();
    return;
  }
  const Transform& ct = cam->transform();
  auto found = engine().service<PhysicsWorld>().raycast(ct.position(), ct.forward(),
                                                        Mathf::Infinity, impactLayer);
  if (found) hit = *found;
  Color reticle = Color::white();
  if (found && found->collider) {
    GameObject& o = found->collider->gameObject();
    // The head carries its own tag and must be tested too, or aiming at it would neither update
    // the power nor colour the reticle.
    if (o.compareTag("huntable") || o.compareTag("huntableHead")) {
      // gun_power changes only while an animal is in the sights and otherwise keeps its last
      // value. Power 40 and range 100 at a distance of 50 give 60.
      if (gunChosen* g = chosenGun())
        gun_power = g->power * powerFactor(gun_range, found->distance);
      // A dead animal still updates the power but leaves the reticle white.
      if (animalAliveAt(o)) reticle = Color::red();
    }
  }
  if (aimer) aimer->color = reticle;
}

}  // namespace drovan
