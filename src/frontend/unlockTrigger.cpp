/*
 * Looks up the shared GlobalSave through the engine on awake.
 */
#include "frontend/unlockTrigger.h"

#include "state/GlobalSave.h"

namespace drovan {

void unlockTrigger::awake() {
  gs.reset(GlobalSave::GSinstance(engine()));
}

}  // namespace drovan
