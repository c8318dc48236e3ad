#include "content/BuildList.h"

#include "content/DemoScene.h"
#include "platform/core/Engine.h"

namespace drovan {

void registerBuildList(Engine& engine) {
  engine.scenes().add("Demo", buildDemoScene);
}

}  // namespace drovan
