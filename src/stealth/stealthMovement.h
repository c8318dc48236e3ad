#pragma once
// stealthMovement: Keld on foot in a stealth mission. The D-pad (or the arrow keys) moves him
// relative to the camera; the animation makes the steps (root motion) and his physics body
// carries them, so walls stop him. He toggles crouching and running, turns on the spot with the
// turn slider, hides in cover while crouching, peeks round marked corners with a camera of its
// own, and starts a takedown inside a lawman's zone, the style chosen by where he stands.
// Reaching the exit wins the mission.
//
// Keyboard on a desktop, besides the arrows: C crouch, Left Shift run, E peek, F (or the right
// mouse button) takedown. While he is hidden for a takedown, caught, or the mission is won, his
// movement input is suspended.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "stealth/stealthCutscenes.h"

namespace drovan {

class Animator;
class Rigidbody;
class RectTransform;
class peekAroundCut;
class peekSpot;
class stealthCC;
class stealthLAF;

class stealthMovement : public Component {
 public:
  /// Keld's animations (root motion).
  Ref<Animator> anim;
  /// Running toggled on.
  bool dashing = false;
  /// Crouching toggled on.
  bool crouch = false;
  /// Peeking round a corner.
  bool aiming = false;
  /// The turn slider.
  Ref<stealthLAF> SLAF;
  Ref<Rigidbody> rg;
  Ref<stealthCC> scc;
  /// Movement input of the last physics step.
  Vector2 speedVec;
  /// Peek cooldown: 5 after a peek starts or ends, -0.25 a frame.
  float peekCool = 0.0f;
  /// 4 inside a peek spot, else falls to 0.25; the peek button's alpha follows it.
  float peekReady = 0.25f;
  /// The peek rig while peeking.
  Ref<peekAroundCut> peekID;
  /// Takedown button visibility: 1 inside a takedown zone, falls to 0.3.
  float tkdownAlpha = 0.3f;
  /// Alternates the two takedowns from behind.
  bool pingBack = false;
  /// Cover timer: hidden from sight while above 0.
  float foundCover = 0.0f;
  /// The last snow-stairs ray hit.
  RaycastHit testStairs;
  /// Set while his figure is hidden for a takedown (by the takedown): no movement input, no
  /// other takedown.
  bool hidden = false;

  /// Root-motion stride scale and the forward share behind a lawman that makes a takedown
  /// from behind (about 33 degrees either side of straight behind).
  static constexpr float kStride = 1.2f;
  static constexpr float kBehindForward = -0.84f;
  static constexpr int kBehindPoints = 500;
  static constexpr int kSidePoints = 250;

  void awake() override;
  void fixedUpdate() override;
  void update() override;
  void onAnimatorMove() override;
  void onAnimatorIK(int layer) override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onCollisionEnter(const Collision& collision) override;
  void onCollisionExit(const Collision& collision) override;

  /// Turns him at once to face `pos` across the ground (a zero direction keeps his facing).
  void QuickLookAt(Vector3 pos);
  /// A takedown was asked for this frame: the takedown button (phones), the right mouse button
  /// or F.
  bool takeDownInEffect() const;
  /// Ends a peek: the camera goes back, he backs up; `destroyRig` removes the rig at once (a
  /// capture).
  void endPeek(bool destroyRig);
  /// The takedown style for Keld at `keldPos` against a lawman placed at `law`, and the points
  /// it earns; flips pingBack for a takedown from behind.
  stealthCutscenes::stealthStyle chooseStyle(const Transform& law, Vector3 keldPos, int& points);

 private:
  bool movementSuspended() const;
  void startPeek(GameObject& spot);
  void startTakedown(GameObject& lawman);
  Vector2 readInput() const;
  void showToggle(const Ref<RectTransform>& button, bool on) const;

  bool peekTap_ = false;
  bool takedownTap_ = false;
  int stepsSinceTap_ = 0;
};

}  // namespace drovan
