/*
 * Carries Keld's aim from spotting a chaser to the bullet landing. Each update marks chasers in
 * the line of sight; NowAim takes the nearest marked one as sceneTarget, and later updates slow
 * the game, turn the pivot and swing the aim point. Firing starts a sequence that freezes the
 * point, flashes it, hits by its height and finally calls endAim. If lateUpdate ends the aim
 * earlier, the sequence runs on, and a shot still flashing finds no target.
 */
#include "chase/aimDynamics.h"

#include <algorithm>
#include <cmath>

#include "chase/ChaseNames.h"
#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/cardDeck.h"
#include "chase/cardDetails.h"
#include "chase/chaseLayers.h"
#include "chase/controlCenter.h"
#include "input/TouchRules.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Material.h"
#include "platform/media/MediaService.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"
#include "store/GunSpecifics.h"

namespace drovan {

namespace {
// Must equal the 90 that shotLoc() divides by: the point then spans -1 to 1, the range the hit
// zones are cut from.
constexpr float kSwing = 90.0f;
}

controlCenter* aimDynamics::cc() const {
  return gca && gca->cc ? gca->cc.get() : nullptr;
}

Vector3 aimDynamics::keldPosition() const {
  return gca ? gca->transform().position() : transform().position();
}

// Fills only the links left unset. The music volume keeps its default of 1 when there is no save.
void aimDynamics::start() {
  if (!gca) gca = gameObject().getComponentInParent<GameControlAction>();
  if (!anim) anim = gameObject().getComponent<Animator>();
  if (!gunS) gunS = gameObject().getComponentInChildren<GunSpecifics>();
  targetTime = 1.0f;
  if (GlobalSave* gs = GlobalSave::GSinstance(engine())) musicVol_ = gs->settings.musicVol;
  if (_sfxAim.music) _sfxAim.music->volume = _sfxAim.originalMusicVolume * musicVol_;
  findArm();
  showGun(false);
}

bool aimDynamics::inSightNow(const VeskChaser& c) const {
  const controlCenter* level = cc();
  if (c.readyToDie || c.wipedOut() || !level || level->chaseOver || Aiming ||
      finishedShootingCooldown > 0.0f)
    return false;
  const Vector3 from = c.transform().position() + Vector3::up();
  const Vector3 to = keldPosition() + Vector3::up();
  if (Vector3::distance(from, to) > sightRange) return false;
  // The first thing on the line, the chaser's own body aside: clear, or Keld.
  const Vector3 d = to - from;
  // The first collider outside the chaser's own body decides, so this relies on hits coming
  // nearest first. Ground and platforms are added to the mask so that they block the view;
  // triggers cannot.
  for (const RaycastHit& hit : engine().service<PhysicsWorld>().raycastAll(
           from, d, d.magnitude(), LayerMask::kDefaultRaycastLayers | chaseLayers::groundMask,
           QueryTriggerInteraction::Ignore)) {
    if (!hit.collider) continue;
    const GameObject& o = hit.collider->gameObject();
    if (o.transform().isChildOf(c.transform())) continue;
    return o.tag == "Player" || (gca && o.transform().isChildOf(gca->transform()));
  }
  return true;
}

// Goes by the inSight flag, not a fresh ray: update sets it and nothing in this class clears it,
// so a chaser now behind cover still counts.
GameObject* aimDynamics::FindClosetChaser() const {
  GameObject* best = nullptr;
  float bestD = Mathf::Infinity;
  const Vector3 keld = keldPosition();
  for (GameObject* o : engine().findGameObjectsWithTag("chaser")) {
    const VeskChaser* c = o->getComponent<VeskChaser>();
    if (!c || !c->inSight || c->readyToDie || c->wipedOut()) continue;
    const Vector3 p = o->transform().position();
    // Keld's height is swapped for the chaser's: Keld at (0, 10, 0) and a chaser at (3, 0, 4) are
    // 5 apart.
    const float d = Vector3::distance(p, {keld.x, p.y, keld.z});
    if (d < bestD) {
      bestD = d;
      best = o;
    }
  }
  return best;
}

float aimDynamics::FindClosetChaserDistance() const {
  float best = 200.0f;
  bool any = false;
  const Vector3 keld = keldPosition();
  for (GameObject* o : engine().findGameObjectsWithTag("chaser")) {
    const float d = Vector3::distance(o->transform().position(), keld);
    // The first chaser replaces the 200 outright, so a lone one 350 away gives 350;
    // cardDeck::closestChaserDistance would give 200.
    best = any ? std::min(best, d) : d;
    any = true;
  }
  return best;
}

// The shooting() test matters when an aim was cut short mid-shot: the old sequence still ends with
// endAim, which would cancel a new aim begun meanwhile.
bool aimDynamics::NowAim() {
  const controlCenter* level = cc();
  if (!level || level->chaseOver || Aiming || shooting()) return false;
  GameObject* target = FindClosetChaser();
  if (!target) return false;
  sceneTarget = target;
  Aiming = true;
  targetTime = 1.0f;
  if (gunS && gunS->GunMesh) {
    GlobalSave* gs = GlobalSave::GSinstance(engine());
    const GunSpecifics::GunAvailability* g = gs ? gunS->equipped(gs->gunsOwned, gs->gun_current)
                                             : gunS->GunList.empty() ? nullptr
                                                                     : &gunS->GunList.front();
    if (g) {
      gunS->GunMesh->mesh = g->gunSwapped;
      // The gun's own material: the metal of the renderer's, named after the gun.
      if (MaterialPtr m = gunS->GunMesh->sharedMaterial(); m && m->name != g->gunMat) {
        // Renaming a copy leaves other users of the shared material alone. The name test above
        // avoids a new copy when the same gun is drawn again.
        MaterialPtr own = std::make_shared<Material>(*m);
        own->name = g->gunMat;
        gunS->GunMesh->setSharedMaterial(own);
      }
    }
  }
  return true;
}

void aimDynamics::showGun(bool on) {
  if (gunS && gunS->GunMesh) gunS->GunMesh->setEnabled(on);
}

void aimDynamics::update() {
  const float rdt = time().unscaledDeltaTime();
  controlCenter* level = cc();

  // Chasers in the line of sight report themselves in sight while the sharpshooter card is
  // face up (any time in a level without a card deck, where Q aims on a desktop).
  cardDeck* deck = gca && gca->cd ? gca->cd.get() : nullptr;
  const cardDetails* card = deck && deck->currentCard ? deck->currentCard.get() : nullptr;
  const bool sharpshooterUp =
      !deck || (card && card->flipped && card->card == cardType::SharpShooter);
  bool seen = false;
  for (GameObject* o : engine().findGameObjectsWithTag("chaser"))
    if (VeskChaser* c = o->getComponent<VeskChaser>()) {
      // A chaser in the sights is a target: its marker says so and it rides slower.
      c->sharpshooterCurrent = card && card->card == cardType::SharpShooter;
      c->aimReady = sharpshooterUp && inSightNow(*c);
      if (c->aimReady) {
        c->inSight = true;
        seen = true;
      }
    }
  if (seen) {
    // Falling from 1 by 0.2 a frame leaves about five frames of grace after the last sighting, in
    // which Q still works.
    sightKeeping = 1.0f;
    if (deck) deck->sightKeeping = 1.0f;
  } else if (sightKeeping > 0.0f) {
    sightKeeping = std::max(0.0f, sightKeeping - 0.2f);
  }
  if (!deck && !input().isMobile() && input().getKeyDown(Key::Q) && sightKeeping > 0.0f) NowAim();

  // Follows the animator, not Aiming, so the trigger works only once the AIM state is playing.
  if (gca) gca->readyToShoot = anim && anim->currentStateName() == chaseanim::AIM;
  // Counts in game time: at a tenth of the speed, the 1.5 real seconds between the bullet and the
  // end of the aim take only about 0.15 off the 1.6.
  if (finishedShootingCooldown > 0.0f) finishedShootingCooldown -= time().deltaTime();

  if (_sfxAim.music) {
    // Music sinks with the game's speed, to a tenth of its usual volume at an aimSlowTime of 0.1.
    // The fade itself runs in real time.
    const float want =
        _sfxAim.originalMusicVolume * musicVol_ * (level ? level->aimSlowTime : 1.0f);
    _sfxAim.music->volume = Mathf::lerp(_sfxAim.music->volume, want, Mathf::clamp01(10.0f * rdt));
  }

  if (gca && gca->readyToShoot && !shooting() && targetTime > 0.0f) {
    const Input& in = input();
    // The main button shows "shoot" while Keld aims; on a phone a touch anywhere fires too.
    const bool tapped = gca->jumpBtn && in.isMobile() && GetTapped(in, *gca->jumpBtn);
    const bool touched = in.isMobile() && in.touchCount() > 0 &&
                         in.getTouch(0).phase == TouchPhase::Began && gca->shootCooldown <= 0.0f;
    if (tapped || touched || in.getMouseButtonDown(0) || in.getButtonDown("Fire1") ||
        in.getButtonDown("Jump")) {
      if (touched) gca->shootCooldown = 1.0f;
      ShootNow();
    }
  }

  VeskChaser* target = sceneTarget ? sceneTarget->getComponent<VeskChaser>() : nullptr;
  if (aimSlider) aimSlider->gameObject().setActive(Aiming && target);
  if (Aiming && target) {
    showGun(true);
    if (_sfxAim.aimAmbience && !_sfxAim.aimAmbience->isPlaying()) _sfxAim.aimAmbience->play();
    if (level && level->aimMode) level->aimMode->setBool(chaseanim::aim, true);
    const Vector3 tp = sceneTarget->transform().position();
    const Transform& keld = gca ? gca->transform() : transform();
    relativePoint = keld.inverseTransformDirection(tp - keld.position()).normalized();
    // AIM is started only from another state, since replaying it every frame would hold it at its
    // beginning.
    if (anim && anim->currentStateName() != chaseanim::FIRE && finishedShootingCooldown <= 0.0f &&
        anim->currentStateName() != chaseanim::AIM)
      anim->play(chaseanim::AIM, 0, 0.0f);
    if (aimPivot) {
      Vector3 dir = tp - aimPivot->transform().position();
      // Without the height the pivot turns only about the vertical. It moves at most 6 degrees per
      // update, so a half turn takes 30 updates.
      dir.y = 0.0f;
      if (dir.sqrMagnitude() > 1e-6f)
        aimPivot->transform().setRotation(Quaternion::rotateTowards(
            aimPivot->transform().rotation(), Quaternion::lookRotation(dir), 6.0f));
    }
    if (aimCam) aimCam->lookAt = sceneTarget;
    if (anim) {
      anim->setFloat(chaseanim::relZ, relativePoint.z, 0.3f, rdt);
      anim->setFloat(chaseanim::relX, relativePoint.x, 0.3f, rdt);
    }
    if (aimSlider)
      if (Camera* cam = Camera::main(engine())) {
        Vector3 s = cam->worldToScreenPoint(tp + Vector3{0, 2.0f, 0});
        aimSlider->setScreenPosition({s.x, s.y});
      }
    if (targetTime > 0.0f) {
      const float precision = [&] {
        GlobalSave* gs = GlobalSave::GSinstance(engine());
        const GunSpecifics::GunAvailability* g =
            gunS && gs ? gunS->equipped(gs->gunsOwned, gs->gun_current) : nullptr;
        return g ? g->precision : 1.0f;
      }();
      // Precision scales the pace of the swing, not its width: at 1 a full cycle takes about 0.79
      // seconds (2 pi / 8), at 0.5 about 1.57. Unscaled time keeps that pace in the slowed game.
      pointHeight = std::sin(time().unscaledTime() * precision * 8.0f) * kSwing;
      if (aimPoint) aimPoint->anchoredPosition = {0.0f, pointHeight};
    }
    if (level) level->aimSlowTime = 0.1f;
    if (aimCam) aimCam->priority = 99;
    // The turn to the aim view runs in real time, not in the slowed game's.
    if (level && level->vcams.vcBrain) level->vcams.vcBrain->ignoreTimeScale = true;
  } else if (Aiming) {
    if (level) level->aimSlowTime = 1.0f;
    if (aimCam) aimCam->priority = 1;
    Aiming = false;
  } else {
    // Puts away the pose, gun and sound after an aim, which endAim leaves to this branch. The
    // aimMode flag waits until the shot sequence has finished, even if the aim was cut short.
    if (anim && anim->currentStateName() == chaseanim::AIM) anim->play(chaseanim::MOTION, 0, 0.0f);
    showGun(false);
    if (_sfxAim.aimAmbience && _sfxAim.aimAmbience->isPlaying()) _sfxAim.aimAmbience->stop();
    if (level && level->aimMode && !shooting()) level->aimMode->setBool(chaseanim::aim, false);
  }
}

void aimDynamics::onAnimatorIK(int /*layer*/) {
  if (!Aiming || !sceneTarget || !anim) return;
  anim->setLookAtPosition(sceneTarget->transform().position() + Vector3::up());
  anim->setLookAtWeight(1.0f, 0.0f, 0.8f, 0.0f);
}

void aimDynamics::findArm() {
  if (!leftArm && anim)
    if (Transform* arm = anim->getBoneTransform(HumanBodyBones::LeftUpperArm))
      leftArm = arm->gameObject();
}

void aimDynamics::lateUpdate() {
  controlCenter* level = cc();
  // The figure's bones may be built after the first frame.
  findArm();
  VeskChaser* target = sceneTarget ? sceneTarget->getComponent<VeskChaser>() : nullptr;
  if (Aiming && target && leftArm) {
    Transform& arm = leftArm->transform();
    const Vector3 dir = sceneTarget->transform().position() + Vector3::up() - arm.position();
    if (dir.sqrMagnitude() > 1e-6f) {
      // The arm hangs along its local down; turn that onto the target.
      const Quaternion animated = arm.rotation();
      const Vector3 hang = animated * Vector3::down();
      // Read from right to left: the offset in the arm's own frame, the animated pose, then the
      // world-space swing from the hanging direction onto the target.
      const Quaternion aimed =
          Quaternion::fromToRotation(hang, dir.normalized()) * animated * Quaternion::euler(offset);
      // At 0 the arm aims fully, at 1 the animation keeps it, and at 0.25 three quarters of the
      // aim remain.
      const float blend = anim ? Mathf::clamp01(anim->getFloat(chaseanim::switching)) : 0.0f;
      arm.setRotation(Quaternion::slerp(aimed, animated, blend));
    }
  }
  // The end of the chase or an interruption stops the aim at once, even mid-shot. A target put out
  // of play waits for a running shot, so the view stays on him until the sequence calls endAim.
  if (Aiming && ((level && level->chaseOver) || (target && target->aimInterrupted) ||
                 (target && (target->readyToDie || target->wipedOut()) && !shooting())))
    endAim();
}

// May run twice for one aim, from lateUpdate and again when the shot ends, so it only sets fixed
// values.
void aimDynamics::endAim() {
  sceneTarget = nullptr;
  if (controlCenter* level = cc()) {
    level->aimSlowTime = 1.0f;
    if (level->vcams.vcBrain) level->vcams.vcBrain->ignoreTimeScale = false;
  }
  if (aimCam) aimCam->priority = 1;
  Aiming = false;
  targetTime = 1.0f;
}

void aimDynamics::ShootNow() {
  if (shooting() || !Aiming) return;
  shot_ = startSequence(shootSequence());
}

Sequence aimDynamics::shootSequence() {
  // Stops the swing in update, so shotLoc() after the flashes still gives the height at the
  // trigger.
  targetTime = 0.0f;
  Image* point = aimPoint ? aimPoint->gameObject().getComponent<Image>() : nullptr;
  for (int i = 0; i < 4; ++i) {
    if (point) point->color = i % 2 == 0 ? Color{1, 0.15f, 0.1f, 1} : Color::white();
    co_await waitRealSeconds(0.1f);
  }
  // Set before FIRE plays, so update does not put the figure back into AIM when FIRE is over.
  finishedShootingCooldown = 1.6f;
  if (anim) anim->play(chaseanim::FIRE, 0, 0.0f);
  GlobalSave* gs = GlobalSave::GSinstance(engine());
  const GunSpecifics::GunAvailability* gun =
      gunS && gs ? gunS->equipped(gs->gunsOwned, gs->gun_current) : nullptr;
  controlCenter* level = cc();
  if (gunS && gun) {
    // The gun mesh's first child serves as the muzzle. It must move to this gun's barrel before
    // the smoke takes its world position.
    if (gunS->GunMesh && !gunS->GunMesh->transform().children().empty()) {
      Transform* muzzle = gunS->GunMesh->transform().children().front();
      muzzle->setLocalPosition(gun->barrelOffset);
      if (gunS->GunSmoke) gunS->GunSmoke->transform().setPosition(muzzle->position());
    }
    if (level && level->aSource)
      if (AudioClipPtr clip = engine().service<MediaService>().clips().find(gun->gunSound))
        level->aSource->playOneShot(clip);
    if (gunS->GunSmoke) gunS->GunSmoke->play();
  }

  // The target may have gone (crashed, tripped, wiped out) since the trigger was pulled: then
  // the bullet misses.
  const float loc = shotLoc();
  VeskChaser* target = sceneTarget ? sceneTarget->getComponent<VeskChaser>() : nullptr;
  if (target && !target->readyToDie && !target->wipedOut()) {
    Animator* ra = target->RiderAnim ? target->RiderAnim.get() : nullptr;
    // In aim point heights, the head begins at 54 and the feet lie below about -27: 60 gives 0.67,
    // a head shot; 0 hits the body; -45 gives -0.5, the feet.
    const HumanBodyBones where = loc >= 0.6f   ? HumanBodyBones::Head
                                 : loc > -0.3f ? HumanBodyBones::Spine
                                               : HumanBodyBones::LeftFoot;
    Transform* bone = ra ? ra->getBoneTransform(where) : nullptr;
    // Heights above the target's origin for the same three zones, used when no rider bone is
    // found.
    const float fallback = loc >= 0.6f ? 3.4f : loc > -0.3f ? 2.6f : 1.0f;
    const Vector3 at =
        bone ? bone->position() : target->transform().position() + Vector3{0, fallback, 0};
    if (loc >= 0.6f && level) level->notifyMe(level->words.headshot);
    if (level) level->playEffect(4, at);
    target->gotShot(loc);
  }
  if (point) point->color = Color::white();

  co_await waitRealSeconds(0.5f);
  if (usedCard) usedCard->play(chaseanim::USED, 0, 0.0f);
  usedCard = nullptr;
  co_await waitRealSeconds(1.0f);
  endAim();
  // Cleared last: until then shooting() holds and both NowAim and ShootNow refuse.
  shot_ = {};
}

void aimDynamics::onAnimEvent(const AnimationEvent& evt) {
  if (gca) gca->onAnimEvent(evt);
}

}  // namespace drovan
