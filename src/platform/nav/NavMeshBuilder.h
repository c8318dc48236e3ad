#pragma once
// Internal to platform/nav: turns world-space navigation geometry into a tiled Detour mesh with
// Recast. Game code never includes this header.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavSurfaceHeights.h"

class dtNavMesh;

namespace drovan {

/// Everything a build reads: triangles with their area types, and carving boxes.
struct NavBuildInput {
  NavTriangleSoup soup;
  /// Area type (0..31) of each triangle of `soup`.
  std::vector<uint8_t> triangleAreas;
  struct Obstacle {
    /// Convex outline on the ground plane (x, z used), any winding.
    std::vector<Vector3> outline;
    float minY = 0.0f;
    float maxY = 0.0f;
  };
  std::vector<Obstacle> obstacles;
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavBuildResult {
  /// Never null after buildNavMesh (an empty mesh when nothing was walkable or the build failed).
  NavMeshPtr mesh;
  /// Polygon flag bit of each area type (0 for areas absent from the mesh).
  std::array<uint16_t, 32> areaFlags{};
  int tiles = 0;
  int polygons = 0;
  /// Which input triangles are walkable ground (1) and which only block (0).
  std::vector<uint8_t> walkableTriangles;
  /// The walkable input triangles, indexed for heights.
  NavSurfaceHeights heights;
  /// Voxel sizes and tile side actually used.
  float cellSize = 0.0f;
  float cellHeight = 0.0f;
  int tileSize = 0;
  /// Problems met (empty when none); the mesh may still hold what could be built.
  std::vector<std::string> warnings;
};

/// Builds the mesh, on settings.buildThreads threads; the input's walkable triangles end up in
/// the result's heights. Reads nothing but its arguments.
NavBuildResult buildNavMesh(NavBuildInput input, const NavMeshSettings& settings);

}  // namespace drovan
