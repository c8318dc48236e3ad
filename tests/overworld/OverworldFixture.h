#pragma once
// A small overworld-like scene for the map, clock, weather and music components: the game
// state, one object to put components on, frames stepped at 60 per second.

#include <gtest/gtest.h>

#include "fixtures/InputDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "state/GlobalSave.h"

namespace drovan::test {

struct OverworldFixture {
  explicit OverworldFixture(EngineConfig config = {}) : engine(config), drive(engine) {
    gs = &engine.createObject("GlobalSave").addComponent<GlobalSave>();
    engine.deviceClock().setHourSource([this] { return deviceHour; });
    engine.step();  // the game state's first frame sets the starting settings
    host = &engine.createObject("overworld");
  }
  /// Runs frames for `seconds` of real time (game time too while the time scale is 1).
  void seconds(float s) { engine.run(static_cast<int>(s * 60.0f + 0.5f)); }

  Engine engine;
  InputDriver drive;
  GlobalSave* gs = nullptr;
  GameObject* host = nullptr;
  int deviceHour = 14;
};

}  // namespace drovan::test
