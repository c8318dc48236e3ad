#pragma once
// advertisementScript: carries out the continuation after a lost mission, in one place for
// the chase, hunting and stealth modes. A mission's loss sequence ends with adLoad(request);
// the request restarts the mission scene or goes to the game-over scene. One persistent
// instance (ASinstance) survives every scene change; a later duplicate destroys itself.

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

namespace drovan {

class advertisementScript : public Component {
 public:
  /// The continuation kind.
  enum class NextPref : std::int32_t {
    RestartScene = 0,        // reload the current mission scene
    RestartSceneReward = 1,  // the same as RestartScene
    Gameover = 2,            // game over after an escape ("ESCAPED")
    Hunted = 3,              // game over after the player was killed ("DIED")
  };

  /// The request being (or last) carried out.
  NextPref WhatToDo = NextPref::RestartScene;

  /// The live instance of `engine`, or nullptr.
  static advertisementScript* ASinstance(Engine& engine);

  void awake() override;

  /// Stores the request and carries it out at once, exactly once.
  void adLoad(NextPref next);
  /// Performs WhatToDo: game over (cause into loc, notoriety 0) or a reload of the active scene,
  /// with the shaders' darkening reset first.
  void DoTheNextStep();
  /// The loading-scene hand-over.
  void JumpToScene(std::string_view scenename);
};

}  // namespace drovan
