#pragma once
// MeshCollider: triangles from a CollisionMesh. A non-convex mesh suits static ground, walls
// and kinematic bodies; a dynamic body always uses the mesh's convex hull (a warning is logged
// when `convex` is off on one). Without a mesh the collider touches nothing.

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"

namespace drovan {

class MeshCollider : public Collider {
 public:
  std::shared_ptr<const CollisionMesh> sharedMesh;
  /// Use the convex hull of the vertices (solid inside) instead of the triangles.
  bool convex = false;

  Bounds bounds() const override;
  ColliderShape shape() const override;
};

}  // namespace drovan
