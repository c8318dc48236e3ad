#include "flow/sceneJumpa.h"

#include "flow/SceneMap.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"

namespace drovan {

void sceneJumpa::start() {
  startSequence(run());
}

Sequence sceneJumpa::run() {
  async = engine().scenes().loadSceneAsync(scenes::TitleScreen);
  if (!async) co_return;
  async->allowSceneActivation = false;
  co_await waitUntil([this] { return async->progress >= kPlayAtProgress; });
  if (moosic) moosic->play();
  if (anim) anim->setEnabled(true);
  co_await waitSeconds(kSplashSeconds);
  async->allowSceneActivation = true;
}

}  // namespace drovan
