#pragma once
// Places that are not built yet show their name and a button that leads on: the bot looks a
// while, then taps the button (or presses Return when it is not on screen).

#include "autoplay/Autoplayer.h"

namespace drovan {

class StandInBrain final : public AutoplayBrain {
 public:
  void enter(Autoplayer& bot) override;
  void think(Autoplayer& bot) override;

 private:
  int tries_ = 0;
};

}  // namespace drovan
