#pragma once
// NavMeshAgent: moves its object over the navigation mesh towards a destination, steering round
// walls, obstacles and other agents. The service moves agents once a frame, in the frameUpdate
// phase (after the update hooks, before animation).
//
// With updatePosition on, the agent places its object (surface point + baseOffset up) each
// frame, and moving the object from outside moves the agent with it. With updatePosition off
// the agent only advances its own nextPosition and leaves the transform to its owner (root
// motion); the owner may pull nextPosition back and set velocity from the animation.
// An agent that finds no mesh within the service's placementExtents stays where it is, says so
// once in the log, and tries again each frame.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/ObjectSlots.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshPath.h"

namespace drovan {

class NavMeshService;

/// How hard an agent works to avoid other agents.
enum class NavAvoidance { None, Low, Medium, Good, High };

class NavMeshAgent : public Component {
 public:
  /// Top speed along the path, metres per second.
  float speed = 3.5f;
  /// Largest change of velocity, metres per second squared.
  float acceleration = 8.0f;
  /// Turn rate while updateRotation is on, degrees per second.
  float angularSpeed = 120.0f;
  /// The agent stops this far from its destination, metres.
  float stoppingDistance = 0.0f;
  /// Size for avoiding other agents, metres (walls keep the mesh's build radius).
  float radius = 0.5f;
  /// Height for avoiding other agents, metres.
  float height = 2.0f;
  /// Height of the object's origin above the surface point, metres.
  float baseOffset = 0.0f;
  /// Slow down on the approach so that the agent stops at the destination.
  bool autoBraking = true;
  /// Hold still (decelerating) while keeping the path.
  bool isStopped = false;
  /// The agent places its object each frame (see the header comment).
  bool updatePosition = true;
  /// The agent turns its object towards its motion at angularSpeed.
  bool updateRotation = true;
  /// Areas the agent may walk.
  NavAreaMask areaMask = NavArea::AllAreas;
  /// Quality of the avoidance of other agents (None: walks through them).
  NavAvoidance avoidance = NavAvoidance::High;

  /// Plans a path to the mesh point nearest `target`. False when the agent is not on a mesh
  /// or no mesh lies within placementExtents of `target` (both logged once).
  bool setDestination(Vector3 target);
  /// The destination on the mesh (the agent's surface position when it has none).
  Vector3 destination() const;
  /// Drops the path; the agent slows to a halt.
  void resetPath();
  /// Moves the agent at once to the mesh point nearest `position` (and its object, with
  /// updatePosition), keeping its destination. False when no mesh lies near.
  bool warp(Vector3 position);

  /// Current velocity, metres per second.
  Vector3 velocity() const;
  /// Overrides the velocity the next move starts from (root motion drives agents this way).
  void setVelocity(Vector3 v);
  /// The velocity the agent wants, along its path and round others (zero when stopped).
  Vector3 desiredVelocity() const;
  /// The agent's simulated position (surface point + baseOffset up), world space.
  Vector3 nextPosition() const;
  /// Moves the simulated position along the surface towards `p` (a long way: warps).
  void setNextPosition(Vector3 p);
  /// Distance left along the path, metres: 0 without a destination, infinity while pending.
  float remainingDistance() const;
  /// A path to the destination has been computed and is being followed.
  bool hasPath() const;
  /// A destination is set and its path is still being computed.
  bool pathPending() const;
  /// The agent stands on the mesh.
  bool isOnNavMesh() const;
  /// Whether the path reaches the destination (Partial: it ends at the nearest reachable point).
  NavMeshPathStatus pathStatus() const;

  /// Joins the navigation service (enabled and active), and leaves it.
  void onEnable() override;
  void onDisable() override;

 private:
  NavMeshService* service_ = nullptr;
  Handle handle_;
};

}  // namespace drovan
