// controlCenter: start of the level and the per-frame referee duties.

#include "chase/controlCenter.h"

#include <algorithm>
#include <cmath>

#include "chase/ChaseNames.h"
#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/VeskRider.h"
#include "chase/chaserControl.h"
#include "frontend/buttonAnim.h"
#include "input/DpadControl.h"
#include "input/TouchRules.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "store/skinEnhance.h"

namespace drovan {

void controlCenter::start() {
  gs = GlobalSave::GSinstance(engine());
  if (fadeAnim) fadeAnim->play(chaseanim::whitefull, 0, 0.0f);
  // update() multiplies these three into the time scale, so a leftover 0 in one of them would
  // freeze the level.
  aimSlowTime = pauseTime = slowmoTime = 1.0f;
  if (vcams.dramaticCloseCam) vcams.dramaticCloseCam->priority = 15;
  setHud(0.0f);
  starCount = 3;
  if (musicSource) musicSource->loop = true;
  chaserLastID = random().range(0, 3);
  if (!drovanRider) drovanRider = engine().findObjectOfType<GameControlAction>();
  if (gs) gs->settings.turnSens = Mathf::clamp(gs->settings.turnSens, 0.5f, 1.0f);
  if (vcams.vcBrain) vcams.vcBrain->updateMode = CameraUpdateMode::FixedUpdate;

  const bool boss = gs && gs->bossStage;
  // A boss stage places a single chaser and starts no reinforcements. Otherwise notoriety is
  // clamped to 2 to 4 for both the opening pack and the reinforcement limit: 0 gives 2, 7 gives 4.
  if (boss) {
    chaserIntroduction(false);
    if (musicSource && bossMusic) {
      musicSource->stop();
      musicSource->clip = bossMusic;
      musicSource->loop = true;
      musicSource->play();
    }
    if (bossBar) bossBar->setActive(true);
  } else {
    if (bossBar) bossBar->setActive(false);
    chaserIntroduction(true);
    const int notoriety = gs ? gs->notoriety : 0;
    startSequence(SpawnMoreChasers(std::clamp(notoriety, 2, 4)));
  }
  startSequence(gameIntro());
  tutorial_ = startSequence(tutorialMode());
}

void controlCenter::chaserIntroduction(bool atStart) {
  ChaserSpawnPoints.clear();
  for (GameObject* o : engine().findGameObjectsWithTag("interest"))
    ChaserSpawnPoints.push_back(o->transform().position());
  if (ChaserSpawnPoints.empty()) return;
  // Set only once spawn points exist. update() needs it before declaring a win, since a count of
  // zero before the first placement would otherwise look like a victory.
  chasersSpawnedInit = true;
  const int notoriety = gs ? gs->notoriety : 0;
  const int count = atStart ? std::clamp(notoriety, 2, 4) : 1;
  const bool boss = gs && gs->bossStage;
  for (int i = 0; i < count; ++i) {
    // Spots are drawn independently, so two chasers of one pack can share a spot.
    const int spot = random().range(0, static_cast<int>(ChaserSpawnPoints.size()) - 1);
    const int drop = random().range(0, 1);
    GameObject* c = engine().instantiate(templateAt(7), ChaserSpawnPoints[spot]);
    if (!c) return;
    if (VeskChaser* vc = c->getComponentInChildren<VeskChaser>()) {
      vc->cs.droppable = static_cast<ObType>(drop);
      vc->paintJob(boss, chaserLastID);
    }
    // The paint variant wraps after 5, for example 4, 5, 0, 1, and carries over to later calls.
    chaserLastID = chaserLastID >= 5 ? 0 : chaserLastID + 1;
  }
}

void controlCenter::update() {
  Time& t = time();
  // Playtime uses unscaled time and keeps running during a pause, unlike the session timers below,
  // which follow the time scale.
  if (gs) gs->GamePlaytime += t.unscaledDeltaTime();
  if (bossBar)
    if (CanvasGroup* g = bossBar->getComponent<CanvasGroup>())
      g->alpha = UIE.HUD ? UIE.HUD->alpha : 1.0f;

  const bool hudFull = hudShown();
  if (drovanRider && drovanRider->dpad && (pauseTime <= 0.0f || victory || chaseOver || !hudFull))
    drovanRider->dpad->hide = 3.0f;

  // The lives left show on the HUD all through the chase.
  if (UIE.lifeCounter && gs) UIE.lifeCounter->text = "x" + std::to_string(gs->lives);
  if (chaseOver) {
    if (aimMode) aimMode->setBool(chaseanim::aim, false);
    if (musicSource && gs) musicSource->volume = gs->settings.musicVol * 0.4f;
  } else if (vcams.vcBrain) {
    vcams.vcBrain->updateMode = aimMode && aimMode->getBool(chaseanim::aim)
                                    ? CameraUpdateMode::LateUpdate
                                    : CameraUpdateMode::FixedUpdate;
  }

  // Waits until the rider's MOTION state has played through once, then sets the flag; the getBool
  // test skips the check from then on.
  if (fadeAnim && !fadeAnim->getBool(chaseanim::reddy) && drovanRider && drovanRider->rider_keld &&
      drovanRider->rider_keld->anim) {
    AnimatorStateInfo s = drovanRider->rider_keld->anim->getCurrentAnimatorStateInfo();
    if (s.isName(chaseanim::MOTION) && s.normalizedTime >= 1.0f)
      fadeAnim->setBool(chaseanim::reddy, true);
  }

  starCount = std::clamp(starCount, 0, 3);
  sessionTime += t.deltaTime();
  realSessionTime += t.deltaTime();
  // One star goes every 20 seconds of game time, so three untouched stars last a minute. The clamp
  // above brings a value below 0 back on the next frame.
  if (sessionTime >= 20.0f) {
    sessionTime = 0.0f;
    starCount -= 1;
  }

  // The scale is rewritten every frame, so slowing or pausing must go through the factors. They
  // multiply: 0.5 slow motion with 0.5 aiming gives 0.25, and a 0 in any of them stops time.
  t.timeScale = pauseTime * slowmoTime * aimSlowTime;
  // Counts frames, not seconds, so it also runs out while time is stopped. A lock of 1.0 clears on
  // the fourth update after it is set.
  if (cooldown > 0.0f) cooldown -= 0.25f;

  if (drovanRider && riderPosition().y < -999.0f && !chaseOver) {
    if (fadeAnim) fadeAnim->play(chaseanim::fade_cutBlack, 0, 0.0f);
    pauseTime = 0.0f;
    Gameover();
  }

  placeMinimapMarker();

  // Every chaser still in the race counts, the simple ones too.
  chasersLeft = static_cast<int>(
      std::ranges::count_if(engine().findGameObjectsWithTag("chaser"), [](const GameObject* o) {
        // Objects without a chaserControl count as long as they carry the tag. A chaserControl
        // stops counting once out of play, even while its body is still in the scene.
        const chaserControl* simple = o->getComponent<chaserControl>();
        return !simple || !simple->outOfPlay();
      }));
  // The fresh count replaces the increments that chaserControl makes as it drops obstacles.
  spawnedObstacles = static_cast<int>(engine().findGameObjectsWithTag("harmful").size());

  if (vcams.actionCam) {
    vcams.actionCam->noiseAmplitudeGain = camShake;
    vcams.actionCam->noiseFrequencyGain = camShake * 0.5f;
  }
  // Decay is per frame: a crash's 7.0 fades in about 70 frames. The clamp removes the small
  // negative remainder.
  if (camShake > 0.0f) camShake -= 0.1f;
  camShake = std::clamp(camShake, 0.0f, 25.0f);

  if (UIE.txt_score) UIE.txt_score->text = std::to_string(wipeout.score);
  if (UIE.txt_loot) UIE.txt_loot->text = "$" + std::to_string(wipeout.loot);

  if (chasersLeft == 0 && chasersSpawnedInit && !chaseOver && !victory)
    victoryStall_ = startSequence(VictoryStall());

  if (UIE.minimap) UIE.minimap->setActive(hudFull);

  const bool pausePressed = (UIE.btn_PAUSE && GetTapped(input(), *UIE.btn_PAUSE)) ||
                            (!input().isMobile() && input().getKeyDown(Key::P));
  // The cooldown shared with the prompt buttons keeps a press that answered a prompt from also
  // opening the pause.
  if (pausePressed && cooldown <= 0.0f && hudFull && !chaseOver && !victory)
    startSequence(gamePause());

  promptAnswers();
  updateBossBar();
}

void controlCenter::promptAnswers() {
  // Answers count only once the prompt has fully faded in and the lock has run out, so one press
  // cannot answer two prompts in a row.
  if (!UIE.promptButtons || UIE.promptButtons->alpha < 1.0f || cooldown > 0.0f) return;
  const bool desk = !input().isMobile();
  auto pressed = [&](const Ref<RectTransform>& b, Key k) {
    return (b && GetTapped(input(), *b)) || (desk && input().getKeyDown(k));
  };
  // YES is tested first and wins if both are pressed in one frame. The keys work even when the
  // button references are unset.
  if (pressed(UIE.btn_YES, Key::Y)) {
    if (UIE.btn_YES)
      if (buttonAnim* fb = UIE.btn_YES->getComponent<buttonAnim>()) fb->now();
    decide = "y";
    cooldown = 1.0f;
  } else if (pressed(UIE.btn_NO, Key::N)) {
    if (UIE.btn_NO)
      if (buttonAnim* fb = UIE.btn_NO->getComponent<buttonAnim>()) fb->now();
    decide = "n";
    cooldown = 1.0f;
  }
}

void controlCenter::placeMinimapMarker() {
  if (!UIE.minimapCam || !UIE.playerBlit || !drovanRider) return;
  Vector3 p = UIE.minimapCam->worldToScreenPoint(riderPosition());
  // A point behind the camera projects mirrored, so both axes are flipped back: x 500 on a
  // 1920-wide screen becomes 1420.
  if (p.z < 0.0f) {
    p.x = static_cast<float>(input().screenWidth()) - p.x;
    p.y = static_cast<float>(input().screenHeight()) - p.y;
  }
  UIE.playerBlit->setScreenPosition({p.x, p.y});
  // The map camera's heading: where it looks, or, looking straight down, where its top points.
  const Transform& view = UIE.minimapCam->transform();
  Vector3 heading = view.forward();
  // Looking almost straight down, forward has hardly any horizontal part and gives no usable yaw.
  // chaseMinimap's 89.5-degree pitch falls in this case.
  if (std::fabs(heading.y) > 0.95f) heading = view.up();
  const float mapYaw = std::atan2(heading.x, heading.z) * Mathf::Rad2Deg;
  // The marker shows the rider's heading relative to the map: map yaw 30 and rider yaw 90 give
  // -60, and equal yaws leave it upright.
  UIE.playerBlit->setLocalRotationZ(mapYaw - drovanRider->transform().eulerAngles().y);
}

void controlCenter::updateBossBar() {
  // The chasers drive the fill (VeskChaser); nothing else to do while the bar is hidden.
}

void controlCenter::onAnimEvent(const AnimationEvent& evt) {
  // Either field may carry the name; an event with both still costs one life.
  if (evt.stringParameter == "captured" || evt.functionName == "captured")
    if (gs) gs->lives -= 1;
}

void controlCenter::notifyMe(std::string_view notifText) {
  if (!UIE.notif) return;
  // Switching the object off and on restarts a notification that is still showing.
  UIE.notif->setActive(false);
  UIE.notif->setActive(true);
  if (Animator* a = UIE.notif->getComponent<Animator>()) a->play(chaseanim::NOTIFY, 0, 0.0f);
  if (UIE.notifText) UIE.notifText->text = std::string(notifText);
}

void controlCenter::playMusic(int id, bool looping) {
  if (!musicSource) return;
  musicSource->loop = looping;
  // Stopped before the lookup, so an id outside the list does not leave the old track playing.
  musicSource->stop();
  musicSource->clip = clipAt(soundFX.Music, id);
  musicSource->play();
}

void controlCenter::playSound(int slot, float pitch) {
  AudioClipPtr clip = clipAt(soundFX.sounds, slot);
  if (!aSource || !clip) return;
  // The pitch stays on the shared source, so each call sets it; the default 1.0 undoes an earlier
  // change.
  aSource->pitch = pitch;
  aSource->playOneShot(clip);
}

void controlCenter::playEffect(int slot, Vector3 position, Vector3 forward) {
  if (slot < 0 || slot >= static_cast<int>(spfxParticles.size())) return;
  // Each slot holds one shared effect, so a second call moves it even if the first is still
  // playing. A zero forward keeps its last orientation.
  ParticleEffect* fx = spfxParticles[static_cast<size_t>(slot)].get();
  if (!fx) return;
  fx->transform().setPosition(position);
  if (forward.sqrMagnitude() > 0.0f) fx->transform().setForward(forward);
  fx->play();
}

AudioClipPtr controlCenter::clipAt(const std::vector<AudioClipPtr>& list, int slot) {
  return slot >= 0 && slot < static_cast<int>(list.size()) ? list[static_cast<size_t>(slot)]
                                                           : nullptr;
}

std::string controlCenter::templateAt(int slot) const {
  // A bad slot yields an empty name, which callers must expect; dropLoop() tests for it before
  // instantiating.
  return slot >= 0 && slot < static_cast<int>(spawnTemplates.size())
             ? spawnTemplates[static_cast<size_t>(slot)]
             : std::string();
}

Lang controlCenter::language() const {
  return gs ? gs->settings.language : Lang::English;
}

bool controlCenter::hudShown() const {
  // Without a HUD this is false, which blocks the pause button and hides the minimap.
  return UIE.HUD && UIE.HUD->alpha >= 1.0f;
}

void controlCenter::setHud(float alpha) {
  if (UIE.HUD) UIE.HUD->alpha = alpha;
}

Vector3 controlCenter::riderPosition() const {
  return drovanRider ? drovanRider->transform().position() : Vector3::zero();
}

int controlCenter::skinBonus() const {
  return skinEnhance::id(engine());
}

}  // namespace drovan
