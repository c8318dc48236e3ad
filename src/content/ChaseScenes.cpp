#include <string>

#include "content/ChaseContent.h"
#include "content/SceneRegistry.h"
#include "flow/SceneMap.h"
#include "frontend/skydomeSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace drovan {

void registerChaseScenes(SceneManager& sm) {
  // Every town's chase rides the reference course for now, under its own scene name.
  for (const std::string& name : sceneNames())
    if (name.starts_with("chase_")) sm.add(name, buildChaseCourse);
  // Cadena's chase is the boss chase of the story (cutscene 4 leads there): up in the snow.
  sm.add("chase_cadena", [](Engine& e) {
    buildChaseCourse(e);
    if (skydomeSystem* sky = e.findObjectOfType<skydomeSystem>()) sky->forceSnow = true;
  });
  sm.add(std::string(scenes::Gameover), buildGameoverScene);
}

}  // namespace drovan
