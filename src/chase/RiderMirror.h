#pragma once
// The rider figure on a horse follows the horse: the states both play are mirrored from the
// horse onto the rider, and in a trip the rider is thrown clear. Shared by every mounted body
// (Keld's, the lawmen's and the simple chasers').

#include <string>
#include <vector>

namespace drovan {

class Animator;
struct AnimatorStateInfo;
class GameObject;

/// When the horse is in one of `names` other than `lastAnimName`, the rider cross-fades to it
/// over 0.3 s and it becomes `lastAnimName`. Returns the name when the horse stays in the
/// mirrored state it was already in (the caller keeps the rider in step), else null.
const std::string* mirrorHorseState(const AnimatorStateInfo& horse, Animator& rider,
                                    const std::vector<std::string>& names,
                                    std::string& lastAnimName);

/// Keeps a rider that already mirrors the horse's state `state` in step with it: while the
/// body is off the ground, or once it has had its landing, the rider plays the state at the
/// horse's time in the cycle (unless it is cross-fading); on touching down it plays
/// "HIT GROUND" once and `landRecoil` is set (the body clears it when it leaves the ground).
void keepRiderInStep(Animator& rider, const Animator& horse, const std::string& state,
                     bool grounded, bool& landRecoil);

/// Throws the rider figure of `rider` clear of `horse` while it still sits on it (a figure
/// without riderThrown stays). True when it was thrown now.
bool throwRiderClear(Animator* rider, GameObject& horse);

}  // namespace drovan
