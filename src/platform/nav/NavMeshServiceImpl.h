#pragma once
// Internal to platform/nav: the Detour state behind NavMeshService (mesh, query, crowd) and the
// service's records of registered geometry and agents. Included only by this folder's sources.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/core/ObjectSlots.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavBuildCache.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavSurfaceHeights.h"

namespace drovan {

inline void toDt(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline Vector3 fromDt(const float* p) {
  return {p[0], p[1], p[2]};
}

struct NavQueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct NavCrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

/// The service's view of one registered agent.
struct NavAgentRecord {
  NavMeshAgent* agent = nullptr;
  Handle handle;
  /// Index in the crowd, or -1 while off the mesh.
  int crowd = -1;
  bool loggedOffMesh = false;
  bool loggedDestination = false;
  bool hasDestination = false;
  /// The point last asked for, and where it lies on the mesh.
  Vector3 requested;
  Vector3 target;
  /// The transform position the agent last wrote (updatePosition), to spot outside moves.
  Vector3 lastWritten;
  /// The last surface position while on the mesh, to place the agent again after a rebuild.
  Vector3 lastSurface;
  bool everPlaced = false;
  bool prevUpdatePosition = true;
};

struct NavMeshService::Impl {
  NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
  std::unique_ptr<dtCrowd, NavCrowdDeleter> crowd;
  std::array<uint16_t, 32> areaFlags{};
  std::array<float, 32> areaCosts{};
  /// The true walkable surface, and how far from it mesh heights may stray.
  NavSurfaceHeights heights;
  float heightTolerance = 0.3f;
  /// Area mask of each crowd filter in use (index 0 takes every area).
  std::vector<uint32_t> crowdMasks;
  bool loggedFilterOverflow = false;
  bool loggedCrowdFull = false;
  /// The last few builds, for a scene that hands over the same geometry again.
  NavBuildCache cache;

  struct Geometry {
    Handle handle;
    std::vector<NavMeshShape> shapes;
    int area = NavArea::Walkable;
  };
  struct Box {
    Handle handle;
    Vector3 center;
    Vector3 size;
    Quaternion rotation;
  };
  ObjectSlots sourceSlots;
  std::vector<Geometry> geometry;
  std::vector<Box> boxes;

  ObjectSlots agentSlots;
  /// By handle index; a record is live while agentSlots holds its handle.
  std::vector<NavAgentRecord> agents;

  /// Scratch space for rays and paths (polygons visited) and path corners.
  std::vector<dtPolyRef> polyPath = std::vector<dtPolyRef>(4096);
  std::vector<float> cornerVerts = std::vector<float>(256 * 3);
  std::vector<unsigned char> cornerFlags = std::vector<unsigned char>(256);
  std::vector<dtPolyRef> cornerPolys = std::vector<dtPolyRef>(256);

  Impl() { areaCosts.fill(1.0f); }

  /// Polygon flags standing for the areas of `mask`.
  uint16_t flagsFor(uint32_t mask) const {
    uint16_t f = 0;
    for (int a = 0; a < NavArea::Count; ++a)
      if (mask & NavArea::mask(a).bits())
        f = static_cast<uint16_t>(f | areaFlags[static_cast<size_t>(a)]);
    return f;
  }
  void configure(dtQueryFilter& filter, uint32_t mask) const {
    filter.setIncludeFlags(flagsFor(mask));
    filter.setExcludeFlags(0);
    for (int a = 0; a < NavArea::Count; ++a)
      filter.setAreaCost(a + 1, areaCosts[static_cast<size_t>(a)]);
  }
  dtQueryFilter filterFor(uint32_t mask) const {
    dtQueryFilter f;
    configure(f, mask);
    return f;
  }

  NavAgentRecord* record(Handle h) {
    return agentSlots.alive(h) && h.index < agents.size() ? &agents[h.index] : nullptr;
  }
  const NavAgentRecord* record(Handle h) const {
    return agentSlots.alive(h) && h.index < agents.size() ? &agents[h.index] : nullptr;
  }
  /// A mesh point moved onto the true surface.
  Vector3 onSurface(Vector3 p) const { return heights.correct(p, heightTolerance); }

  /// The crowd agent of a record placed on the mesh, else nullptr.
  dtCrowdAgent* crowdAgent(const NavAgentRecord& r) const {
    if (r.crowd < 0 || !crowd) return nullptr;
    dtCrowdAgent* ag = crowd->getEditableAgent(r.crowd);
    return ag && ag->active ? ag : nullptr;
  }
};

}  // namespace drovan
