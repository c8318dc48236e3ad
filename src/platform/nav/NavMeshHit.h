#pragma once
// Results of the navigation mesh's point and ray queries.

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/nav/NavArea.h"

namespace drovan {

/// A point found on the navigation mesh (nearest point, nearest edge).
struct NavMeshHit {
  /// The point on the mesh surface, world space.
  Vector3 position;
  /// Straight-line distance from the query point to `position`, metres.
  float distance = 0.0f;
  /// Up-facing normal of the polygon there (samplePosition), or the horizontal normal of the
  /// edge pointing into the mesh (findClosestEdge).
  Vector3 normal = Vector3::up();
  /// Area type of the polygon (0..31).
  int area = 0;
  /// NavArea::mask(area).
  NavAreaMask mask = NavArea::WalkableMask;
};

/// The outcome of a ray traced along the surface of the mesh.
struct NavMeshRayResult {
  /// True when the ray met an edge of the mesh (a wall, a drop, or a polygon outside the area
  /// mask) before reaching its end; also true when the start is on no mesh.
  bool hit = false;
  /// Where the ray stopped: the edge point on a hit, else the end point placed on the surface.
  Vector3 position;
  /// Distance from the start (placed on the surface) to `position`, metres.
  float distance = 0.0f;
  /// Horizontal normal of the edge met, pointing back into the mesh; zero without a hit.
  Vector3 normal;
  /// False when no polygon lay under the start point (then hit is true and position = from).
  bool startOnMesh = true;
};

}  // namespace drovan
