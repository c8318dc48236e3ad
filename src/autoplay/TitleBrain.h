#pragma once
// The title screen: opens the menu, goes to story mode and continues the saved game (always on
// the first visit) or starts a new one (without a save, or now and then); confirms the new-game
// warning.

#include "autoplay/Autoplayer.h"

namespace drovan {

class TitleBrain final : public AutoplayBrain {
 public:
  /// Chance that a run with a save starts over instead of continuing.
  float newGameChance = 0.1f;
  void enter(Autoplayer&) override {
    actedIn_ = -1;
    ++visits_;
  }
  void think(Autoplayer& bot) override;

 private:
  // The menu the last press was made in: a press the menu has not answered yet (its cool-down,
  // a fade) is repeated without a new journal line.
  int actedIn_ = -1;
  bool fresh_ = false;
  int visits_ = 0;
};

}  // namespace drovan
