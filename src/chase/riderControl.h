#pragma once
// riderControl: the body of a simple chaser's horse. The horse animation's root motion, scaled
// by `speed`, becomes the physics body's velocity; each physics step a ray down finds the
// ground, the body is set just above it and tilts onto its slope through the alignment node.
// Two animation events act on the object the body sits on: "freeze" (on Keld's horse) halts
// every simple chaser and pauses the game; "dead" (on a simple chaser) removes the chaser, and
// its rider figure with it. The rider figure follows the horse: it mirrors the horse's gallop,
// jumps and crashes, and is thrown clear when the horse trips.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/RaycastHit.h"

namespace drovan {

class Animator;
class RiderAlignment;
class Rigidbody;

class riderControl : public Component {
 public:
  Ref<Rigidbody> rg;
  /// Root-motion scale.
  float speed = 1.7f;
  /// Extra scale of the horizontal root motion, 0..1: its chaser's slowdown (oil).
  float speedScale = 1.0f;
  /// Layers counted as ground (bits).
  uint32_t groundLayer = 0;
  /// The alignment node's owner on the same object (found at start when not set).
  Ref<RiderAlignment> linkedAlign;
  /// Jumps move the body by the animation alone (no ground placement in "midair" states).
  bool AnimatedJump = false;
  Ref<Animator> anim;
  bool grounded = false;
  /// The last ground ray's hit.
  std::optional<RaycastHit> hit;
  /// The rider figure's animator (optional).
  Ref<Animator> RiderAnim;
  /// Horse states the rider mirrors.
  std::vector<std::string> animNameSync{"MOTION", "JUMP", "TRIP", "CRASH"};
  std::string lastAnimName;

  /// How far above the ground hit the body is set.
  static constexpr float kGroundGap = 0.02f;

  void start() override;
  void update() override;
  void onAnimatorMove() override;
  void fixedUpdate() override;
  void onAnimEvent(const AnimationEvent& evt) override;

  /// Whether the horse's current state has that name or tag (false without a controller).
  bool animName(std::string_view name) const;
  bool animTag(std::string_view tag) const;

 private:
  Quaternion targetRotation_;
};

}  // namespace drovan
