#include "frontend/settingsScreen.h"

#include <string>

#include "flow/SceneMap.h"
#include "frontend/titleScreenTexts.h"
#include "input/TouchRules.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

void settingsScreen::start() {
  if (!gs) gs.reset(GlobalSave::GSinstance(engine()));
  if (!gs) {
    log().error("settingsScreen: there is no game state to load or save");
    return;
  }
  // Play time counts on from the save, or from this launch's when that is further along: the
  // confirm button saves it, and must never write less than was played.
  const float liveHours = gs->GamePlaytimeHours;
  const float liveSeconds = gs->GamePlaytime;
  gs->loadHoursOnce = true;
  gs->loadData();
  gs->loadHoursOnce = false;
  const double live = double(liveHours) * 3600.0 + liveSeconds;
  const double stored = double(gs->GamePlaytimeHours) * 3600.0 + gs->GamePlaytime;
  if (live > stored) {
    gs->GamePlaytimeHours = liveHours;
    gs->GamePlaytime = liveSeconds;
  }
}

void settingsScreen::update() {
  if (summary && gs) {
    const savedSettings& s = gs->settings;
    const auto percent = [](float v) {
      return std::to_string(Mathf::roundToInt(v * 100.0f)) + "%";
    };
    summary->text = "Music volume: " + percent(s.musicVol) +
                    "\nVoice volume: " + percent(s.voiceVol) +
                    "\nControls: " + std::string(joystickStyleText(s.joystickMode)) +
                    "\nLanguage: " + std::string(langDisplayName(s.language)) +
                    "\nDay/Night: " + std::string(timeStyleText(s._timeStyle)) +
                    "\nResolution: " + std::string(resolutionText(s._res)) +
                    "\nAntialiasing: " + std::string(antialiasText(s.antialias));
  }
  // One confirmation only: a second tap during the fade would save and load again.
  if (!confirmed_ && btn_confirm && GetTapped(input(), *btn_confirm)) {
    confirmed_ = true;
    startSequence(confirm());
  }
}

Sequence settingsScreen::confirm() {
  if (aSource && !aClips.empty() && aClips.front()) aSource->playOneShot(aClips.front());
  if (gs) gs->saveData();
  if (fader) {
    fader->speed = kFadeSpeed;
    fader->play("fade_out");
  }
  co_await waitSeconds(kLeaveSeconds);
  engine().scenes().loadScene(scenes::TitleScreen);
}

}  // namespace drovan
