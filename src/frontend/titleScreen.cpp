// titleScreen: creation and the per-frame step.

#include "frontend/titleScreen.h"

#include <algorithm>
#include <string>

#include "flow/LevelMusic.h"
#include "frontend/titleScreenTexts.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// The update notice counts this many percent per second of real time.
constexpr float kNoticePercentPerSecond = 18.0f;
constexpr float kNoticeDone = 100.0f;
// A cool-down falls by this much every frame.
constexpr float kCoolStep = 0.25f;
// The title answers any input with this cool-down.
constexpr float kTitleCool = 10.0f;

}  // namespace

void titleScreen::start() {
  if (!gs) gs.reset(GlobalSave::GSinstance(engine()));
  if (!gs) log().error("titleScreen: there is no game state; the title cannot load or save");

  firstStartOfThisVersion();

  time().timeScale = 1.0f;
  engine().display().idleDrawInterval = idleDrawInterval;
  if (gs) {
    gs->loadHoursOnce = true;
    gs->loadData();
    gs->loadSettings();
    log().info(settingsSummary(gs->settings));
  }
  takeOverMusic();
}

void titleScreen::firstStartOfThisVersion() {
  PreferenceStore& prefs = engine().prefs();
  if (prefs.hasKey(kUpdatedKey)) return;
  fauxCount = 1.0f;
  prefs.setString(kUpdatedKey, "true");
  if (IoResult r = prefs.flush(); !r)
    log().error("titleScreen: could not store the first-start marker: " + r.error);
  // The first start of this version on a phone begins from a fresh game.
  if (input().isMobile() && gs) gs->ResetAllSaved();
}

void titleScreen::takeOverMusic() {
  LevelMusic* player = LevelMusic::musicInstance(engine());
  if (!player) player = engine().findObjectOfType<LevelMusic>();
  if (!player) return;
  MUSIC.reset(player->getComponent<AudioSource>());
  musicBase = player->settingFreeVolume();
  musicFaded = 0.0f;
  // The music keeps playing, no longer managed as a player: the title destroys it on leaving.
  engine().destroy(*player);
}

void titleScreen::onDestroy() {
  engine().display().idleDrawInterval = 1;
}

void titleScreen::update() {
  const float realDelta = time().unscaledDeltaTime();
  stepUpdateNotice(realDelta);

  // The music follows the music volume setting (the settings menu moves it live) less what
  // the fade has taken.
  if (MUSIC) {
    if (fader && fader->getCurrentAnimatorStateInfo(0).isName("fade_out")) musicFaded += realDelta;
    const float setting = gs ? Mathf::clamp01(gs->settings.musicVol) : 1.0f;
    MUSIC->volume = std::max(0.0f, musicBase * setting - musicFaded);
  }

  if (cool > 0.0f) cool -= kCoolStep;
  if (BG) BG->transform().rotate(BG_RotMultiplier);
  const float ease = Mathf::clamp01(10.0f * realDelta);
  for (GameObject* button : engine().findGameObjectsWithTag(kButtonTag)) {
    Transform& t = button->transform();
    t.setLocalScale(Vector3::lerp(t.localScale(), Vector3::one(), ease));
  }

  const int menu = currentMenu();
  if (sketches) sketches->setBool("out", menu != kMainMenu);

  if (menu == kTitle) {
    if (anyPress()) {
      cool = kTitleCool;
      setMenu(kMainMenu);
      playSound(kSoundAccept);
      if (sketches) sketches->setBool("in", true);
    }
    return;
  }

  // The displays come first so that a press's flash on them shows this frame.
  if (menu == kStoryMenu) refreshStoryDisplay();
  if (menu == kSettingsMenu) refreshSettingsDisplay();
  switch (menu) {
    case kMainMenu:
      mainMenuButtons();
      break;
    case kStoryMenu:
      storyMenuButtons();
      break;
    case kSettingsMenu:
      settingsButtons();
      break;
    case kWarning:
      warningButtons();
      break;
    default:
      break;
  }
}

void titleScreen::stepUpdateNotice(float realDelta) {
  if (fauxCount <= 0.0f) return;
  fauxCount += kNoticePercentPerSecond * realDelta;
  if (fauxCount >= kNoticeDone) {
    fauxCount = 0.0f;
    if (oldData) oldData->text.clear();
    return;
  }
  if (oldData)
    oldData->text = "Detected data from old version. Updating now... " +
                    std::to_string(Mathf::roundToInt(fauxCount)) + "%";
}

bool titleScreen::anyPress() const {
  const Input& in = input();
  if (in.anyKeyDown()) return true;
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

void titleScreen::playSound(int slot) {
  if (!aSource || slot < 0 || slot >= static_cast<int>(aClips.size())) return;
  if (const AudioClipPtr& clip = aClips[static_cast<size_t>(slot)]) aSource->playOneShot(clip);
}

int titleScreen::currentMenu() const {
  if (anim) return anim->getInteger("set");
  return menuFallback_;
}

void titleScreen::setMenu(int menu) {
  menuFallback_ = menu;
  if (anim) anim->setInteger("set", menu);
}

}  // namespace drovan
