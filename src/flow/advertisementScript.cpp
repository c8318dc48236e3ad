/*
 * Stores the requested step in WhatToDo and performs it at once: a jump to the game over scene, or
 * a reload of the active one.
 */
#include "flow/advertisementScript.h"

#include "flow/SceneHandOver.h"
#include "flow/SceneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "state/GlobalSave.h"

namespace drovan {

advertisementScript* advertisementScript::ASinstance(Engine& engine) {
  return engine.shared<advertisementScript>().get();
}

void advertisementScript::awake() {
  claimSingleInstance(*this);
}

void advertisementScript::adLoad(NextPref next) {
  WhatToDo = next;
  DoTheNextStep();
}

void advertisementScript::DoTheNextStep() {
  engine().setGlobalFloat("_dark", 0.0f);
  GlobalSave* gs = GlobalSave::GSinstance(engine());
  switch (WhatToDo) {
    case NextPref::Gameover:
    case NextPref::Hunted:
      if (gs) {
        // Both endings share one scene, so loc carries the difference and must be written before
        // the jump.
        gs->loc = WhatToDo == NextPref::Gameover ? "ESCAPED" : "DIED";
        gs->notoriety = 0;
      }
      JumpToScene(scenes::Gameover);
      break;
    case NextPref::RestartScene:
    case NextPref::RestartSceneReward:
      engine().scenes().reloadActiveScene();
      break;
  }
}

void advertisementScript::JumpToScene(std::string_view scenename) {
  // The qualifier is needed: a bare JumpToScene would find this member, which takes only one
  // argument.
  drovan::JumpToScene(engine(), scenename);
}

}  // namespace drovan
