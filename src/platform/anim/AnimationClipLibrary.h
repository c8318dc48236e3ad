#pragma once
// AnimationClipLibrary: the run's animation clips by rig and name. A state names a clip
// ("gallop"), and an animator on a figure plays that clip of the figure's rig ("horse"), so
// one controller can drive different figures. Created empty: content adds or replaces clips
// with define().
//
// Articulated figures in content, in short:
//   - Spawn: Skeleton::articulate gives an object showing an articulated "figure:*" mesh
//     (MeshCatalog::defineFigure) its bones. The bones are child objects named as in the
//     figure's skeleton ("Head", "LeftUpperArm", "RightFrontFoot", ...): getBoneTransform,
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
