#include "content/DemoScene.h"

#include "platform/core/Core.h"

namespace drovan {

namespace {

// Turns its object about the vertical axis.
class Spinner : public Component {
 public:
  float degreesPerSecond = 45.0f;
  void update() override { transform().rotate({0, degreesPerSecond * time().deltaTime(), 0}); }
};

// Drops a crate every second for a while, then stops.
class CrateDropper : public Component {
 public:
  int crates = 5;
  void start() override { startSequence(drop()); }

 private:
  Sequence drop() {
    for (int i = 0; i < crates; ++i) {
      co_await waitSeconds(1.0f);
      engine().instantiate("crate",
                           {random().range(-4.0f, 4.0f), 6.0f, random().range(-4.0f, 4.0f)});
      log().info("crate " + std::to_string(i + 1) + " of " + std::to_string(crates));
    }
    log().info("all crates dropped");
  }
};

}  // namespace

void buildDemoScene(Engine& engine) {
  engine.addTemplate("crate", [](Engine& e) -> GameObject& {
    GameObject& crate = e.createObject("crate");
    crate.tag = "Crate";
    return crate;
  });
  GameObject& windmill = engine.createObject("windmill");
  windmill.addComponent<Spinner>();
  engine.createObject("sails", &windmill.transform()).transform().setLocalPosition({0, 3, 0.5f});
  engine.createObject("dropper").addComponent<CrateDropper>();
}

}  // namespace drovan
