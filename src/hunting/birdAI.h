#pragma once
// birdAI: how a pigeon or a quail flies. The hunt's birds fly as one flock: the first live bird
// of the controller's flock registry leads, steering for a target that jumps round a circle
// every few seconds; the others follow the leader; all of them rise and sink smoothly between
// the flock's two heights, now and then putting on a burst of speed. A shot bird ("SHOT") drops
// under gravity ("FALLING"), lands on dirt or snow with its dust, in water with a splash, or
// is held where a fall with no ground beneath it ends, and is removed once no camera sees it.
// Health, points and rewards are its AnimalStats'; birds do not flee and are not scared.
//
// The animator's contract: floats "turn" and "speed", bool "grounded"; states "SHOT" and
// "FALLING". Each bird carries a child tagged "birdFinder" by which the registry finds it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

namespace drovan {

class Animator;
class AnimalStats;
class Collider;
class MeshRenderer;
class ParticleEffect;
class Rigidbody;
class huntingMaster;
struct Collision;

class birdAI : public Component {
 public:
  /// Flight animations (root motion); found on the object when unset.
  Ref<Animator> anim;
  /// Leads the flock (set by the controller's registry).
  bool ImTheLeader = false;
  Ref<Rigidbody> rg;
  Ref<huntingMaster> hm;
  /// Ground for the landing test.
  LayerMask groundLayer{LayerMask::kDefaultRaycastLayers};
  /// Smoothed height oscillator, -1..1.
  float heightMeter = 0.0f;
  /// The oscillator's frequency, drawn in 0.1..1.
  float heightFreq = 0.5f;
  /// Copied from its statistics each frame.
  bool dead = false;
  /// Extra speed asked for; counts down.
  float speedUp = 0.0f;
  Ref<AnimalStats> astats;
  /// The feather burst.
  Ref<ParticleEffect> feathers;
  /// The bird's mesh renderer.
  Ref<MeshRenderer> currentRenderer;
  /// The mesh shown once the bird has been hit near the hunter's height.
  std::string fallenBirdMesh;
  /// Landed: removed once no camera sees it.
  bool donzo = false;
  /// Steering value, -1..1.
  float turn = 0.0f;
  /// The flight rhythm's last draw, 0..9.
  int deviate = 0;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onAnimatorMove() override;
  void onCollisionEnter(const Collision& collision) override;
  void onTriggerEnter(Collider& other) override;

  /// Bursts the feathers.
  void featherImpact();
  /// A bird within 90 units of the hunter's height takes its fallen mesh.
  void possiblyChange();
  /// How far a fall with no ground beneath it goes.
  static constexpr float kFloor = -230.0f;

 private:
  huntingMaster* master();
  Sequence flightRhythm();
  /// Ends the fall at `at` (1 unit above the ground touched): kinematic, grounded, the effect
  /// of `slot` (3 dirt, 4 snow; none below 0), the feathers.
  void land(Vector3 at, int slot);
  bool falling() const;
};

}  // namespace drovan
