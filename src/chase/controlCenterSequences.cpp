// controlCenter: the intro, the voice tutorial, reinforcements, taunts and the victory stall.

#include "chase/GameControlAction.h"
#include "chase/VeskRider.h"
#include "chase/cardDeck.h"
#include "chase/chaserControl.h"
#include "chase/controlCenter.h"
#include "frontend/DialogueLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

void setTitle(controlCenter& cc, const LocalText& text, const char* banner) {
  if (cc.UIE.transitionTitle) cc.UIE.transitionTitle->text = cc.say(text);
  if (cc.titleAnim) cc.titleAnim->play(banner, 0, 0.0f);
}

}  // namespace

// preRunning covers the whole intro, 1 + 1.5 + 1.5 = 4 s, and the HUD comes up only at its end,
// which is what tutorialMode waits for.
Sequence controlCenter::gameIntro() {
  if (drovanRider) drovanRider->preRunning = true;
  co_await waitSeconds(1.0f);
  // Simple chasers hold their agents off through the banners.
  std::vector<Ref<NavMeshAgent>> held;
  for (GameObject* o : engine().findGameObjectsWithTag("chaser"))
    if (o->getComponent<chaserControl>())
      if (NavMeshAgent* a = o->getComponent<NavMeshAgent>()) {
        a->setEnabled(false);
        held.emplace_back(a);
      }
  setTitle(*this, words.getReady, "SLIDE LEFT");
  co_await waitSeconds(1.5f);
  setTitle(*this, words.escape, "SLIDE RIGHT");
  // Agents go back on at 2.5 s, with the second banner. Each is tested again because its object
  // may have been destroyed during the wait.
  for (Ref<NavMeshAgent>& a : held)
    if (a) a->setEnabled(true);
  if (vcams.dramaticCloseCam) vcams.dramaticCloseCam->priority = 8;
  co_await waitSeconds(1.5f);
  if (drovanRider) drovanRider->preRunning = false;
  setHud(1.0f);
}

// Plays once per save: tutorial2 is set only when the card line is spoken, so a chase lost before
// that leaves the lessons to be played again.
Sequence controlCenter::tutorialMode() {
  if (!gs || gs->tutorial2) co_return;
  // What the player's controls are, for the captions under Keld's lines.
  const bool desk = !input().isMobile();
  const bool screen = gs->settings.joystickMode == joystickStyle::ScreenBased;
  const LocalText& steer = desk ? words.steerKeys : screen ? words.steerScreen : words.steerPad;
  const LocalText& cards = desk ? words.cardKeys : words.cardTouch;
  co_await waitUntil([this] { return hudShown(); });
  speakTutorial(15, nullptr);
  co_await waitSeconds(2.5f);
  co_await waitSeconds(1.0f);
  if (gs && gs->settings.joystickMode == joystickStyle::ScreenBased) {
    speakTutorial(12, nullptr);
    co_await waitSeconds(4.0f);
    co_await waitSeconds(1.0f);
  }
  speakTutorial(13, &steer);
  co_await waitSeconds(2.0f);
  // The card lesson waits until the player has something to use: a card when there is a deck,
  // otherwise a held item.
  co_await waitUntil([this] {
    return drovanRider &&
           (drovanRider->cd ? !drovanRider->cd->cards().empty() : !drovanRider->heldItems.empty());
  });
  co_await waitSeconds(1.0f);
  speakTutorial(14, &cards);
  if (gs) gs->tutorial2 = true;
  co_await waitSeconds(5.0f);
  clearCaption();
}

// Voice and caption work separately, so a missing clip still leaves the text. A slot with no line,
// or a negative entry in vocalLines, empties the caption.
void controlCenter::speakTutorial(int slot, const LocalText* hint) {
  AudioClipPtr clip = clipAt(soundFX.vocals, slot);
  if (drovanRider && drovanRider->_RiderAudio.vocalSFX && clip)
    drovanRider->_RiderAudio.vocalSFX->playOneShot(clip);
  // The caption: the line as the dialogue script has it, without its speaker's name.
  std::string line;
  if (slot >= 0 && slot < static_cast<int>(vocalLines.size()) && vocalLines[slot] >= 0)
    if (const std::string* l =
            engine().service<DialogueLibrary>().script(language())->find(vocalLines[slot])) {
      line = *l;
      // A speaker's name is a single word ending before column 16: "Keld: Ride on" becomes "Ride
      // on", while "Look out: left" keeps its start because of the space.
      if (const size_t colon = line.find(": ");
          colon != std::string::npos && colon < 16 &&
          line.substr(0, colon).find(' ') == std::string::npos)
        line = line.substr(colon + 2);
    }
  if (UIE.caption) UIE.caption->text = line;
  if (UIE.captionHint) UIE.captionHint->text = hint ? say(*hint) : std::string();
}

void controlCenter::clearCaption() {
  if (UIE.caption) UIE.caption->text.clear();
  if (UIE.captionHint) UIE.captionHint->text.clear();
}

// Brings in one chaser at a time, after a random pause and only while fewer than maxChaser are
// left. With maxChaser 3 and three riding, it waits until one falls.
Sequence controlCenter::SpawnMoreChasers(int maxChaser) {
  while (chasersLeft > 1) {
    co_await waitSeconds(static_cast<float>(random().range(8, 13)));
    co_await waitUntil([this, maxChaser] { return chasersLeft < maxChaser; });
    // The last one down ends the chase: no one joins once it is won.
    if (chasersLeft <= 1 || chaseOver || victory) co_return;
    chaserIntroduction(false);
  }
}

Sequence controlCenter::TauntChasers() {
  co_await waitSeconds(1.2f);
  const int r = random().range(0, 2);
  AudioSource* voice = drovanRider ? drovanRider->_RiderAudio.vocalSFX.get() : nullptr;
  // Gives up rather than talk over a line already playing.
  if (!voice || voice->isPlayingAny() || chaseOver) co_return;
  int slot = -1;
  if (r == 1) slot = 8;
  if (r == 0) slot = 5;
  // chasersLeft is read after the pause, so the line fits the present count; with nobody left the
  // slot stays -1.
  if (r == 2) slot = chasersLeft > 1 ? 11 : (chasersLeft == 1 ? 7 : -1);
  if (AudioClipPtr clip = clipAt(soundFX.vocals, slot)) voice->playOneShot(clip);
}

// Only victory changes before the wait, so beginGameover can undo a win by stopping this sequence
// and clearing that flag.
Sequence controlCenter::VictoryStall() {
  victory = true;
  co_await waitSeconds(1.5f);
  if (gs) gs->notoriety = 0;
  playMusic(2, false);
  // bossStage stays set here because levelResults reads it to choose the next cutscene.
  if (gs && gs->bossStage) gs->valentino = true;
  if (victoryAnim) victoryAnim->setActive(true);
  pauseTime = 0.0f;
  setHud(0.0f);
  if (UIE.allUI) UIE.allUI->alpha = 0.0f;
  if (UIE.btn_PAUSE) UIE.btn_PAUSE->gameObject().setActive(false);
  victoryStall_ = {};
}

}  // namespace drovan
