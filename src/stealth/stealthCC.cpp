/*
 * Applies the mission's rules frame by frame, while the timed sequences change the fields it
 * reads. start() resets the clock values and sets the lawmen walking. update() multiplies three
 * factors into the time scale, so a single 0 stops the game, and then handles the star clock, the
 * buttons and the controls' visibility. A tap on pause leads to pauseGame(); later taps only fill
 * `decide`, which the open prompt is waiting for.
 */
#include "stealth/stealthCC.h"

#include <algorithm>

#include "flow/SceneMap.h"
#include "frontend/buttonAnim.h"
#include "frontend/lawIntSwitcher.h"
#include "frontend/standaloneTuts.h"
#include "input/DpadControl.h"
#include "input/TouchRules.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"
#include "stealth/lawmanStealth.h"

namespace drovan {

bool stealthCC::isDayHour(int hours) {
  return hours >= 5 && hours <= 20;
}

void stealthCC::start() {
  victoryTime = 1.0f;
  starCount = 3;
  pauseTime = 1.0f;
  if (!gs) gs = GlobalSave::GSinstance(engine());
  if (!LIS) LIS = engine().findObjectOfType<lawIntSwitcher>();
  if (!dpad) dpad = engine().findObjectOfType<DpadControl>();
  lawmen.clear();
  for (GameObject* o : engine().findGameObjectsWithTag("chaser")) {
    lawmen.emplace_back(*o);
    if (lawmanStealth* l = o->getComponent<lawmanStealth>()) l->startPatrol();
  }
  if (gs && !gs->tutorial_stealth) startSequence(tutorialMode());
}

void stealthCC::applyDayOrNight() {
  // Without the interior's switch, `darkness` too keeps the value it has.
  if (!LIS || !gs) return;
  if (isDayHour(gs->hours)) {
    darkness = DayNnite_darkness.x;
    LIS->isNight = false;
  } else {
    darkness = DayNnite_darkness.y;
    LIS->isNight = true;
  }
}

void stealthCC::update() {
  // Unscaled time, so play time also counts while the prompt or the tutorial holds the game still.
  if (gs) gs->GamePlaytime += time().unscaledDeltaTime();
  applyDayOrNight();
  // The tutorial overlay stands the game still while it is shown; multiplying its 0 in here
  // keeps the time scale from depending on which of the two updates first.
  const float tutorialTime = standaloneTuts::showingTutorial(engine()) ? 0.0f : 1.0f;
  time().timeScale = std::max(0.0f, pauseTime * victoryTime * tutorialTime);

  if (victory) {
    if (dpad) dpad->hide = 5.0f;
  } else {
    // Scaled time, so the clock stands while the game does. From 3 stars, 2 are left after 50 s, 1
    // after 100 s and 0 after 150 s; the clamp below stops the count there.
    countin += time().deltaTime();
    if (countin > kSecondsPerStar) {
      --starCount;
      countin = 0.0f;
    }
    starCount = std::clamp(starCount, 0, 3);
  }
  // Raises the value to at least 1 without cutting short a longer hide, such as the 6 a takedown
  // sets.
  if (pauseTime <= 0.0f && dpad) dpad->hide = std::max(dpad->hide, 1.0f);
  if (takedownBtn) {
    // Without a D-pad (desktops) the same moments hide it: the prompt, a capture, a takedown,
    // the win.
    const bool hidden =
        dpad ? dpad->hide > 0.0f : (pauseTime <= 0.0f || caught || victory || inTakedown);
    takedownBtn->anchoredPosition = hidden ? Vector2{0.0f, -900.0f} : Vector2{0.0f, 34.0f};
  }

  const Input& in = input();
  // The pause image doubles as a switch: while it is enabled a press opens the prompt, and once
  // promptSequence() has disabled it the block below listens for the answer instead.
  if (pauseImageEnabled() &&
      (GetTapped(pauseBtn) || in.getKeyDown(Key::P) || in.getKeyDown(Key::Escape))) {
    pauseGame();
    if (pauseBtn)
      if (buttonAnim* b = pauseBtn->getComponent<buttonAnim>()) b->now();
  }
  if (pauseBtn && !pauseImageEnabled()) {
    if (GetTapped(confirmBtn) || in.getKeyDown(Key::Y)) {
      decide = "y";
      pressFeedback(confirmBtn);
    } else if (GetTapped(cancelBtn) || in.getKeyDown(Key::N)) {
      decide = "n";
      pressFeedback(cancelBtn);
    }
  }
  if (caughtBy && keld && midPoint) {
    const Vector3 k = keld->transform().position();
    const Vector3 c = caughtBy->transform().position();
    midPoint->transform().setPosition(k + (c - k) * 0.5f + Vector3{0, 1, 0});
  }
  if (caught && dpad) dpad->hide = std::max(dpad->hide, 1.0f);
  // A takedown plays as a scene of its own, without the controls over it (a capture's banner
  // still shows).
  const bool hideHud = inTakedown && !caught;
  // The alpha is written only when the state changes, not every frame.
  if (hudGroup && hideHud != hudHidden_) {
    hudHidden_ = hideHud;
    hudGroup->alpha = hideHud ? 0.0f : 1.0f;
  }
}

bool stealthCC::GetTapped(const Ref<RectTransform>& element) const {
  const RectTransform* rt = element.get();
  // A button that is inactive, by itself or through a parent, takes no taps.
  if (!rt || !rt->gameObject().activeInHierarchy()) return false;
  // The qualified name reaches the free function; a plain GetTapped would find this member
  // instead.
  return drovan::GetTapped(input(), *rt);
}

void stealthCC::playSfx(int slot) {
  if (!aSource || slot < 0 || slot >= static_cast<int>(sfx.size())) return;
  if (const AudioClipPtr& c = sfx[static_cast<size_t>(slot)]) aSource->playOneShot(c);
}

void stealthCC::pressFeedback(const Ref<RectTransform>& button) {
  if (button)
    if (buttonAnim* b = button->getComponent<buttonAnim>()) b->now();
}

bool stealthCC::pauseImageEnabled() const {
  if (!pauseBtn) return false;
  const Image* img = pauseBtn->getComponent<Image>();
  return img && img->enabled();
}

void stealthCC::setPauseImageEnabled(bool on) {
  if (!pauseBtn) return;
  if (Image* img = pauseBtn->getComponent<Image>()) img->setEnabled(on);
}

void stealthCC::JumpToScene(const std::string& scenename) {
  // Stored before the load, because the call below names only the loading screen and not where to
  // go next.
  if (gs) gs->nextScene = scenename;
  engine().scenes().loadScene(scenes::LoadingScreen);
}

}  // namespace drovan
