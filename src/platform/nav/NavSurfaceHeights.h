#pragma once
// Internal to platform/nav: the walkable input triangles on a coarse grid, to report heights
// of the true geometry. Recast's voxels put mesh heights up to a voxel or two off the real
// surface (a flat floor comes out one voxel high); query results and agents' positions are
// moved back onto the triangle they stand on.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshGeometry.h"

namespace drovan {

class NavSurfaceHeights {
 public:
  struct Sample {
    float height = 0.0f;
    /// Up-facing unit normal of the triangle.
    Vector3 normal = Vector3::up();
  };

  /// Indexes the walkable triangles of `soup`, keeping their corners (drops what it held
  /// before).
  void index(const NavTriangleSoup& soup, const std::vector<uint8_t>& walkable);
  void clear();
  /// The walkable surface under (p.x, p.z) whose height is nearest p.y, if one lies within
  /// `tolerance` metres of it.
  std::optional<Sample> sample(Vector3 p, float tolerance) const;
  /// `p` moved onto that surface (unchanged when none is near).
  Vector3 correct(Vector3 p, float tolerance) const {
    if (auto s = sample(p, tolerance)) p.y = s->height;
    return p;
  }

 private:
  /// The corners of each indexed triangle, three by three, in the soup's order.
  std::vector<Vector3> corners_;
  float originX_ = 0.0f, originZ_ = 0.0f, cell_ = 1.0f;
  int cellsX_ = 0, cellsZ_ = 0;
  /// Triangles of cell c (their places in corners_ / 3): tris_[start_[c] .. start_[c + 1]).
  std::vector<uint32_t> start_;
  std::vector<uint32_t> tris_;
};

}  // namespace drovan
