#include "frontend/CutsceneDynamics.h"

#include "flow/SceneMap.h"
#include "platform/core/Engine.h"
#include "platform/media/PlayableDirector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

void CutsceneDynamics::start() {
  time().timeScale = 1.0f;
  if (!GS) GS.reset(GlobalSave::GSinstance(engine()));
  startSequence(skipSequence());
}

Sequence CutsceneDynamics::skipSequence() {
  co_await waitSeconds(kSkipOpensAfter);
  log().info("now u can skip");
  youCould = true;
  co_await waitUntil([this] { return madeSkip; });
  if (director) director->setTime(posToSkipTo);
}

bool CutsceneDynamics::anythingHeld() const {
  const Input& in = input();
  return in.anyKey() || in.getMouseButton(0) || in.getMouseButton(1) || in.getMouseButton(2) ||
         in.touchCount() > 0;
}

void CutsceneDynamics::showSkipBar(bool on) {
  if (!skippa) return;
  Transform& label = skippa->transform();
  if (label.childCount() > 0) label.getChild(0).gameObject().setActive(on);
}

void CutsceneDynamics::update() {
  if (youCould) {
    if (anythingHeld()) {
      if (skippa) skippa->text = "Skipping";
      showSkipBar(true);
      if (barFilla) {
        barFilla->fillAmount += time().unscaledDeltaTime();
        if (barFilla->fillAmount >= 1.0f) madeSkip = true;
      }
    } else {
      if (skippa) skippa->text = "Hold to skip";
      if (barFilla) barFilla->fillAmount = 0.0f;
      showSkipBar(false);
    }
  }

  GlobalSave* gs = GS.get();
  if (gs) {
    gs->GamePlaytime += time().unscaledDeltaTime();
    if (currentCutscene == 4) gs->bossStage = true;
    if (currentCutscene == 0) {
      gs->nextScene = std::string(scenes::OverworldLOAD);
      sceneJump = std::string(scenes::LoadingScreen);
    }
  }

  // Leave once: at 99 % of the timeline, or when the director stopped after playing (a skip to
  // the end of a timeline that does not hold its last moment).
  if (leaving_ || !director) return;
  const bool playing = director->isPlaying();
  sawPlaying_ = sawPlaying_ || playing;
  const double d = director->duration();
  const bool atEnd = playing && d > 0.0 && director->time() >= kEndShare * d;
  const bool stoppedAfterPlaying = sawPlaying_ && !playing;
  if (atEnd || stoppedAfterPlaying) {
    leaving_ = true;
    log().info("cutscene " + std::to_string(currentCutscene) + " ends: loading " + sceneJump);
    engine().scenes().loadScene(sceneJump);
  }
}

}  // namespace drovan
