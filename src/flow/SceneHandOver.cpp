/*
 * Records the destination in the shared game state before requesting the loading scene, so the
 * name is already in place when that scene runs.
 */
#include "flow/SceneHandOver.h"

#include <string>

#include "flow/SceneMap.h"
#include "platform/core/Engine.h"
#include "state/GlobalSave.h"

namespace drovan {

void JumpToScene(Engine& engine, std::string_view sceneName) {
  GlobalSave* gs = GlobalSave::GSinstance(engine);
  if (!gs) {
    engine.log().error("JumpToScene(" + std::string(sceneName) + "): there is no game state");
    return;
  }
  gs->nextScene = std::string(sceneName);
  engine.scenes().loadScene(scenes::LoadingScreen);
}

}  // namespace drovan
