#pragma once
// chaserControl: a simple chaser. A navigation agent plans its way toward Keld and the horse
// steers along it through the rider's "turn" parameter, galloping by root motion (riderControl
// on the same object). It drops dynamite or spikes behind itself while it lags more than 7 units
// behind, slows in oil and recovers, follows a decoy ("illusion"), and trips or crashes out of
// play on obstacles and walls. It never reports a wipeout to the level: once out of play its
// horse trips, and the trip's "dead" event removes it.

#include <string_view>

#include "chase/VeskChaser.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

class AudioSource;
class controlCenter;
class Image;
class NavMeshAgent;
class riderControl;

/// What a simple chaser drops and how often.
struct SpawnProperties {
  ObType spawnObstacle = ObType::Dynamite;
  /// Seconds between drops: x min, y max.
  Vector2 spawnTime{3.0f, 6.0f};
};

class chaserControl : public Component {
 public:
  /// Where the agent heads.
  Vector3 target;
  /// Agent acceleration, units per second squared.
  float updateSpeed = 40.0f;
  Ref<riderControl> rider;
  Ref<NavMeshAgent> agent;
  Ref<controlCenter> cc;
  int PointsWorth = 200;
  int LootWorth = 25;
  /// Its screen marker (optional).
  Ref<Image> enemyBlit;
  SpawnProperties spawnObstacles;
  float turn = 0.0f;
  /// The rider's speed at creation.
  float tempSpeed = 0.0f;
  Ref<AudioSource> aSource;
  /// 1 normal, 0.2 after oil; recovers by 0.05 a second.
  float speedMul = 1.0f;
  /// Seconds since it lost both its agent and its collider.
  float ensureDeath = 0.0f;
  /// Seconds left of following a decoy instead of Keld.
  float illusionTime = 0.0f;

  /// Most harmful objects in the level at which it still drops.
  static constexpr int kMostHarmful = 4;
  /// It drops only while farther than this from Keld.
  static constexpr float kDropDistance = 7.0f;

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onCollisionEnter(const Collision& collision) override;
  void onCollisionStay(const Collision& collision) override;

  /// A decoy draws it off for 3 s.
  void goSomewhere();
  /// An explosion reached it: it trips out of play (worth 150 more points).
  void Explode();
  /// Whether it has been taken out of play.
  bool outOfPlay() const { return outOfPlay_; }

 private:
  Sequence dropLoop();
  void takeOutOfPlay();
  void crash(Vector3 contact, GameObject* other);
  void obstacleContact(GameObject& other, Vector3 contact);
  void groundContact(const Collision& collision);
  bool chaseOver() const;
  bool riderGrounded() const;
  void play(std::string_view state);
  Vector3 keldPosition() const;

  SequenceHandle drops_;
  bool outOfPlay_ = false;
  bool tripped_ = false;
};

}  // namespace drovan
