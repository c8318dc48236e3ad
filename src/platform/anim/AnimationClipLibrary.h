#pragma once
// AnimationClipLibrary: the run's animation clips by rig and name. A state names a clip
// ("gallop"), and an animator on a figure plays that clip of the figure's rig ("horse"), so
// one controller can drive different figures. Created with the built-in clips (BuiltinClips.h);
// content adds or replaces clips with define().
//
// Articulated figures in content, in short:
//   - Spawn: makeProp(engine, "horse", "figure:horse", ...) (content/SceneKit.h) gives the
//     object its bones (Skeleton::articulate; any object showing a built-in "figure:*" mesh
//     can be articulated the same way). The bones are child objects named as in
//     CompositeFigure.h ("Head", "LeftUpperArm", "RightFrontFoot", ...): getBoneTransform,
//     physics and game code see them, headless too. A rider parented to its horse keeps its
//     own bones and needs its own Animator.
//   - Pose: an Animator on the same object plays its controller; each state poses the bones
//     with the clip of the state's name (AnimatorControllerBuilder::state("GALLOP") finds
//     "gallop", whatever the case) or the one it names (.clip("gallop")). A state whose rig
//     has no such clip holds the rest pose. The clip is sampled at the state's normalized time,
//     so state length and speed set the pace; cross-fades and layers blend the poses.
//   - Move: root motion stays the state's (forward(), turnRate(), or displacement curves such
//     as verticalCurve() for a jump); .rootMotionFromClip() adds the clip's own track. Clips'
//     offsets and tracks are in rig units (the root bone's rest height).
//   - Timelines: an animation track bound to the figure plays its clips' states over the
//     state machine by the clips' weights (Animator::playFromTimeline).
//   - New clips: ClipBuilder, then define(rig, clip) (or alias() for another name).
//
// Built-in rigs and clips (names as stored; other names in brackets):
//   horse:  idle (alert), walk, gallop (motion, run, shift), jump (falling), stun (injured),
//           rob, bribe, hide, dash, hit, die (crash, wipeout), rearing, trip
//   rider:  idle (alert), walk, gallop (motion, run, ride), jump, stun, rob, bribe, hide, dash,
//           shoot (fire, aim), throw, fall off (hit ground, trip, crash)
//   person: idle, walk (motion), run, flee, stun, run over, think (thinking), deal, snitch,
//           crouch, peek, alert, hands up (rob: being robbed), knocked out (ded), lie (lie 0),
//           lie 1, lie 2, lie 3
//   beast:  idle, graze, walk, run (motion), charge, attack, hit, die, hide, stun
//   bird:   idle, fly, fall
// Figures and their rigs: horse; rider and lawrider (seated); townsfolk and lawman (person);
// deer, moose, bear, wolf, boar, bison, bull, hare, rabbit (beast); turkey, pigeon, quail (bird).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/EngineService.h"

namespace drovan {

class Engine;

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

class AnimationClipLibrary : public EngineService {
 public:
  /// Holds the built-in clips.
  explicit AnimationClipLibrary(Engine& engine);

  /// Defines (or replaces) `clip` for a rig under the clip's name.
  void define(const std::string& rig, AnimationClip clip);
  /// Makes `alias` another name of the rig's clip `name` (false when there is no such clip).
  bool alias(const std::string& rig, const std::string& alias, std::string_view name);
  /// The clip, or nullptr. Names match without regard to case, so a state "RUN OVER" finds the
  /// clip "run over".
  AnimationClipPtr find(std::string_view rig, std::string_view name) const;
  bool has(std::string_view rig, std::string_view name) const { return find(rig, name) != nullptr; }
  /// The rig's clip names, sorted.
  std::vector<std::string> names(std::string_view rig) const;
  /// Every rig with clips, sorted.
  std::vector<std::string> rigs() const;

 private:
  std::unordered_map<std::string, AnimationClipPtr> clips_;  // by "rig/name"
};

}  // namespace drovan
