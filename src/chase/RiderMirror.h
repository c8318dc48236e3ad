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

/// Throws the rider figure of `rider` clear of `horse` while it still sits on it (a figure
/// without riderThrown stays). True when it was thrown now.
bool throwRiderClear(Animator* rider, GameObject& horse);

}  // namespace drovan
