// titleScreen: the timed sequences — menu change, button flash and leaving the title.

#include "flow/SceneMap.h"
#include "frontend/titleScreen.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

constexpr float kPressScale = 0.9f;
constexpr std::string_view kNewGameScene = "cut_cutscene1";
// Quitting with a save that failed: how often, and how far apart, it is tried again.
constexpr int kQuitSaveAttempts = 5;
constexpr float kQuitSaveRetrySeconds = 1.0f;

Image* imageOf(const Ref<RectTransform>& button) {
  return button ? button->getComponent<Image>() : nullptr;
}

void pressScale(const Ref<RectTransform>& button) {
  if (button) button->setLocalScale({kPressScale, kPressScale, kPressScale});
}

}  // namespace

Sequence titleScreen::menuChange(int menu, Ref<RectTransform> button) {
  Ref<Image> image(imageOf(button));
  const Color rest = image ? image->color : Color::white();
  const bool backToMain = currentMenu() > kMainMenu && menu == kMainMenu;
  playSound(backToMain ? kSoundBack : kSoundChange);
  pressScale(button);
  for (int i = 0; i < 3; ++i) {
    if (image) image->color = Color::lerp(rest, Color::black(), 0.8f);
    co_await waitSeconds(0.02f);
    if (image) image->color = rest;
  }
  co_await waitSeconds(0.24f);
  setMenu(menu);
  // The panel shows its content from its first frame.
  if (menu == kStoryMenu) refreshStoryDisplay();
  if (menu == kSettingsMenu) refreshSettingsDisplay();
}

Sequence titleScreen::buttonFlash(Ref<RectTransform> button) {
  Ref<Image> image(imageOf(button));
  const Color rest = image ? image->color : Color::white();
  playSound(kSoundChange);
  pressScale(button);
  for (int i = 0; i < 2; ++i) {
    if (image) image->color = Color::lerp(rest, Color::black(), 0.5f);
    co_await waitSeconds(0.04f);
    if (image) image->color = rest;
  }
}

Sequence titleScreen::leave(std::string destination) {
  // Every leave holds every button until the next scene is up or the application ends: once
  // quit is chosen no menu (least of all the new-game warning) may be reached.
  cool = kLeavingCool;
  if (fader) fader->play("fade_out");
  co_await waitSeconds(kLeaveSeconds);
  if (MUSIC) engine().destroy(MUSIC->gameObject());
  if (destination == "quit") {
    // Progress a failed save left in memory gets a last few tries, with the notice on screen
    // over the faded title, so the player knows before the game closes.
    for (int attempt = 0; gs && !gs->retryFailedSaves() && attempt < kQuitSaveAttempts; ++attempt) {
      if (attempt == 0) log().warning("title: the last save failed; trying again before quitting");
      co_await waitRealSeconds(kQuitSaveRetrySeconds);
    }
    log().info("this is quitting");
    engine().quit();
  } else if (destination == "nu") {
    log().info("title: starting a new game in " + std::string(kNewGameScene));
    engine().scenes().loadScene(kNewGameScene);
  } else if (destination == "con") {
    log().info("title: continuing in " + std::string(scenes::Overworld));
    // Loaded in the background and let in as soon as it is ready.
    engine().scenes().loadSceneAsync(scenes::Overworld);
  } else if (destination == "outfits") {
    engine().scenes().loadScene(scenes::Outfits);
  } else {
    log().warning("titleScreen: no place to leave for called '" + destination + "'");
  }
}

}  // namespace drovan
