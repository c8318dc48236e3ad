#pragma once
// CollisionMesh: triangles for a MeshCollider, in the collider's own space (before the object's
// scale). A triangle's front face is the side cross(b - a, c - a) points to; rays hit only
// front faces of a non-convex mesh. Share one mesh between colliders with a shared_ptr; to
// change a collider's mesh, assign a new one (a mesh in use is never edited in place).

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace drovan {

struct CollisionMesh {
  std::vector<Vector3> vertices;
  /// Three vertex indices per triangle; triangles naming a missing vertex are skipped.
  std::vector<uint32_t> indices;

  size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace drovan
