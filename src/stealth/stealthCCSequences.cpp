// The mission controller's timed steps: the one-time tutorial, the "GIVE UP" prompt, the capture
// and the victory.

#include "flow/SceneMap.h"
#include "flow/advertisementScript.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "stealth/peekAroundCut.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthMovement.h"

namespace drovan {

Sequence stealthCC::tutorialMode() {
  // A normalized time of 1 means the fade's current state has played through once.
  co_await waitUntil([this] {
    return !fadeAnim || fadeAnim->getCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
  });
  co_await waitSeconds(2.0f);
  if (!tutorialCanvas.empty()) {
    if (GameObject* tut = engine().instantiate(tutorialCanvas, Vector3::zero())) {
      tcTemp = *tut;
      // The page holder: the overlay's second child, or its only one.
      Transform& t = tut->transform();
      if (t.childCount() > 1)
        t.getChild(1).gameObject().setActive(true);
      else if (t.childCount() == 1)
        t.getChild(0).gameObject().setActive(true);
    }
  }
  // The reference empties when the overlay is destroyed. If no overlay was made it is empty
  // already, so the wait ends at once and the tutorial still counts as seen.
  co_await waitUntil([this] { return !tcTemp; });
  if (gs) gs->tutorial_stealth = true;
}

void stealthCC::pauseGame() {
  // Keeps a second prompt from running beside the first, where both would wait on the same
  // `decide`.
  if (prompting_ || ended()) return;
  startSequence(promptSequence());
}

Sequence stealthCC::promptSequence() {
  prompting_ = true;
  setPauseImageEnabled(false);
  playSfx(0);
  playSfx(2);
  if (prompt) prompt->text = "GIVE UP";
  if (titleAnim) titleAnim->play("PROMPT", 0, 0.0f);
  // update() turns this into a time scale of 0, so the waits that follow count real seconds; a
  // wait on game time would not end.
  pauseTime = 0.0f;
  // Drops an answer left from earlier, since update() also records one whenever the pause image is
  // off. Without this the wait could end at once.
  decide.clear();
  co_await waitUntil([this] { return !decide.empty(); });
  if (decide == "y") {
    playSfx(0);
    if (titleAnim) titleAnim->play("PROMPT END", 0, 0.4f);
    co_await waitRealSeconds(0.4f);
    if (fadeAnim) fadeAnim->play("fade_out", 0, 0.0f);
    co_await waitRealSeconds(1.5f);
    log().info("back to overworld.");
    JumpToScene(std::string(scenes::Overworld));
    // pauseTime stays 0 and prompting_ stays true, so the game stands still and no new prompt
    // opens while the scene changes.
    co_return;
  }
  playSfx(1);
  if (titleAnim) titleAnim->play("PROMPT END", 0, 0.4f);
  co_await waitRealSeconds(0.6f);
  pauseTime = 1.0f;
  prompting_ = false;
  decide.clear();
  // A capture under way keeps the pause button out of use.
  if (!caught) setPauseImageEnabled(true);
}

void stealthCC::YOUCAUGHT(GameObject& byWhom) {
  if (ended()) return;
  setPauseImageEnabled(false);
  playSfx(3);
  if (vcCAUGHT) vcCAUGHT->priority = 120;
  // Set before the sequence starts, so ended() already turns away a second lawman, the exit and
  // the prompt.
  caught = true;
  caughtBy = byWhom;
  if (keld)
    if (stealthMovement* sm = keld->getComponent<stealthMovement>()) sm->endPeek(true);
  startSequence(captureSequence());
}

Sequence stealthCC::captureSequence() {
  // The capture takes about 6 s of game time: 1 before the banner, 4 with the music and 1 for the
  // fade.
  co_await waitSeconds(1.0f);
  if (titleAnim) {
    if (prompt) prompt->text = "CAPTURED";
    titleAnim->play("CAPTURED", 0, 0.0f);
  }
  if (musicSource) {
    musicSource->loop = false;
    musicSource->stop();
    // With fewer than six sounds the mission music stays in place and plays once more from its
    // start.
    if (sfx.size() > 5) musicSource->clip = sfx[5];
    musicSource->play();
  }
  co_await waitSeconds(4.0f);
  if (fadeAnim) fadeAnim->play("fade_out", 0, 0.0f);
  co_await waitSeconds(1.0f);
  if (advertisementScript* as = advertisementScript::ASinstance(engine())) {
    as->adLoad(advertisementScript::NextPref::RestartScene);
  } else {
    log().warning("stealth: no mission continuation, restarting the scene directly");
    engine().scenes().reloadActiveScene();
  }
}

void stealthCC::reachExit() {
  if (ended()) return;
  victory = true;
  // `victory` already stops the star clock; this stops the whole game at the next update().
  // start() sets it back to 1.
  victoryTime = 0.0f;
  if (pauseBtn) pauseBtn->gameObject().setActive(false);
  if (victoryAnim) victoryAnim->setActive(true);
  if (musicSource) {
    musicSource->loop = false;
    musicSource->stop();
    if (sfx.size() > 6) musicSource->clip = sfx[6];
    musicSource->play();
  }
}

}  // namespace drovan
