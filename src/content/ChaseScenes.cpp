#include <string>

#include "content/ChaseContent.h"
#include "content/ChaseCourseDef.h"
#include "content/SceneRegistry.h"
#include "flow/SceneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace drovan {

void registerChaseScenes(SceneManager& sm) {
  // Every town's chase is a course of its own; one without a table rides the reference course.
  // Cadena's is the story's boss chase (cutscene 4 leads there), up in the snow.
  for (const std::string& name : sceneNames())
    if (name.starts_with("chase_")) sm.add(name, [](Engine& e) { buildChaseCourse(e); });
  for (const ChaseCourseDef& def : chaseCourses())
    sm.add(def.scene, [&def](Engine& e) { buildChaseCourse(e, def); });
  sm.add(std::string(scenes::Gameover), buildGameoverScene);
}

}  // namespace drovan
