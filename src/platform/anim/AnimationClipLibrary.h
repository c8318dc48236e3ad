#pragma once
// AnimationClipLibrary: the run's animation clips by rig and name. A state names a clip
// ("gallop"), and an animator on a figure plays that clip of the figure's rig ("horse"), so
// one controller can drive different figures. Created with the built-in clips (BuiltinClips.h);
// content adds or replaces clips with define().
//
// Built-in rigs and clips (names as stored; states may name them in capitals):
//   horse:  idle, walk, gallop (motion), jump, stun, rob, bribe, hide, dash
//   rider:  idle, walk, gallop (motion, ride), jump, stun, rob, bribe, hide, dash, shoot (fire,
//           aim), fall off
//   person: idle, walk, run, flee, stun, run over, think (thinking), deal, snitch, crouch,
//           peek, alert, hands up, knocked out (ded), lie (lie 0), lie 1, lie 2, lie 3
//   beast:  idle, graze, walk, run (motion), charge, attack, hit, die
//   bird:   idle, fly, fall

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
