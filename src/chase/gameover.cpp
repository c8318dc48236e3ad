#include "chase/gameover.h"

#include <algorithm>

#include "flow/SceneMap.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

void gameover::start() {
  time().timeScale = 1.0f;
  if (!gs) gs = GlobalSave::GSinstance(engine());
  // The save is not reloaded here: the chase has just written its loss (notoriety, the towns'
  // health, loc) into the game state, and reloading would undo it. The drain below saves it.
  if (gs) {
    gs->tutorial = true;
    gs->bossStage = false;
    determinedVal =
        Mathf::roundToInt(std::clamp(static_cast<float>(gs->_loot) / 100.0f, 1.0f, 10.0f));
  }
  const size_t which = gs && gs->loc == "DIED" ? 0 : 1;
  for (size_t i = 0; i < GO_TYPE.size(); ++i)
    if (GO_TYPE[i]) GO_TYPE[i]->gameObject().setActive(i == which);
  if (which < GO_TYPE.size()) director = GO_TYPE[which];
  startSequence(run());
}

void gameover::update() {
  if (takeMunny && gs) {
    gs->addLoot(-determinedVal);
    if (gs->_loot <= 0) {
      gs->_loot = 0;
      takeMunny = false;
      drained_ = true;
    }
  }
  if (loot && gs) loot->text = "$" + std::to_string(gs->_loot);
}

Sequence gameover::run() {
  co_await waitSeconds(2.0f);
  takeMunny = true;
  if (aSource) aSource->play();
  co_await waitUntil([this] { return !takeMunny; });
  if (aSource) aSource->stop();
  if (gs) gs->saveData();
  if (director && director->isActiveAndEnabled() &&
      director->getCurrentAnimatorStateInfo().normalizedTime < 0.99f) {
    co_await waitUntil([this] {
      return !director || director->getCurrentAnimatorStateInfo().normalizedTime >= 0.99f;
    });
  } else {
    co_await waitSeconds(12.0f);
  }
  engine().scenes().loadScene(scenes::Overworld);
}

}  // namespace drovan
