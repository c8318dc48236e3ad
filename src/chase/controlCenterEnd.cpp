// controlCenter: the pause prompt, the game over and its retry prompt, wipeouts, and the
// hand-overs out of the level.

#include <algorithm>
#include <cmath>

#include "chase/ChaseNames.h"
#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/VeskRider.h"
#include "chase/cardDeck.h"
#include "chase/controlCenter.h"
#include "chase/switchSkinnedMesh.h"
#include "flow/SceneHandOver.h"
#include "flow/SceneMap.h"
#include "flow/advertisementScript.h"
#include "platform/anim/Animator.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// A plain decimal without trailing zeros ("25", "37.5").
std::string plainNumber(float v) {
  // A value within 0.0001 of a whole number prints as that integer, so 24.99999 gives "25".
  if (std::fabs(v - std::round(v)) < 1e-4f) return std::to_string(std::lround(v));
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0')
    s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

void promptEnd(controlCenter& cc) {
  if (cc.titleAnim) cc.titleAnim->play(chaseanim::PROMPT_END, 0, 0.4f);
}

// Plays the fade's "fade_out" unless the fade was frozen (a fall from a height stops it black).
void fadeOut(controlCenter& cc) {
  if (cc.fadeAnim && cc.fadeAnim->speed > 0.0f) cc.fadeAnim->play(chaseanim::fade_out, 0, 0.0f);
}

}  // namespace

void controlCenter::JumpToScene(std::string_view scenename) {
  drovan::JumpToScene(engine(), scenename);
}

void controlCenter::forceRestart() {
  engine().scenes().reloadActiveScene();
}

// Holds the chase behind the quit prompt until decide gets an answer. Only "y" leaves for the
// overworld. The timed waits count real seconds, so the game's time scale does not stretch them.
Sequence controlCenter::gamePause() {
  if (UIE.transitionTitle) UIE.transitionTitle->text = say(words.quitGame);
  if (titleAnim) titleAnim->play(chaseanim::PROMPT, 0, 0.0f);
  setHud(0.0f);
  cooldown = 1.5f;
  pauseTime = 0.0f;
  // An answer left over from an earlier prompt would end the wait below at once.
  decide.clear();
  co_await waitUntil([this] { return !decide.empty(); });
  if (decide == "y") {
    playSound(20);
    promptEnd(*this);
    if (musicSource) musicSource->stop();
    co_await waitRealSeconds(0.4f);
    if (fadeAnim) fadeAnim->play(chaseanim::fade_out, 0, 0.0f);
    co_await waitRealSeconds(1.5f);
    log().info("back to title.");
    // Leaving a chase any way but its victory ends the boss stage, so that no later mission
    // mistakes itself for the finale.
    if (gs) gs->bossStage = false;
    JumpToScene(scenes::Overworld);
  } else {
    playSound(21);
    promptEnd(*this);
    co_await waitRealSeconds(0.6f);
    setHud(1.0f);
    pauseTime = 1.0f;
  }
}

// Common start of both endings. False means a game over is already running. Each caller must set
// captured after a true result; without that, a second hit would start gameGameover again.
bool controlCenter::beginGameover() {
  if (captured) return false;
  // VictoryStall empties this handle when it finishes, so the win can be withdrawn only during its
  // 1.5 s wait.
  if (victoryStall_) {
    // A trip or a blast in the moment before the results takes the win back.
    stopSequence(victoryStall_);
    victoryStall_ = {};
    victory = false;
  }
  setHud(0.0f);
  if (drovanRider) {
    if (drovanRider->cd) drovanRider->cd->killAllCards();
    drovanRider->heldItems.clear();
  }
  if (aimMode) aimMode->setBool(chaseanim::aim, false);
  aimSlowTime = 1.0f;
  // SpawnMoreChasers and TauntChasers test this after their waits and quit, so no chaser joins or
  // gets taunted once the chase is lost.
  chaseOver = true;
  playMusic(1, false);
  startSequence(gameGameover());
  // GameoverCaught starts slowMoCaught after this returns, and that lowers the value to 0.3; a
  // reset any later would cancel the slow motion.
  slowmoTime = 1.0f;
  return true;
}

void controlCenter::Gameover() {
  if (!beginGameover()) return;
  captured = true;
  clearChaserTargets();
}

// Ending with a cutscene placed at Keld's position and rotation. Keld and the chaser are switched
// off only after it has taken their renderers.
void controlCenter::GameoverCaught(VeskChaser& whoCaught, int whichScene) {
  if (!beginGameover()) return;
  if (vcams.vcBrain) vcams.vcBrain->updateMode = CameraUpdateMode::LateUpdate;
  captured = true;
  if (whoCaught.enemyTarget) whoCaught.enemyTarget->gameObject().setActive(false);
  // An index outside captureCutscenes gives an empty name, which skips only the cutscene; the game
  // over still goes on.
  const std::string name = whichScene >= 0 && whichScene < static_cast<int>(captureCutscenes.size())
                               ? captureCutscenes[static_cast<size_t>(whichScene)]
                               : std::string();
  if (drovanRider && !name.empty()) {
    Transform& keld = drovanRider->transform();
    if (GameObject* scene = engine().instantiate(name, keld.position(), keld.rotation())) {
      if (vcams.capturedCam) {
        vcams.capturedCam->follow = *scene;
        vcams.capturedCam->lookAt = *scene;
      }
      if (switchSkinnedMesh* sw = scene->getComponentInChildren<switchSkinnedMesh>()) {
        MeshRenderer* horse = drovanRider->getComponent<MeshRenderer>();
        MeshRenderer* rider = drovanRider->rider_keld && drovanRider->rider_keld->RiderAnim
                                  ? drovanRider->rider_keld->RiderAnim->getComponent<MeshRenderer>()
                                  : nullptr;
        MeshRenderer* chaserHorse = whoCaught.getComponent<MeshRenderer>();
        MeshRenderer* chaser = whoCaught.cs.meshToChange.get();
        sw->shrink = whoCaught.stayShrinking;
        sw->SwapOut(rider, horse, chaser, chaserHorse);
      }
    }
  }
  if (vcams.capturedCam) vcams.capturedCam->priority = 30;
  startSequence(slowMoCaught());
  whoCaught.gameObject().setActive(false);
  if (drovanRider) drovanRider->gameObject().setActive(false);
  clearChaserTargets();
}

void controlCenter::clearChaserTargets() {
  for (VeskChaser* c : engine().findObjectsOfType<VeskChaser>())
    c->target = Vector3::zero();
}

// Runs beside gameGameover, which also waits in real seconds: CAPTURED plays at 0.3 s, the retry
// prompt at 2.8 s, and normal speed is back at 3 s.
Sequence controlCenter::slowMoCaught() {
  slowmoTime = 0.3f;
  co_await waitRealSeconds(3.0f);
  slowmoTime = 1.0f;
}

Sequence controlCenter::gameGameover() {
  // Stopped before the caption is cleared, or its next line would put a caption back.
  if (tutorial_) stopSequence(tutorial_);
  clearCaption();
  setHud(0.0f);
  co_await waitRealSeconds(0.3f);
  if (UIE.transitionTitle) UIE.transitionTitle->text = say(words.captured);
  if (titleAnim) titleAnim->play(chaseanim::CAPTURED, 0, 0.0f);
  co_await waitRealSeconds(2.5f);
  // Lives are tested here, not taken off. Without a save there is no retry either.
  if (!gs || gs->lives <= 0) {
    co_await waitRealSeconds(3.0f);
    fadeOut(*this);
    co_await waitRealSeconds(1.5f);
    if (gs) {
      gs->bossStage = false;
      gs->lives = 3;
    }
    if (advertisementScript* as = advertisementScript::ASinstance(engine())) {
      as->adLoad(advertisementScript::NextPref::Gameover);
    } else {
      log().warning("no mission continuation in the scene; going to the game over directly");
      if (gs) {
        gs->loc = "ESCAPED";
        gs->notoriety = 0;
      }
      JumpToScene(scenes::Gameover);
    }
    co_return;
  }
  if (UIE.transitionTitle) UIE.transitionTitle->text = say(words.retry);
  if (titleAnim) titleAnim->play(chaseanim::PROMPT, 0, 0.0f);
  cooldown = 1.5f;
  decide.clear();
  co_await waitUntil([this] { return !decide.empty(); });
  if (decide == "y") {
    playSound(21);
    promptEnd(*this);
    co_await waitRealSeconds(0.4f);
    fadeOut(*this);
    co_await waitRealSeconds(1.5f);
    // bossStage is left as it is here, so a retried boss chase is still the boss stage.
    engine().scenes().reloadActiveScene();
  } else {
    playSound(20);
    promptEnd(*this);
    co_await waitRealSeconds(0.4f);
    fadeOut(*this);
    // Each town draws its own amount: one at 90 that draws 25 stops at 100, one at 40 goes to 65.
    if (gs)
      for (float& h : gs->cityHealth)
        h = std::clamp(h + static_cast<float>(random().range(20, 39)), 0.0f, 100.0f);
    co_await waitRealSeconds(1.5f);
    if (gs) {
      gs->loc = "ESCAPED";
      gs->notoriety = 0;
      gs->bossStage = false;
    }
    JumpToScene(scenes::Gameover);
  }
}

// Shows and banks one takedown. The totals stay in wipeout until levelResults pays the loot out
// after a win, and starCount becomes the stars there, capped at 3.
void controlCenter::chaserWipedOut(VeskChaser& c, float scoreMultiplier) {
  playSound(7);
  if (wipeout.wipeAnim) wipeout.wipeAnim->play(chaseanim::WIPEOUT, 0, 0.0f);
  const float points = static_cast<float>(c.PointsWorth) * scoreMultiplier;
  // Skin bonus 3 doubles the money but not the points: LootWorth 25 shows "$50".
  const float factor = skinBonus() == 3 ? 2.0f : 1.0f;
  const float dollars = factor * static_cast<float>(c.LootWorth);
  if (wipeout.addLoot) wipeout.addLoot->text = "$" + plainNumber(dollars);
  if (wipeout.addScore) wipeout.addScore->text = "+" + plainNumber(points);
  // The label keeps a fraction while the total takes whole numbers: 25 points at 1.5 show "+37.5"
  // and add 38.
  wipeout.score += Mathf::roundToInt(points);
  wipeout.loot += Mathf::roundToInt(dollars);
  starCount += 1;
  startSequence(TauntChasers());
}

}  // namespace drovan
