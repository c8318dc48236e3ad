#include <string>

#include "content/ChaseContent.h"
#include "content/SceneRegistry.h"
#include "flow/SceneMap.h"
#include "platform/core/SceneManager.h"

namespace drovan {

void registerChaseScenes(SceneManager& sm) {
  // Every town's chase rides the reference course for now, under its own scene name.
  for (const std::string& name : sceneNames())
    if (name.starts_with("chase_")) sm.add(name, buildChaseCourse);
  sm.add(std::string(scenes::Gameover), buildGameoverScene);
}

}  // namespace drovan
