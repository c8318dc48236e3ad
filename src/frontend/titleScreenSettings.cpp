// titleScreen: the settings menu. It edits GlobalSave::settings in place (other scenes see the
// changes at once) and stores them only when the menu is left through its back button.

#include "frontend/titleScreen.h"
#include "frontend/titleScreenSlider.h"
#include "frontend/titleScreenTexts.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

constexpr float kPressCool = 4.0f;
constexpr float kQuickCool = 2.0f;

// The working copy's next value, wrapping from `last` back to 0.
int cycled(int value, int last) {
  return value >= last || value < 0 ? 0 : value + 1;
}

void show(const Ref<Text>& label, std::string_view text) {
  if (label) label->text = std::string(text);
}

}  // namespace

void titleScreen::openSettings() {
  startSequence(menuChange(kSettingsMenu, mmOptions.settings));
  if (!gs) return;
  // The menu always starts from what is stored, not from values changed elsewhere.
  gs->loadSettings();
  const savedSettings& s = gs->settings;
  lang_init = static_cast<int>(s.language);
  timestyle_init = static_cast<int>(s._timeStyle);
  res_init = static_cast<int>(s._res);
  joy_init = static_cast<int>(s.joystickMode);
  if (setOptions.slidaMUSIC) setOptions.slidaMUSIC->setPos(s.musicVol);
  if (setOptions.slidaVOICE) setOptions.slidaVOICE->setPos(s.voiceVol);
  if (setOptions.slidaTURN) setOptions.slidaTURN->setPos(s.turnSens);
}

void titleScreen::settingsButtons() {
  savedSettings* s = gs ? &gs->settings : nullptr;
  if (tapped(setOptions.antialias)) {
    startSequence(buttonFlash(setOptions.antialias));
    if (s) s->antialias = !s->antialias;
    cool = kPressCool;
  } else if (tapped(setOptions.joystick)) {
    startSequence(buttonFlash(setOptions.joystick));
    joy_init = cycled(joy_init, 2);
    if (s) s->joystickMode = static_cast<joystickStyle>(joy_init);
    cool = kPressCool;
  } else if (tapped(setOptions.language)) {
    startSequence(buttonFlash(setOptions.language));
    lang_init = cycled(lang_init, 1);
    if (s) s->language = static_cast<Lang>(lang_init);
    cool = kQuickCool;
  } else if (tapped(setOptions.timestyle)) {
    startSequence(buttonFlash(setOptions.timestyle));
    timestyle_init = cycled(timestyle_init, 3);
    if (s) s->_timeStyle = static_cast<TimeStyle>(timestyle_init);
    cool = kQuickCool;
  } else if (tapped(setOptions.res)) {
    startSequence(buttonFlash(setOptions.res));
    res_init = cycled(res_init, 3);
    if (s) s->_res = static_cast<ResOps>(res_init);
    cool = kQuickCool;
  } else if (tapped(setOptions.back)) {
    startSequence(menuChange(kMainMenu, setOptions.back));
    if (gs) {
      refreshSettingsDisplay();  // this frame's slider positions are part of what is stored
      // The stored sensitivity is the one the game uses, not the slider's raw position.
      gs->settings.turnSens = turnSensInRange(gs->settings.turnSens);
      gs->saveSettings();
      log().info(settingsSummary(gs->settings));
    }
    cool = kPressCool;
  }
}

void titleScreen::refreshSettingsDisplay() {
  if (!gs) return;
  savedSettings& s = gs->settings;
  if (setOptions.slidaMUSIC) s.musicVol = setOptions.slidaMUSIC->value;
  if (setOptions.slidaVOICE) s.voiceVol = setOptions.slidaVOICE->value;
  if (setOptions.slidaTURN) s.turnSens = setOptions.slidaTURN->value;
  show(setOptions.tsSubtext, timeStyleText(s._timeStyle));
  show(setOptions.resSubtext, resolutionText(s._res));
  show(setOptions.langSubtext, langDisplayName(s.language));
  show(setOptions.joystickSubtext, joystickStyleText(s.joystickMode));
  show(setOptions.antialiasSubtext, antialiasText(s.antialias));
}

}  // namespace drovan
