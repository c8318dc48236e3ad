#pragma once
// A chase as the bot rides it: arrow keys keep the horse on open ground (away from walls and
// obstacles the way ahead shows, towards pickups), Space jumps what cannot be dodged, E drops
// the held item when a chaser rides close, and Y or N answers the retry prompt. The results
// and the game over take any key.

#include "autoplay/Autoplayer.h"
#include "platform/core/Ref.h"

namespace drovan {

class controlCenter;

class ChaseBrain final : public AutoplayBrain {
 public:
  void enter(Autoplayer& bot) override;
  void think(Autoplayer& bot) override;

 private:
  bool reported_ = false;
  int drops_ = 0;
};

/// The results panel and the game-over scene: a key now and then moves them on.
class ChaseEndBrain final : public AutoplayBrain {
 public:
  void think(Autoplayer& bot) override;
};

}  // namespace drovan
