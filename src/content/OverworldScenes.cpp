#include "content/OverworldScene.h"
#include "content/SceneRegistry.h"
#include "flow/SceneMap.h"
#include "platform/core/SceneManager.h"

namespace drovan {

// One builder serves both names: "OverworldLOAD" is the overworld reached through the loading
// scene.
void registerOverworldScenes(SceneManager& sm) {
  sm.add(std::string(scenes::Overworld), buildOverworldScene);
  sm.add(std::string(scenes::OverworldLOAD), buildOverworldScene);
}

}  // namespace drovan
