/*
 * Copies a horse's animation onto its rider: callers hand the name that mirrorHorseState returns
 * to keepRiderInStep, and keep lastAnimName and landRecoil between frames as the memory of what
 * was already mirrored.
 */
#include "chase/RiderMirror.h"

#include <cmath>

#include "chase/ChaseNames.h"
#include "chase/riderThrown.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace drovan {

const std::string* mirrorHorseState(const AnimatorStateInfo& horse, Animator& rider,
                                    const std::vector<std::string>& names,
                                    std::string& lastAnimName) {
  for (const std::string& name : names) {
    if (!horse.isName(name)) continue;
    if (name == lastAnimName) return &name;
    rider.crossFade(name, 0.3f);
    // Recorded so that the next frame returns the name instead of starting the fade again.
    lastAnimName = name;
    return nullptr;
  }
  return nullptr;
}

void keepRiderInStep(Animator& rider, const Animator& horse, const std::string& state,
                     bool grounded, bool& landRecoil) {
  if (!grounded || landRecoil) {
    // The normalized time also counts finished loops, so fmod keeps the fraction: a horse at 2.3
    // cycles puts the rider at 0.3.
    if (!rider.isInTransition())
      rider.play(state, 0, std::fmod(horse.getCurrentAnimatorStateInfo().normalizedTime, 1.0f));
  } else {
    rider.play(chaseanim::HIT_GROUND, 0, 0.0f);
    landRecoil = true;
  }
}

bool throwRiderClear(Animator* rider, GameObject& horse) {
  if (!rider || !rider->transform().isChildOf(horse.transform())) return false;
  riderThrown* t = rider->getComponent<riderThrown>();
  if (!t) return false;
  t->setFree(horse);
  return true;
}

}  // namespace drovan
