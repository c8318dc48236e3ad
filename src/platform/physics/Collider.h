#pragma once
// Collider: the base of every collider component. A collider on an object with a Rigidbody, or
// below one in the hierarchy, moves with the nearest such body (its colliders form one compound
// body); a collider without a body is static (it may still be moved by game code). A trigger
// collider never pushes anything: it reports onTriggerEnter/Stay/Exit instead. Colliders take
// the object's world scale. Shape fields are read at each fixed step: changes made between two
// steps apply at the next one.

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace drovan {

class Rigidbody;
class PhysicsWorld;
struct CollisionMesh;
struct TerrainData;
namespace physics_detail {
struct ColliderRec;
class BulletWorld;
}  // namespace physics_detail

enum class ColliderShapeKind { Box, Sphere, Capsule, Mesh, Terrain };

/// A collider's shape in its own space, before the object's scale.
struct ColliderShape {
  ColliderShapeKind kind = ColliderShapeKind::Box;
  Vector3 center;
  /// Box: full size along each axis.
  Vector3 size;
  /// Sphere and capsule radius; capsule end-to-end height.
  float radius = 0.0f;
  float height = 0.0f;
  /// Capsule axis: 0 x, 1 y, 2 z.
  int direction = 1;
  const CollisionMesh* mesh = nullptr;
  /// Mesh: use the convex hull of its vertices.
  bool convex = false;
  const TerrainData* terrain = nullptr;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  /// Reports trigger contacts and pushes nothing.
  bool isTrigger = false;

  ~Collider() override;
  void onEnable() override;
  void onDisable() override;

  /// The body this collider moves with, or null for a static collider (or one not in the world).
  Rigidbody* attachedRigidbody() const;
  /// World-space axis-aligned box around the collider's shape at its transform.
  virtual Bounds bounds() const = 0;
  /// The point of bounds() nearest to `point` (the point itself when inside).
  Vector3 closestPointOnBounds(Vector3 point) const { return bounds().closestPoint(point); }
  /// The point of the collider's shape nearest to `point` (the point itself when inside).
  /// Exact for boxes, spheres and capsules; meshes and terrains use their bounds.
  virtual Vector3 closestPoint(Vector3 point) const { return closestPointOnBounds(point); }
  /// A ray against this collider alone (ignores layers and the trigger flag); needs the
  /// collider to be in the world.
  std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance) const;
  /// The shape as it would be built now.
  virtual ColliderShape shape() const = 0;
  /// True while the collider takes part in the physics world (enabled, active, with a usable
  /// shape, and its body simulated).
  bool inWorld() const;

 protected:
  /// World position of a point of the collider's own space (scale applied).
  Vector3 toWorld(Vector3 local) const;
  /// World scale with every component made positive and at least a tiny epsilon.
  Vector3 absScale() const;

 private:
  friend class physics_detail::BulletWorld;
  physics_detail::ColliderRec* rec_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  uint32_t physicsId_ = 0;
};

}  // namespace drovan
