#pragma once
// A story cutscene as the bot sits through it: now and then it watches to the end, otherwise,
// once the scene offers the skip, it holds a finger (or a key) down until the bar fills.

#include "autoplay/Autoplayer.h"

namespace drovan {

class CutsceneBrain final : public AutoplayBrain {
 public:
  void enter(Autoplayer& bot) override;
  void think(Autoplayer& bot) override;

 private:
  bool skip_ = false;
  bool reported_ = false;
};

}  // namespace drovan
