#pragma once
// Settings of the navigation service: the agent size the mesh is built for, the voxel and tile
// sizes of the build, and the limits of the agent crowd. Read at the next build().

#include "platform/math/Vector3.h"

namespace drovan {

struct NavMeshSettings {
  // --- the agent the mesh is built for ---
  /// Clearance kept from walls, drops and obstacles, metres (> 0).
  float agentRadius = 0.5f;
  /// Headroom an agent needs, metres (> 0).
  float agentHeight = 2.0f;
  /// Highest step an agent walks up, metres (>= 0).
  float agentMaxClimb = 0.4f;
  /// Steepest walkable slope, degrees (0..90).
  float agentMaxSlope = 45.0f;

  // --- voxels and tiles ---
  /// Horizontal voxel size, metres; 0 picks agentRadius / 2, coarser for large worlds (at most
  /// 1600 voxels along the longer side, and at most a million voxel columns over the ground as
  /// long as a voxel stays no wider than agentRadius). Smaller is finer and slower.
  float cellSize = 0.0f;
  /// Vertical voxel size, metres; 0 picks cellSize / 2.
  float cellHeight = 0.0f;
  /// Tile side in voxels (16..512); grown automatically when a world needs too many tiles.
  int tileSize = 64;
  /// Walkable islands smaller than this are dropped, square metres.
  float minRegionArea = 1.0f;
  /// Worker threads for building tiles; 0 picks the hardware's count (at most 8), 1 builds on
  /// the calling thread. The mesh is the same either way.
  int buildThreads = 0;

  // --- queries and agents ---
  /// Half size of the box searched for the mesh under an agent, a destination, a path end or
  /// a ray start, metres.
  Vector3 placementExtents{2.0f, 4.0f, 2.0f};
  /// Agents that can be on the mesh at once; more are left off it (logged once).
  int maxAgents = 512;
  /// The largest agent radius the crowd plans neighbour searches for, metres.
  float maxAgentRadius = 2.0f;
};

}  // namespace drovan
