#pragma once
// A sheriff's building: for now the bot looks round a while, then gives the mission up through
// the "GIVE UP" prompt (the pause button and YES, or P and Y on a keyboard), which leads back to
// the overworld; caught, it waits for the restart and gives up then.

#include "autoplay/Autoplayer.h"

namespace drovan {

class StealthBrain final : public AutoplayBrain {
 public:
  void enter(Autoplayer& bot) override;
  void think(Autoplayer& bot) override;

 private:
  int tries_ = 0;
};

}  // namespace drovan
