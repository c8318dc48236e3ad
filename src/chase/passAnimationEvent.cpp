/*
 * Relays each animation event to the controller first, then to the rider, skipping unset
 * references.
 */
#include "chase/passAnimationEvent.h"

#include "chase/GameControlAction.h"
#include "chase/controlCenter.h"

namespace drovan {

void passAnimationEvent::onAnimEvent(const AnimationEvent& evt) {
  if (cc) cc->onAnimEvent(evt);
  if (rider) rider->onAnimEvent(evt);
}

}  // namespace drovan
