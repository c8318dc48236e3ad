#include "content/OverworldScene.h"

#include "content/OverworldWorld.h"
#include "content/SceneKit.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "state/GlobalSave.h"

namespace drovan {

void buildOverworldScene(Engine& engine) {
  engine.createObject("GlobalSave").addComponent<GlobalSave>();
  world::BuiltWorld w = world::buildWorld(engine, 8);
  Vector3 s = w.start;
  Camera& cam = makeCamera(engine, s + Vector3{0, 9, -15}, s + Vector3{0, 1, 10}, palette::sky);
  cam.clearFlags = CameraClearFlags::Skybox;
  makeFader(engine);
}

}  // namespace drovan
