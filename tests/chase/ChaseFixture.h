#pragma once
// The real chase course in a full build list, started with a game state handed over from the
// overworld; helpers to find its pieces and step it.

#include <gtest/gtest.h>

#include <string>

#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/VeskRider.h"
#include "chase/controlCenter.h"
#include "content/BuildList.h"
#include "fixtures/InputDriver.h"
#include "platform/core/Engine.h"
#include "state/GlobalSave.h"

namespace drovan::test {

struct ChaseRun {
  explicit ChaseRun(int notoriety = 2, std::string loc = "Ines", EngineConfig config = {})
      : engine(config), drive(engine) {
    registerBuildList(engine);
    // The overworld hands over: a game state that lives on, with the town and the notoriety.
    engine.scenes().add("HandOver", [notoriety, loc](Engine& e) {
      GlobalSave& g = e.createObject("GlobalSave").addComponent<GlobalSave>();
      g.notoriety = notoriety;
      g.loc = loc;
    });
    engine.start(engine.scenes().indexOf("HandOver"));
    engine.step();
    gs = GlobalSave::GSinstance(engine);
    gs->notoriety = notoriety;
    gs->loc = loc;
    gs->tutorial2 = true;
    engine.scenes().loadScene("chase_ines");
    engine.step();
    engine.step();
    cc = engine.findObjectOfType<controlCenter>();
  }

  std::string scene() { return engine.scenes().activeScene().name; }
  GameControlAction* keld() { return cc ? cc->drovanRider.get() : nullptr; }
  std::vector<VeskChaser*> chasers() { return engine.findObjectsOfType<VeskChaser>(); }
  void frames(int n) { engine.run(n); }
  /// Steps until `done` or `limit` frames; true when done.
  template <class F>
  bool until(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.step();
    }
    return done();
  }

  Engine engine;
  InputDriver drive;
  GlobalSave* gs = nullptr;
  controlCenter* cc = nullptr;
};

}  // namespace drovan::test
