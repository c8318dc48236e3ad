#pragma once
// gameover: the "Gameover" scene's controller. It plays one of two game-over sequences, drains
// the loot Keld carries a little each frame, saves, and returns to the overworld. The loss the
// chase just wrote into the game state (notoriety, the towns' health, loc) is kept: the scene
// saves the state it was handed instead of reloading the save over it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Animator;
class AudioSource;
class GlobalSave;
class Text;

class gameover : public Component {
 public:
  Ref<Text> loot;
  Ref<GlobalSave> gs;
  /// Sequence 0 when loc is "DIED", 1 otherwise; each an object with an Animator.
  std::vector<Ref<Animator>> GO_TYPE;
  Ref<Animator> director;
  Ref<AudioSource> aSource;
  bool takeMunny = false;
  /// Dollars drained a frame.
  int determinedVal = 1;

  void start() override;
  void update() override;

 private:
  Sequence run();
  bool drained_ = false;
};

}  // namespace drovan
