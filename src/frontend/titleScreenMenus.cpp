// titleScreen: the main menu, the story menu with its continue display, and the new-game
// warning.

#include "frontend/titleScreen.h"
#include "frontend/titleScreenTexts.h"
#include "input/TouchRules.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// Cool-down after most presses.
constexpr float kPressCool = 4.0f;

}  // namespace

// The cool-down is tested first and an unset button counts as not tapped, so callers can pass
// optional buttons without checking them. Since the handlers below chain their tests with else-if,
// one call acts on at most one button.
bool titleScreen::tapped(const Ref<RectTransform>& button) const {
  return cool <= 0.0f && button && GetTapped(input(), *button);
}

// Branches that end in leave() set no cool-down of their own, because leave() raises cool to
// kLeavingCool; writing kPressCool after it could cut that hold short and let a second choice
// through.
void titleScreen::mainMenuButtons() {
  if (tapped(mmOptions.storymode)) {
    startSequence(menuChange(kStoryMenu, mmOptions.storymode));
    cool = kPressCool;
  } else if (tapped(mmOptions.settings)) {
    // openSettings() starts the menu change itself, so no menuChange() is started here.
    openSettings();
    cool = kPressCool;
  } else if (tapped(mmOptions.outfits)) {
    startSequence(buttonFlash(mmOptions.outfits));
    playSound(kSoundAccept);
    startSequence(leave("outfits"));
  } else if (tapped(mmOptions.quit)) {
    startSequence(buttonFlash(mmOptions.quit));
    startSequence(leave("quit"));  // holds every button from now on
  }
}

void titleScreen::storyMenuButtons() {
  const bool saved = gs && gs->foundSaveFile;
  if (tapped(smOptions.back)) {
    startSequence(menuChange(kMainMenu, smOptions.back));
    cool = kPressCool;
  } else if (tapped(smOptions.nuGame)) {
    if (saved) {
      // A new game over a save always asks first.
      startSequence(menuChange(kWarning, smOptions.nuGame));
      cool = kPressCool;
    } else {
      startSequence(buttonFlash(smOptions.nuGame));
      playSound(kSoundAccept);
      startSequence(leave("nu"));
    }
  } else if (tapped(smOptions.conGame)) {
    // Without a save the button stays tappable but only plays the refusal: no flash, no scene
    // change and no cool-down.
    if (saved) {
      startSequence(buttonFlash(smOptions.conGame));
      playSound(kSoundAccept);
      startSequence(leave("con"));
    } else {
      playSound(kSoundRefuse);
    }
  }
}

// Yes starts both the menu change and the leave. The reset is called at once, while leave() loads
// the new-game scene only after kLeaveSeconds, so the old progress is reset before that scene is
// requested.
void titleScreen::warningButtons() {
  if (tapped(smOptions.warningBtnYes)) {
    startSequence(menuChange(kNewGameStarting, smOptions.warningBtnYes));
    startSequence(leave("nu"));
    if (gs) gs->ResetAllSaved();
    playSound(kSoundAccept);
  } else if (tapped(smOptions.warningBtnNo)) {
    startSequence(menuChange(kStoryMenu, smOptions.warningBtnNo));
    cool = kPressCool;
  }
}

// Each display is optional and checked on its own. Both branches set the subtext, the button
// colour and the visibility of the boxes, so either can follow the other; the play-time and loot
// texts are left as they were when there is no save, since their boxes are hidden.
void titleScreen::refreshStoryDisplay() {
  const bool saved = gs && gs->foundSaveFile;
  Image* conImage = smOptions.conGame ? smOptions.conGame->getComponent<Image>() : nullptr;
  if (saved) {
    const PlaytimeDisplay shown = playtimeDisplay(gs->GamePlaytimeHours, gs->GamePlaytime);
    if (smOptions.conPLAYTIME) smOptions.conPLAYTIME->text = shown.clock;
    if (smOptions.conPLAYTIME_hr) smOptions.conPLAYTIME_hr->text = shown.unit;
    if (smOptions.conLOOT) smOptions.conLOOT->text = "$" + std::to_string(gs->_loot);
    if (conImage) conImage->color = normalButtonColor;
    if (smOptions.conBG_loot) smOptions.conBG_loot->setActive(true);
    if (smOptions.conBG_time) smOptions.conBG_time->setActive(true);
    if (smOptions.continueSubtext) smOptions.continueSubtext->text.clear();
  } else {
    if (smOptions.continueSubtext) smOptions.continueSubtext->text = "NO SAVE FILE";
    if (smOptions.conBG_loot) smOptions.conBG_loot->setActive(false);
    if (smOptions.conBG_time) smOptions.conBG_time->setActive(false);
    if (conImage) conImage->color = kNoSaveColor;
  }
}

}  // namespace drovan
