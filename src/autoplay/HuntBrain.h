#pragma once
// A hunt as the bot plays it for now: it looks over a stand or two with the chooser's arrows and
// confirms one; in the hunt it looks about (the right button held and dragged, or a finger
// dragged on a phone), fires a few shots (a click in the middle of the view, or a tap on the
// fire button), and ends the hunt through "END HUNTING" (P or the pause button, then Y or the
// prompt's yes).

#include "autoplay/Autoplayer.h"

namespace drovan {

class HuntBrain final : public AutoplayBrain {
 public:
  void enter(Autoplayer& bot) override;
  void think(Autoplayer& bot) override;

 private:
  int looked_ = 0;
  int shots_ = 0;
  int shotsWanted_ = 3;
  bool confirmed_ = false;
  bool asked_ = false;
  bool answered_ = false;
};

}  // namespace drovan
