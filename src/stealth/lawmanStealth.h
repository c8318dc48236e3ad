#pragma once
// lawmanStealth: one of a sheriff's men in a stealth mission. He walks between random points of
// his own patrol, stops a few seconds at each, and every frame looks for Keld: a wide cone in
// front of him, a distance limit, a wall test and a cover test, in that order, with the verdict
// kept as a short text. Seeing Keld catches him (the mission controller runs the capture). A
// takedown knocks him out into a lying pose, after which he sees nothing. The animation moves
// him (root motion) and a navigation agent steers.
//
// He looks for no one while the mission is paused, won or already ended by a capture. A patrol
// without points stands guard where he started; a patrol point counts as reached when he is
// within 1 unit of it across the ground (the height left out, so slopes and stairs count) or at
// the end of his path to it. He looks only once the scene has taken a physics step, when Keld's
// cover is known.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace drovan {

class Animator;
class NavMeshAgent;
class Rigidbody;
class stealthCC;

class lawmanStealth : public Component {
 public:
  Ref<Animator> anim;
  /// Made kinematic when knocked out.
  Ref<Rigidbody> rg;
  Ref<stealthCC> scc;
  Ref<NavMeshAgent> agent;
  /// Patrol points, as offsets from startPos.
  std::vector<Vector3> waypoints;
  /// He has reached `target`.
  bool metMark = false;
  Vector3 target;
  /// His position at creation, after snapping to the navigation mesh.
  Vector3 startPos;
  bool ko = false;
  /// The last wall test's hit, when there was one.
  RaycastHit lookHit;
  /// Sight distance, units.
  float lookDist = 10.0f;
  /// Layers that block his sight.
  uint32_t wallLayer = 0;
  /// Verdict of the last sight test.
  std::string relativeLoc;

  /// Sight verdicts.
  static constexpr const char* kBehind = "behind";
  static constexpr const char* kTooFar = "in front, but too far";
  static constexpr const char* kWall = "in front, but wall";
  static constexpr const char* kCovered = "in front, but covered";
  static constexpr const char* kSeen = "IN FRONT, SEE YOU";
  /// Forward share of the direction to Keld at or below which he lies outside the cone.
  static constexpr float kConeForward = 0.2f;

  void awake() override;
  void fixedUpdate() override;
  void update() override;
  void onAnimatorMove() override;

  /// Starts the patrol (the mission controller does, at its start).
  void startPatrol();
  /// The sight test; stores its verdict in relativeLoc.
  bool ICANSEEYOU();
  /// Turns him at once to face `pos` across the ground (a zero direction keeps his facing).
  void QuickLookAt(Vector3 pos);
  /// Knocked out: "DED" with "deathPose" = `deathpose`, no agent, no collider, sees nothing.
  void STEALTHED(int deathpose);
  /// A takedown of him has begun: from now on he neither walks nor looks.
  void holdForTakedown();
  bool heldForTakedown() const { return held_; }

 private:
  Sequence pacer();
  void pickTarget();
  bool arrived() const;
  GameObject* keld() const;
  bool patrolling_ = false;
  bool held_ = false;
  bool steppedPhysics_ = false;
};

}  // namespace drovan
