#pragma once
// animalAI: how a hunted ground animal lives. Calm, it walks between the region's points of
// interest by its diet (a pack member follows its alpha instead); it flees from shots landing
// near it, from the hunter when it sees him ahead, and from its predators; a pack member that
// strays too far runs back to its alpha; a predator that faces the hunter within its awareness,
// or is shot at from there, charges him and kills him on contact ("ATTACK", whose "attacked"
// event starts the hunt's death sequence).
//
// Movement is root motion: the animator's "MOTION" state moves the animal and its navigation
// agent (which neither places nor turns it) only steers, by the "turn" parameter. The animator's
// contract: floats "threatened", "turn", "fear", "distTo", "idleTemp"; bools "dest" and
// "grounded"; trigger "alert"; states "MOTION", "ATTACK", "DIE FAST", "DIE SLOW", "HEADSHOT";
// tags "dead" and "rest"; events (string parameter of onAnimEvent) "attacked", "charge",
// "howl", "rest", "restM", "crash", "foot", "particlesChild".

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

namespace drovan {

class Animator;
class AnimalStats;
class Collider;
class GameObject;
class NavMeshAgent;
class Rigidbody;
class Transform;
class huntingMaster;

class animalAI : public Component {
 public:
  enum class predatorTypes : std::int32_t { bear = 0, wolf = 1, none = 2 };

  Ref<huntingMaster> hm;
  /// The animal's animations (root motion); found on the object when unset.
  Ref<Animator> anim;
  /// Kept kinematic.
  Ref<Rigidbody> rg;
  /// The ground was found under the animal this physics step.
  bool grounded = false;
  /// The root bone tilted to the ground.
  Ref<GameObject> skeleton;
  /// Ground for height snapping and for placing flight targets.
  LayerMask groundLayer{LayerMask::kDefaultRaycastLayers};
  /// Steering on the navigation mesh; found on the object when unset.
  Ref<NavMeshAgent> agent;
  /// Destination while calm.
  Vector3 target;
  /// Charging the hunter (predators only; never cleared).
  bool attackMode = false;
  Ref<AnimalStats> astats;
  /// The hunter's arms (the controller's, at start).
  Ref<GameObject> hunter;
  /// What kind of predator this animal is (none for prey).
  predatorTypes ThisPredator = predatorTypes::none;
  /// Seconds during which the hunter is not noticed again.
  float hunterScaredYou = 0.0f;
  /// The pack alpha this member follows.
  Ref<GameObject> alphaKeepPos;
  /// Seconds of regrouping left.
  float losingFamily = 0.0f;
  /// The ground below is tagged "GROUND_WATER".
  bool inWater = false;
  /// Distance to the current goal (200 while charging).
  float distanceToTarget = 0.0f;
  /// Cosine of the angle between the animal's facing and the direction to the hunter.
  float front = 0.0f;
  /// Destination while afraid; a height of 900 or more: no flight target.
  Vector3 fearTarget{5.0f, 900.0f, 5.0f};
  /// Predator animals on the map (built at start).
  std::vector<Ref<GameObject>> myPredators;
  /// Base seconds of a flight.
  float fearCooldown = 6.0f;
  /// Seconds between predator checks.
  float searchPredatorFreq = 4.0f;
  /// Seconds of flight left; the animal flees while it is positive.
  float fear = 0.0f;
  /// Awareness radius.
  float spatialAwareness = 100.0f;
  /// How far a flight goes (0: the awareness radius).
  float runDistance = 0.0f;
  /// Steering value sent to the animation, -1..1.
  float turn = 0.0f;
  /// Seconds during which no rest grunt plays.
  float restPeriod = 0.0f;
  /// Footstep sound cycle 0, 1, 2.
  int footCount = 0;
  /// This member leads its pack.
  bool ImTheAlpha = false;
  /// The last point of interest chosen.
  Vector3 lastTarget;
  /// Smoothed and wanted lean of the skeleton onto the ground's slope (a world turn from the
  /// animal's upright).
  Quaternion desiredRot = Quaternion::identity();
  Quaternion def = Quaternion::identity();
  /// Extra skeleton rotation, degrees.
  Vector3 SurfaceRotationOffset;
  /// Seconds an animal lingers at a point of interest (drawn in 6..8 at start).
  float waitTime = 7.0f;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onAnimatorMove() override;
  void lateUpdate() override;
  void onTriggerEnter(Collider& other) override;
  void onAnimEvent(const AnimationEvent& event) override;

  /// Makes the animal react to `pointMadeAwareOf`: a shot landing there (`impactFelt` false),
  /// or the hunter or a hit on itself (true). Nothing once it is dead.
  void activateSpatialAwareness(Vector3 pointMadeAwareOf, bool impactFelt);
  /// The controller's scare: aware of `zone` when it lies within spatialAwareness ×
  /// `spreadMultiplier` and the animal is alive.
  void testImpactZone(Vector3 zone, float spreadMultiplier);
  /// Flees 100 units straight away from `predator`.
  void runFromPredator(const GameObject& predator);
  /// Leaves its pack (pack members only).
  void justDied();
  /// Whether the current state of layer 0 has that tag, or that name.
  bool animTag(std::string_view tag) const;
  bool animName(std::string_view name) const;
  /// A rest state has played to its end.
  bool stillTooLong() const;
  /// A location of `locations` other than lastTarget, which it becomes. With none to choose
  /// (an empty list, or only lastTarget) the current target is kept.
  Vector3 findInterestRandom(const std::vector<Vector3>& locations);
  /// Killed: its statistics say so, or it is in a death state.
  bool dying() const { return !alive(); }
  /// This animal has started the attack that kills the hunter.
  bool killedHunter() const { return killer_; }

 private:
  huntingMaster* master();
  GameObject* hunterObject();
  void pickInterest();
  void followAlpha();
  Sequence interestWalk(bool pack);
  Sequence predatorCheck();
  Vector3 groundPoint(Vector3 flight, Vector3 from);
  void setFearTarget(Vector3 flight);
  /// The ground below within `reach` units centred on the animal (itself and other animals
  /// left out).
  bool groundRay(Vector3& point, Vector3& normal, Collider** hit, float reach = 2.0f);
  bool alive() const;
  void playOwn(const char* what);
  bool killer_ = false;
  // The goal the agent was last sent to.
  Vector3 steeredTo_{0.0f, 1e9f, 0.0f};
};

}  // namespace drovan
