#pragma once
// A stealth mission as the game builds it, for tests: the whole build list in an engine with a
// data folder of its own, a returning player (the stealth tutorial already seen) and the hour
// of the game clock chosen, arriving in one of the sheriffs' places.

#include <string>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "fixtures/InputDriver.h"
#include "platform/core/Engine.h"
#include "platform/persist/TempDir.h"
#include "state/GlobalSave.h"
#include "stealth/lawmanStealth.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthMovement.h"

namespace drovan::test {

struct Mission {
  TempDir dir;
  EngineConfig config = [this] {
    EngineConfig c;
    c.dataDir = dir.path().string();
    return c;
  }();
  Engine engine{config};
  InputDriver in{engine};
  int hour = 12;

  /// Arrives in `scene` with the tutorial seen (unless `tutorialSeen` is false).
  explicit Mission(const std::string& scene, int hourOfDay = 12, bool tutorialSeen = true,
                   bool phone = false)
      : hour(hourOfDay) {
    engine.input().setMobile(phone);
    engine.deviceClock().setHourSource([this] { return hour; });
    registerGameAssets(engine);
    registerBuildList(engine);
    engine.scenes().add("Arrive", [tutorialSeen](Engine& e) {
      GlobalSave& g = e.createObject("GlobalSave").addComponent<GlobalSave>();
      g.tutorial = g.tutorial2 = true;
      g.tutorial_stealth = tutorialSeen;
      g.chapter = 1;
    });
    engine.start(engine.scenes().indexOf("Arrive"));
    engine.step();
    engine.scenes().loadScene(scene);
    engine.run(2);
  }

  std::string scene() const { return const_cast<Engine&>(engine).scenes().activeScene().name; }
  stealthCC* cc() { return engine.findObjectOfType<stealthCC>(); }
  stealthMovement* keld() { return engine.findObjectOfType<stealthMovement>(); }
  GlobalSave* gs() { return GlobalSave::GSinstance(engine); }
  void seconds(float s) { engine.run(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace drovan::test
