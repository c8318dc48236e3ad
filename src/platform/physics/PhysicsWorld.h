#pragma once
// PhysicsWorld: the engine's physics service (on Bullet, which game code never sees). Reach it
// with engine.service<PhysicsWorld>(). Each fixed step it
//   1. takes in what game code changed: new, removed and moved colliders and bodies, their
//      fields, layers, and kinematic targets;
//   2. steps the simulation by Time::fixedDeltaTime;
//   3. writes dynamic and velocity-moved kinematic bodies back to their transforms;
//   4. reports contacts: every collider pair that began, went on or stopped touching during the
//      step, in a fixed order (exits, then enters, then stays, each by the pair's collider
//      creation order), to the components of both colliders' objects and of their bodies'
//      objects (onTriggerEnter/Stay/Exit for pairs with a trigger, onCollisionEnter/Stay/Exit
//      otherwise). Each pair is reported once per fixed step.
// Who reports: a trigger pair needs a body on at least one side; a collision pair needs a
// dynamic (non-kinematic) body on at least one side. Layers whose collision is switched off,
// ignored pairs and the colliders of one body never touch.
// A collider that leaves the world (disabled, its object deactivated or destroyed, its body's
// `simulated` off) ends its pairs at once: the exits are reported right then, while the leaving
// collider can still be reached, to whichever side is still active. Objects destroyed inside a
// callback stop receiving further reports of the pass.
// Queries see colliders as of the last fixed step, plus colliders enabled since; call
// syncTransforms() first to include transform moves made since then. Layer masks select by the
// collider object's layer; the default mask leaves out the "Ignore Raycast" layer (2), which a
// query still tests when its mask names it. Unlimited rays are clipped to the world's extent.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/physics/DebugLine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/LayerNames.h"
#include "platform/physics/RaycastHit.h"

namespace drovan {

class Engine;
class Collider;
class Rigidbody;
namespace physics_detail {
class BulletWorld;
}

class PhysicsWorld final : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  /// Physics runs first among the services of a fixed step.
  int order() const override { return -100; }

  // --- settings ---
  /// Units per second squared; (0, -9.81, 0) unless changed.
  Vector3 gravity() const;
  void setGravity(Vector3 g);
  /// Whether queries report triggers when they are not told (QueryTriggerInteraction::UseGlobal).
  bool queriesHitTriggers = true;
  /// The names of the 32 layers.
  LayerNames& layers() { return layers_; }
  const LayerNames& layers() const { return layers_; }
  /// Whether colliders on layers a and b (0..31) touch; every pair does unless switched off.
  void setLayerCollision(int a, int b, bool collide);
  bool layerCollision(int a, int b) const;
  /// Keeps a pair of colliders from touching or reporting (true) or lets them again (false).
  /// Lasts while both colliders exist; a pair that was touching reports its exit after the
  /// next step.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool isCollisionIgnored(const Collider& a, const Collider& b) const;

  // --- queries (distances in units; masks as LayerMask bits) ---
  /// The nearest hit along the ray within maxDistance; `direction` need not be unit length.
  std::optional<RaycastHit> raycast(
      Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  /// Every collider the ray meets (one hit each), nearest first.
  std::vector<RaycastHit> raycastAll(
      Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  /// The nearest hit on the segment from `start` to `end`.
  std::optional<RaycastHit> linecast(
      Vector3 start, Vector3 end, uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  /// The first collider a sphere of `radius` swept along the ray touches. Colliders that
  /// already overlap the sphere at its start are not reported.
  std::optional<RaycastHit> sphereCast(
      Vector3 origin, float radius, Vector3 direction, float maxDistance = Mathf::Infinity,
      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  /// Colliders touching or inside the sphere, in creation order.
  std::vector<Collider*> overlapSphere(
      Vector3 center, float radius, uint32_t layerMask = LayerMask::kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  /// Whether any collider touches the sphere.
  bool checkSphere(Vector3 center, float radius, uint32_t layerMask = LayerMask::kAllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  /// Brings transform moves made since the last step into the world now (for queries).
  void syncTransforms();

  // --- debugging ---
  /// Appends the outline of every collider in the world (static green, dynamic white,
  /// kinematic blue, sleeping grey, triggers yellow; terrains as their bounds).
  void debugLines(std::vector<DebugLine>& out) const;
  /// Counts of what is in the world, and of collider pairs touching after the last step.
  int bodyCount() const;
  int colliderCount() const;
  int touchingPairCount() const;

  // --- engine side ---
  void fixedStep() override;
  void registerCollider(Collider& c);
  void unregisterCollider(Collider& c);
  void registerBody(Rigidbody& b);
  void unregisterBody(Rigidbody& b);
  physics_detail::BulletWorld& bullet() { return *impl_; }

 private:
  Engine& engine_;
  LayerNames layers_;
  std::unique_ptr<physics_detail::BulletWorld> impl_;
};

}  // namespace drovan
