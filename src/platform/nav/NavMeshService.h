#pragma once
// NavMeshService: the navigation mesh of the loaded scene and the agents that walk it.
//
// Geometry: NavMeshSource components (and shapes registered here directly) give triangles with
// an area type (NavArea.h); NavMeshObstacle components (and boxes registered here) carve holes.
// Shapes and boxes registered here belong to the loaded scene and go when it unloads.
// A build from exactly the geometry, obstacles and build settings of one of the last few builds
// (a scene loaded again) copies that build's tiles instead of building them anew.
// The mesh is built when a scene has loaded (sceneLoaded), on build(), and, while
// settings.rebuildWhenChanged holds, by the first query or frame after the geometry changed.
// Geometry is read when the mesh is built: a moved source or obstacle counts from the next build.
//
// Agents (NavMeshAgent) move in the frameUpdate phase, after the update hooks and the frame's
// sequences and before animation: an agent's fields set in update take effect the same frame,
// and root motion written in the animation step (velocity, nextPosition) steers the next frame.
//
// Every query takes an area mask (bit i = area i) and reaches the mesh only through our own
// types; Recast and Detour stay inside this folder's sources.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/ObjectSlots.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavDebugLine.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshSettings.h"

namespace drovan {

class Engine;
class NavMeshAgent;
class NavMeshSource;
class NavMeshObstacle;
struct NavAgentRecord;

/// Names geometry or an obstacle registered with the service; stale once removed.
struct NavSourceId {
  Handle handle;
  /// False for a default-made id (one that never named anything).
  bool valid() const { return handle.generation != 0; }
};

/// Figures of the last build.
struct NavMeshStats {
  /// Tiles holding polygons, and their polygons.
  int tiles = 0;
  int polygons = 0;
  /// Input triangles, all sources.
  int triangles = 0;
  /// Wall-clock time of the build, milliseconds.
  double buildMilliseconds = 0.0;
  /// Builds since the service was created.
  int builds = 0;
  /// The last build found an earlier one from exactly the same geometry, obstacles and build
  /// settings, and copied its tiles instead of building them again.
  bool reused = false;
};

class NavMeshService : public EngineService {
 public:
  /// Made by Engine::service<NavMeshService>(); the mesh is built on first need.
  explicit NavMeshService(Engine& engine);
  ~NavMeshService() override;
  NavMeshService(const NavMeshService&) = delete;
  NavMeshService& operator=(const NavMeshService&) = delete;

  /// Build and crowd settings; changes count from the next build(). They belong to the scene:
  /// a scene change puts them back to the defaults before the next scene is built, so a scene
  /// builder sets what its mesh needs.
  NavMeshSettings settings;
  /// When true, a query or frame that finds the geometry changed since the last build
  /// rebuilds first. When false only scene loads and build() build.
  bool rebuildWhenChanged = true;

  // --- geometry ---
  /// Registers shapes given in world space, all of one area type (0..31).
  NavSourceId addGeometry(std::vector<NavMeshShape> shapes, int area = NavArea::Walkable);
  /// Registers a carving box: world centre, full size, rotation.
  NavSourceId addObstacle(Vector3 center, Vector3 size,
                          Quaternion rotation = Quaternion::identity());
  /// Removes registered geometry or an obstacle; false for an unknown or stale id.
  bool remove(NavSourceId id);
  /// Marks the geometry changed (the next build or query uses it again).
  void markChanged() { dirty_ = true; }
  /// True when the geometry changed since the last build.
  bool needsBuild() const { return dirty_; }
  /// Builds the mesh now from every enabled source and obstacle; agents are placed again.
  void build();
  /// True once a mesh with at least one polygon exists.
  bool hasMesh() const;
  const NavMeshStats& stats() const { return stats_; }

  // --- queries (each may build first, see rebuildWhenChanged) ---
  /// The nearest point of the mesh within `maxDistance` metres (straight line) of `point` on a
  /// polygon whose area is in `areaMask`; nothing when none lies that close.
  std::optional<NavMeshHit> samplePosition(Vector3 point, float maxDistance,
                                           NavAreaMask areaMask = NavArea::AllAreas);
  /// Traces the ground from `from` (placed on the mesh) towards `to`, along the surface, and
  /// reports the first edge met (see NavMeshRayResult).
  NavMeshRayResult raycast(Vector3 from, Vector3 to, NavAreaMask areaMask = NavArea::AllAreas);
  /// The shortest path from `from` to `to` over polygons in `areaMask`; both ends must lie
  /// within settings.placementExtents of the mesh.
  NavMeshPath calculatePath(Vector3 from, Vector3 to, NavAreaMask areaMask = NavArea::AllAreas);
  /// The nearest mesh edge (wall or drop) to `point`, searched up to `maxDistance` metres
  /// across the mesh; nothing when `point` is off the mesh or no edge lies that close.
  std::optional<NavMeshHit> findClosestEdge(Vector3 point, NavAreaMask areaMask = NavArea::AllAreas,
                                            float maxDistance = 100.0f);
  /// Cost multiplier of walking an area (>= 1; 1 by default), for paths and agents.
  void setAreaCost(int area, float cost);
  float areaCost(int area) const;

  /// Appends the mesh's polygon edges: outer edges bright, inner edges faint, tinted by area.
  void debugLines(std::vector<NavDebugLine>& out) const;

  /// Agents registered (enabled ones), and those of them on the mesh.
  int agentCount() const;
  int agentsOnMesh() const;

  // --- engine side ---
  /// Builds if needed, then moves every agent by the frame's game time (none at time scale 0).
  void frameUpdate() override;
  /// Drops the mesh of the scene going away (agents leave it until the next build).
  void sceneUnloading() override;
  /// Builds the new scene's mesh.
  void sceneLoaded() override;

 private:
  friend class NavMeshAgent;
  friend class NavMeshSource;
  friend class NavMeshObstacle;
  struct Impl;

  void addSource(NavMeshSource& s);
  void removeSource(NavMeshSource& s);
  void addObstacle(NavMeshObstacle& o);
  void removeObstacle(NavMeshObstacle& o);
  /// Builds when the geometry changed and rebuildWhenChanged is on.
  void ensureBuilt();

  // Agent side, called by NavMeshAgent with the handle it was given.
  Handle registerAgent(NavMeshAgent& agent);
  void unregisterAgent(Handle h);
  bool agentSetDestination(Handle h, Vector3 target);
  Vector3 agentDestination(Handle h) const;
  void agentResetPath(Handle h);
  bool agentWarp(Handle h, Vector3 position);
  Vector3 agentVelocity(Handle h) const;
  void agentSetVelocity(Handle h, Vector3 v);
  Vector3 agentDesiredVelocity(Handle h) const;
  Vector3 agentNextPosition(Handle h) const;
  void agentSetNextPosition(Handle h, Vector3 p);
  float agentRemainingDistance(Handle h) const;
  bool agentHasPath(Handle h) const;
  bool agentPathPending(Handle h) const;
  /// Places the agent first when it is off the mesh.
  bool agentOnNavMesh(Handle h);
  NavMeshPathStatus agentPathStatus(Handle h) const;

  // Agent records and the crowd.
  void placeAgentsAfterBuild();
  void dropAgentsFromCrowd();
  /// Places an off-mesh agent where it stands (or stood); true when it is on the mesh.
  bool tryPlace(NavAgentRecord& r);
  /// Puts the agent on the mesh point nearest `surface`; false (the agent untouched) when none.
  bool placeAt(NavAgentRecord& r, Vector3 surface);
  void removeFromCrowd(NavAgentRecord& r);
  /// Moves a placed agent to a surface point: slides when near, else places it afresh.
  void moveAgent(NavAgentRecord& r, Vector3 surface);
  bool requestTarget(NavAgentRecord& r);
  void writeTransform(NavAgentRecord& r);
  void applyParams(NavAgentRecord& r);
  int filterIndexFor(uint32_t mask);
  /// Path length left from the agent to its path's end, over at most `maxCorners` corners.
  float pathLeft(const NavAgentRecord& r, int maxCorners) const;

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  std::vector<NavMeshSource*> sources_;
  std::vector<NavMeshObstacle*> obstacles_;
  NavMeshStats stats_;
  bool dirty_ = true;
};

}  // namespace drovan
