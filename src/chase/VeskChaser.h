#pragma once
// VeskChaser: a mounted lawman chasing Keld. Its horse is moved by root motion and steered by a
// navigation agent walking toward Keld; it drops dynamite or spikes behind itself, takes shots
// and explosions, trips and crashes on obstacles, catches Keld through its catch zone (a child
// trigger tagged "enemyTrigger"), shows a screen marker, and is wiped out once for good.
//
// A chaser whose health reaches zero is out of play at once: it drops nothing more, its
// colliders are off (it cannot catch Keld), it is no target, and it is reported wiped out
// exactly once, however many shots or blasts reach it afterwards.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "store/HorseSpeedTaker.h"

namespace drovan {

class Animator;
class controlCenter;
class fauxShadow;
class MeshRenderer;
class NavMeshAgent;
class RectTransform;
class Rigidbody;

/// Kinds of chaser drop.
enum class ObType { Dynamite = 0, Spikes = 1 };

/// One chaser variant.
struct alterableMesh {
  std::string codename;
  /// Mesh and colour of the rider figure.
  std::string altMesh = "figure:lawrider";
  Color altMat{0.3f, 0.3f, 0.34f, 1.0f};
  int healthToGive = 3;
  int lootWorth = 3;
  bool headshotInstant = true;
  /// Head and hands drawn small.
  bool shrink = false;
};

struct ChaserStats {
  int healthPoints = 3;
  /// A head shot or an explosion wipes the chaser out at once.
  bool headshotInstakill = true;
  /// Seconds between drops: x min, y max.
  Vector2 dropItemTimer{1.0f, 1.0f};
  ObType droppable = ObType::Dynamite;
  /// The rider figure's renderer.
  Ref<MeshRenderer> meshToChange;
  /// Seven variants: 0..5 ordinary lawmen, 6 the boss.
  std::vector<alterableMesh> alterMesh;
};

class VeskChaser : public Component, public HorseSpeedTaker {
 public:
  Ref<controlCenter> cc;
  /// This chaser's screen marker.
  Ref<RectTransform> enemyTarget;
  bool inSight = false;
  /// A valid sharpshooter target this frame (the aim reports it), and whether the deck's
  /// current card is the sharpshooter at all.
  bool aimReady = false;
  bool sharpshooterCurrent = false;
  Ref<Animator> anim;
  Ref<Rigidbody> rg;
  int PointsWorth = 200;
  int LootWorth = 25;
  bool grounded = false;
  Ref<Animator> RiderAnim;
  std::vector<std::string> animNameSync{"MOTION", "JUMP", "TRIP", "CRASH", "INJURED", "REARING"};
  uint32_t groundLayer = 0;
  float speedMultiplier = 1.0f;
  Ref<NavMeshAgent> agent;
  Vector3 target;
  Vector3 randomTrack;
  ChaserStats cs;
  float initSpd = 1.0f;
  float alteredSpd = 0.0f;
  /// The marker's animator (bools "close" and "shootable").
  Ref<Animator> indicatorAnim;
  bool stayShrinking = false;
  bool trackBar = false;
  float turn = 0.0f;
  float varySpeed = 0.0f;
  bool readyToDie = false;
  float forcedTurn = 1.0f;
  bool aimInterrupted = false;
  std::string lastAnimName;
  bool landRecoil = false;
  int lastHP = 0;
  float explosionCool = 0.0f;
  float opposite = 0.0f;
  /// Top speed of the agent at speed 1, units per second.
  float gallopSpeed = 15.0f;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onAnimatorMove() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onCollisionEnter(const Collision& collision) override;
  void onDestroy() override;
  /// The lawman's breed sets the base speed.
  void takeBreedSpeed(float generalSpeed) override { initSpd = generalSpeed; }

  /// Dresses it as the boss (`Valentino`) or as variant `lastID`.
  void paintJob(bool Valentino, int lastID);
  /// A bullet hit at height `shotLoc` (0 feet .. 1 head).
  void gotShot(float shotLoc);
  /// An explosion reached it.
  void Explode();
  /// Keld touched its catch zone while invincible.
  void bounceOffInvincible();
  /// More than 15 units from Keld.
  bool spawnReady() const;
  /// Out of play: body off, drop loop stopped, every collider off.
  void makeChaserSterile();
  /// Whether it has been reported wiped out.
  bool wipedOut() const { return wipedOut_; }
  /// Whether it can catch Keld (alive, in play).
  bool canCatch() const { return !readyToDie && !wipedOut_; }
  bool animName(std::string_view name) const;
  bool animTag(std::string_view tag) const;
  /// Health the boss bar measures against (the boss variant's), at least 1.
  int bossFullHealth() const;

 private:
  Sequence dropLoop();
  /// Reports the wipeout once and takes the chaser out of play.
  void wipeOut(float scoreMultiplier);
  void hitObstacle(Vector3 contact);
  void updateMarker();
  void syncRider(const std::string& state);
  Vector3 keldPosition() const;
  MeshRenderer* getComponentInChildrenFirst() const;

  SequenceHandle drops_;
  bool wipedOut_ = false;
  bool inWater_ = false;
};

}  // namespace drovan
