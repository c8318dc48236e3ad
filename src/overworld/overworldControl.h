#pragma once
// overworldControl: the player's horse and rider in the overworld. It turns input (a touch on
// the ground, the on-screen D-pad, or the mouse) into the animator's "speed" and "Turn"; the
// horse then moves by the animation's root motion scaled by the breed's speed. It keeps the
// horse on the walkable ground (snapping, slope lift, gravity, falls and the rescue from below
// height -30), jumps at "owJump" ledges, drives the camera's follow and look points, and reacts
// to what the horse touches: town boundaries, snow, water, oil pickups, the final mission's
// trigger, citizens it runs over and lawmen it meets. Meeting a pursuing lawman starts a chase.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "store/HorseSpeedTaker.h"

namespace drovan {

class Animator;
class Rigidbody;
class Collider;
struct Collision;
class AudioSource;
class ParticleEffect;
class SpriteRenderer;
class LineRenderer;
class overworld;
class overworldNPC;
class fauxShadow;
class GameObject;
class RectTransform;

/// The camera and speed settings of the rider.
struct RiderTracking {
  /// Offset of the camera's follow point from the horse.
  Vector3 followOffset{0.0f, 9.0f, -14.0f};
  /// Offset of the camera's look point from the horse.
  Vector3 lookOffset{0.0f, 1.5f, 0.0f};
  /// Scale of the root motion: the equipped breed's general speed x 1.4.
  float speedMultiplier = 1.0f;
  /// Played on a robbery.
  Ref<ParticleEffect> cashParticles;
  /// Configured, not used by the riding logic.
  float zoom = 0.0f;
  float runDist = 40.0f;
};

class overworldControl : public Component, public HorseSpeedTaker {
 public:
  RiderTracking rt;
  /// Layer masks of the ground and of clickable characters.
  uint32_t groundLayer = 0;
  uint32_t interactLayer = 0;
  /// The horse-and-rider animation controller and the physics body (found at creation when
  /// unset).
  Ref<Animator> anim;
  Ref<Rigidbody> rg;
  /// The two guide points created at start ("follow", "look").
  Ref<GameObject> t_follow;
  Ref<GameObject> t_look;
  /// The target marker, the guide line to it and the two marker sprites ([0] normal,
  /// [1] blocked by an edge of the walkable ground).
  Ref<SpriteRenderer> arrowSprite;
  Ref<LineRenderer> lineToArrow;
  std::string groundCheckSprites[2]{"icon:position-marker", "icon:cancel"};
  /// Colour of the guide line (grey at start).
  Color c = Color::gray();
  float arrowDelay = 3.5f;
  /// Template of the fright trigger spawned where a citizen is run over.
  std::string dangerTrigger;
  /// Template of the oil bottle thrown by the oil power.
  std::string bottle;
  /// Hoof beats; their volume follows the animator's "gallop".
  Ref<AudioSource> hooves;
  /// The horse's blob shadow (its hidden flag is the in-water flag).
  Ref<fauxShadow> shadow;
  /// Force time scale 1 every frame (set when leaving for the final mission).
  bool keepTS = false;
  /// Name of the last town whose title was shown.
  std::string lastCity;
  float slope = 0.0f;
  float grav = 0.0f;
  float gravityModifier = 1.0f;
  float jumpCooldown = 0.0f;
  float stampedeCooldown = 0.0f;
  int peopleRunOver = 0;
  /// The D-pad input of the last frame (horizontal, vertical, 0).
  Vector3 speedVec;
  float turn = 0.0f;
  bool inWater = false;
  /// Steering was active in the last frame (for tests and the HUD).
  bool steering = false;
  /// The edge of the walkable ground stops the horse where it was heading (see noteEdge).
  bool heldByEdge() const { return heldByEdge_; }
  /// Scene chosen for the chase once the departure has started ("" before).
  std::string chaseScene;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onAnimatorMove() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onCollisionEnter(const Collision& collision) override;
  void onCollisionStay(const Collision& collision) override;

  /// The breed's general speed arrives here from the horse catalogue (x 1.4).
  void takeBreedSpeed(float generalSpeed) override;

  /// Turns the horse about the vertical axis to face `pos` (height difference ignored).
  void QuickLookAt(Vector3 pos);
  /// Whether the current state of `anim` on layer 0 (or the one it fades into, for the tag)
  /// has this tag / name; false without one.
  bool animTag(std::string_view tagName) const;
  bool animName(std::string_view animName) const;
  /// The overworld is not paused, the time scale is at least 1 and the player is not leaving.
  bool whenToGallopSound() const;
  /// Leaves for the chase level of the current `loc`: fade to white, wait 1 s and 1 s of
  /// real time, load it in the background. Once only.
  void goToChase();
  /// The fixed-step ground logic with an explicit step (tests).
  void stepGround(float dt);

 private:
  void steerDpad(float dt);
  void steerTouch(float dt);
  void steerMouse(float dt);
  /// While the hub pauses or plays a cutscene: the arrow hides and the horse slows; true then.
  bool pausedSteering(float dt);
  /// The rule of both pointers: held on the ground it steers there with the arrow shown;
  /// pressed on a character or place it selects it. A point on the minimap does neither.
  void steerByPointer(Vector2 point, bool held, bool pressed, float dt);
  void steerNone(float dt);
  void speedRule(bool active, float dt, bool gallop = false);
  /// Rides toward a camera-relative direction (the D-pad's or the keys' horizontal and
  /// vertical); moving while it is longer than 0.1. `gallop` gallops whatever the dash.
  void steerByDirection(float h, float v, bool gallop, float dt);
  void turnRule(Vector3 target, bool hasTarget, float dt);
  void arrowActive(Vector3 p, float dt);
  void arrowHidden(float dt);
  bool dashTapped() const;
  void toggleDash();
  bool onMinimap(Vector2 screenPoint) const;
  void collideWith(GameObject& other, bool entering, Collider* theirs);
  /// A character's body stops touching the horse's until the two are apart (and a townsman
  /// run over is up again).
  void passThrough(Collider* theirs);
  void stepPassing();
  /// Remembers the faces of the solids the horse pressed against in this physics step.
  void noteWall(const Collision& collision);
  void runOver(overworldNPC& citizen);
  void land();
  Sequence chaseDeparture();
  Sequence finalMission();

  /// Follows the ground snap: a horse the walkable edge holds back for a few steps in a row
  /// (pointed straight at an edge or into a corner) comes to a stop instead of galloping on
  /// the spot, until it has turned away from where it was heading.
  void noteEdge(Vector3 before, Vector3 after);

  Ref<overworld> ow_;
  std::vector<Ref<Collider>> passing_;
  std::vector<Vector3> walls_;
  bool leavingForChase_ = false;
  Vector3 lastGround_;
  bool groundKnown_ = false;
  int heldSteps_ = 0;
  bool heldByEdge_ = false;
  Vector3 heldHeading_;
};

}  // namespace drovan
