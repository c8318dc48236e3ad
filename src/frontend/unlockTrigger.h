#pragma once
// unlockTrigger: a marker for something to unlock, with its number and name. It takes the game
// state when created and does nothing more; nothing in the game reads it yet.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class GlobalSave;

class unlockTrigger : public Component {
 public:
  int unlockID = 0;
  std::string UnlockName;
  Ref<GlobalSave> gs;

  void awake() override;
};

}  // namespace drovan
