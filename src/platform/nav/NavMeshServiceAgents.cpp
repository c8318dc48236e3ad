// NavMeshService: the agents' side (placement, destinations, the per-frame crowd step).

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavMeshServiceImpl.h"

namespace drovan {
namespace {

// Ties each registered agent component to an agent of Detour's crowd through a record kept in a
// slot; the record's crowd index is -1 while the agent is off the mesh. Each frame rebuilds the
// mesh if needed, places agents that have no crowd entry, takes in objects moved from outside,
// pushes the component's fields into the crowd, steps it once, and then copies positions and
// headings back to the objects. The calls made between frames work on the same records, so a
// destination outlives a rebuild and is requested again when the agent is placed. Crowd positions
// lie on the ground, while object positions are baseOffset higher, so code crossing between the
// two adds or subtracts that offset.
bool finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

dtCrowdAgentParams makeParams(const NavMeshAgent& a, int filter) {
  dtCrowdAgentParams p{};
  p.radius = std::max(0.01f, a.radius);
  p.height = std::max(0.01f, a.height);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = std::max(0.0f, a.speed);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 0.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (a.avoidance != NavAvoidance::None) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // None takes the first enum value and has no avoidance preset, so the remaining values shift
    // down by one to index the crowd's presets from 0.
    p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.avoidance) - 1);
  }
  p.queryFilterType = static_cast<unsigned char>(filter);
  p.userData = nullptr;
  return p;
}

// True while the crowd has taken a target but has no path for it yet. None, failed, valid and
// velocity targets all count as not pending.
bool pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

std::string describe(Vector3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  return buf;
}

}  // namespace

// --- records ---

Handle NavMeshService::registerAgent(NavMeshAgent& agent) {
  Impl& m = *impl_;
  Handle h = m.agentSlots.acquire();
  // The slot index is also the index into agents. Growing the vector can move the records, so no
  // record reference may be held across a registration.
  if (m.agents.size() <= h.index) m.agents.resize(h.index + 1);
  NavAgentRecord& r = m.agents[h.index];
  // A released slot can be handed out again, so the destination, log flags and last position of
  // its former agent are wiped here.
  r = NavAgentRecord{};
  r.agent = &agent;
  r.handle = h;
  r.prevUpdatePosition = agent.updatePosition;
  // Placing waits for the first frame or call that needs it: the object may still be moved
  // into place after the component is added.
  return h;
}

void NavMeshService::unregisterAgent(Handle h) {
  NavAgentRecord* r = impl_->record(h);
  if (!r) return;
  // The record itself stays in the vector. Clearing its agent pointer and releasing its slot is
  // what makes the loops over agents pass it by.
  removeFromCrowd(*r);
  r->agent = nullptr;
  impl_->agentSlots.release(h);
}

int NavMeshService::agentCount() const {
  int n = 0;
  for (const NavAgentRecord& r : impl_->agents)
    if (impl_->agentSlots.alive(r.handle)) ++n;
  return n;
}

int NavMeshService::agentsOnMesh() const {
  int n = 0;
  for (const NavAgentRecord& r : impl_->agents)
    if (impl_->agentSlots.alive(r.handle) && impl_->crowdAgent(r)) ++n;
  return n;
}

void NavMeshService::dropAgentsFromCrowd() {
  // Only the crowd entry goes. The destination and last surface point stay in the record, ready
  // for the placement after the next build.
  for (NavAgentRecord& r : impl_->agents)
    removeFromCrowd(r);
}

void NavMeshService::placeAgentsAfterBuild() {
  // The crowd is new: old indices mean nothing in it.
  for (NavAgentRecord& r : impl_->agents) {
    // Must come before tryPlace: placeAt removes the old entry first, and a leftover index could
    // by now belong to an agent placed earlier in this loop.
    r.crowd = -1;
    if (impl_->agentSlots.alive(r.handle) && r.agent) tryPlace(r);
  }
}

void NavMeshService::removeFromCrowd(NavAgentRecord& r) {
  // Does nothing harmful when the agent is already out, so callers needn't check first.
  if (r.crowd >= 0 && impl_->crowd) impl_->crowd->removeAgent(r.crowd);
  r.crowd = -1;
}

int NavMeshService::filterIndexFor(uint32_t mask) {
  Impl& m = *impl_;
  if (!m.crowd) return 0;
  // A mask's position in crowdMasks is also its filter number in the crowd, so agents with equal
  // masks share one filter. The two must stay in step.
  for (size_t i = 0; i < m.crowdMasks.size(); ++i)
    if (m.crowdMasks[i] == mask) return static_cast<int>(i);
  if (m.crowdMasks.size() < static_cast<size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
    m.crowdMasks.push_back(mask);
    const int i = static_cast<int>(m.crowdMasks.size()) - 1;
    m.configure(*m.crowd->getEditableFilter(i), mask);
    return i;
  }
  if (!m.loggedFilterOverflow) {
    engine_.log().warning(
        "navigation: agents use more than 16 different area masks; the others walk every area");
    m.loggedFilterOverflow = true;
  }
  // With every filter taken, the agent shares filter 0 and its own mask has no effect.
  return 0;
}

bool NavMeshService::tryPlace(NavAgentRecord& r) {
  // No warning here: the callers decide whether a failed placement is worth one, and each logs it
  // at most once until its flag is cleared.
  if (!impl_->crowd || !r.agent) return false;
  const NavMeshAgent& a = *r.agent;
  // An agent that leaves its object alone is placed again where it was, not where the object is.
  Vector3 surface = r.everPlaced && !a.updatePosition
                        ? r.lastSurface
                        : a.transform().position() - Vector3::up() * a.baseOffset;
  return placeAt(r, surface);
}

bool NavMeshService::placeAt(NavAgentRecord& r, Vector3 surface) {
  Impl& m = *impl_;
  if (!m.crowd || !m.query || !r.agent || !finite(surface)) return false;
  const NavMeshAgent& a = *r.agent;
  const int fi = filterIndexFor(a.areaMask.bits());
  float pos[3], ext[3], nearest[3];
  toDt(surface, pos);
  toDt(settings.placementExtents, ext);
  dtPolyRef ref = 0;
  // The search comes before the removal, so when no polygon lies within placementExtents the agent
  // keeps its present place and path.
  m.query->findNearestPoly(pos, ext, m.crowd->getFilter(fi), &ref, nearest);
  if (!ref) return false;
  // Gives up the old crowd entry first, so an agent that is only being placed again finds room
  // even in a full crowd.
  removeFromCrowd(r);
  const dtCrowdAgentParams params = makeParams(a, fi);
  const int idx = m.crowd->addAgent(nearest, &params);
  if (idx < 0) {
    if (!m.loggedCrowdFull) {
      engine_.log().warning("navigation: more than " + std::to_string(settings.maxAgents) +
                            " agents; \"" + a.gameObject().name +
                            "\" and later ones stay off the mesh");
      m.loggedCrowdFull = true;
    }
    return false;
  }
  // Set before the calls below, since writeTransform and requestTarget find the crowd agent
  // through this index.
  r.crowd = idx;
  r.loggedOffMesh = false;
  r.everPlaced = true;
  r.lastSurface = fromDt(nearest);
  if (a.updatePosition) writeTransform(r);
  r.prevUpdatePosition = a.updatePosition;
  // A freshly added crowd agent has no target, so the remembered one is asked for again. If it
  // can't be reached from the new mesh, the destination is forgotten.
  if (r.hasDestination && !requestTarget(r)) r.hasDestination = false;
  return true;
}

bool NavMeshService::requestTarget(NavAgentRecord& r) {
  Impl& m = *impl_;
  dtCrowdAgent* ag = m.crowdAgent(r);
  if (!ag || !m.query) return false;
  float pos[3], ext[3], nearest[3];
  // Starts from the point the caller asked for, not from the earlier snapped target, so a rebuilt
  // mesh can offer a nearer point.
  toDt(r.requested, pos);
  toDt(settings.placementExtents, ext);
  dtPolyRef ref = 0;
  m.query->findNearestPoly(pos, ext, m.crowd->getFilter(ag->params.queryFilterType), &ref, nearest);
  if (!ref || !m.crowd->requestMoveTarget(r.crowd, ref, nearest)) return false;
  r.target = fromDt(nearest);
  return true;
}

void NavMeshService::moveAgent(NavAgentRecord& r, Vector3 surface) {
  Impl& m = *impl_;
  dtCrowdAgent* ag = m.crowdAgent(r);
  if (!ag || !finite(surface)) {
    // A non-finite point is refused inside placeAt, which leaves the agent as it was.
    placeAt(r, surface);
    return;
  }
  // The limit grows with the agent: radius 0.3 gives 2 metres, radius 1 gives 4.
  const float slide = std::max(2.0f, 4.0f * r.agent->radius);
  if ((surface - fromDt(ag->npos)).sqrMagnitude() <= slide * slide) {
    float p[3];
    toDt(surface, p);
    // Walks the corridor's start along the surface, which keeps the path to the target. The walk
    // can end short of the point, at a wall for instance, so npos is taken from the corridor and
    // not from the argument.
    ag->corridor.movePosition(p, m.query.get(), m.crowd->getFilter(ag->params.queryFilterType));
    dtVcopy(ag->npos, ag->corridor.getPos());
    r.lastSurface = fromDt(ag->npos);
    return;
  }
  // A long way (a teleport): start afresh there, or leave the mesh when none is near.
  if (!placeAt(r, surface)) removeFromCrowd(r);
}

void NavMeshService::writeTransform(NavAgentRecord& r) {
  dtCrowdAgent* ag = impl_->crowdAgent(r);
  if (!ag) return;
  Transform& t = r.agent->transform();
  t.setPosition(impl_->onSurface(fromDt(ag->npos)) + Vector3::up() * r.agent->baseOffset);
  // Read back from the transform rather than kept from the computed value, so that rounding in the
  // transform isn't taken by frameUpdate for a move made from outside.
  r.lastWritten = t.position();
}

float NavMeshService::pathLeft(const NavAgentRecord& r, int maxCorners) const {
  Impl& m = *impl_;
  dtCrowdAgent* ag = m.crowdAgent(r);
  if (!ag || !m.query) return 0.0f;
  // The corner arrays are scratch space shared by all agents, and their size caps the search. A
  // path with more corners than asked for yields only the length up to the last corner found.
  maxCorners = std::clamp(maxCorners, 1, static_cast<int>(m.cornerFlags.size()));
  const int n = ag->corridor.findCorners(m.cornerVerts.data(), m.cornerFlags.data(),
                                         m.cornerPolys.data(), maxCorners, m.query.get(),
                                         m.crowd->getFilter(ag->params.queryFilterType));
  float sum = 0.0f;
  const float* prev = ag->npos;
  for (int i = 0; i < n; ++i) {
    const float* c = &m.cornerVerts[static_cast<size_t>(i) * 3];
    sum += dtVdist(prev, c);
    prev = c;
  }
  return sum;
}

void NavMeshService::applyParams(NavAgentRecord& r) {
  Impl& m = *impl_;
  dtCrowdAgent* ag = m.crowdAgent(r);
  if (!ag) return;
  const NavMeshAgent& a = *r.agent;
  // Rebuilt from the component before every crowd step, which is why a changed field counts in the
  // same frame and a speed lowered below doesn't stick.
  dtCrowdAgentParams p = makeParams(a, filterIndexFor(a.areaMask.bits()));
  if (a.isStopped) {
    // Stops the agent through its speed alone, so its path and destination are still there when
    // isStopped is cleared.
    p.maxSpeed = 0.0f;
  } else if (r.hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    const float stop = std::max(0.0f, a.stoppingDistance);
    // Far from its stop, the agent keeps its top speed whatever the path's exact length; the
    // straight line to the path's end is a lower bound of that length as long as the corner
    // search could reach the end (fewer polygons than corners searched). A few centimetres
    // keep rounding out of it.
    constexpr int kCorners = 16;
    const float straight = dtVdist(ag->npos, ag->corridor.getTarget());
    // For example, a straight line of 10 gives 9.949. With stop 1 and acceleration 8 the braking
    // speed is sqrt(2 * 8 * 8.949), about 11.97, so an agent with speed 3.5 needs no corner
    // search.
    const float surely = straight - 0.05f - straight * 1e-4f;
    const bool reachesEnd = ag->corridor.getPathCount() < kCorners;
    const bool fullSpeed =
        reachesEnd && surely > stop &&
        (!a.autoBraking ||
         std::sqrt(2.0f * p.maxAcceleration * std::max(0.0f, surely - stop)) >= p.maxSpeed);
    // Passing the lower bound on is enough: it exceeds stop and its braking speed is at least
    // maxSpeed, so the branches below leave the speed alone.
    const float left = fullSpeed ? surely : pathLeft(r, kCorners);
    // With 2 metres left, stop 1 and acceleration 8, braking caps the speed at sqrt(2 * 8 * 1) =
    // 4. Without autoBraking the agent keeps full speed until it is within stop.
    if (stop > 0.0f && left <= stop) {
      p.maxSpeed = 0.0f;
    } else if (a.autoBraking) {
      // The fastest speed from which the agent can still halt at the stopping point.
      p.maxSpeed =
          std::min(p.maxSpeed, std::sqrt(2.0f * p.maxAcceleration * std::max(0.0f, left - stop)));
    }
  }
  m.crowd->updateAgentParameters(r.crowd, &p);
}

// --- the frame ---

void NavMeshService::frameUpdate() {
  ensureBuilt();
  Impl& m = *impl_;
  if (!m.crowd) return;
  const float dt = engine_.time().deltaTime();
  bool any = false;
  for (NavAgentRecord& r : m.agents) {
    if (!m.agentSlots.alive(r.handle) || !r.agent) continue;
    NavMeshAgent& a = *r.agent;
    dtCrowdAgent* ag = m.crowdAgent(r);
    // An invalid agent would not be moved by the crowd, so it is taken out and goes through the
    // same placement as one never placed.
    if (ag && ag->state == DT_CROWDAGENT_STATE_INVALID) {
      // Its ground went away under it: find the mesh again from where it stands.
      removeFromCrowd(r);
      ag = nullptr;
    }
    if (!ag) {
      if (!tryPlace(r)) {
        if (!r.loggedOffMesh) {
          engine_.log().warning("NavMeshAgent on \"" + a.gameObject().name +
                                "\": no navigation mesh near " +
                                describe(a.transform().position()) + "; it stays put");
          // Warns once per spell off the mesh; placeAt clears the flag when the agent gets back
          // on.
          r.loggedOffMesh = true;
        }
        r.prevUpdatePosition = a.updatePosition;
        continue;
      }
    } else if (a.updatePosition) {
      if (!r.prevUpdatePosition) {
        writeTransform(r);  // switched on: the object joins the agent
      } else if ((a.transform().position() - r.lastWritten).sqrMagnitude() > 1e-8f) {
        moveAgent(r, a.transform().position() - Vector3::up() * a.baseOffset);
      }
    }
    r.prevUpdatePosition = a.updatePosition;
    // moveAgent takes the agent out of the crowd when there is no mesh near the object's new
    // place.
    if (r.crowd < 0) continue;
    applyParams(r);
    any = true;
  }
  // At time scale 0 agents are still placed and moved with their objects, but the crowd doesn't
  // step.
  if (!any || dt <= 0.0f) return;

  m.crowd->update(dt, nullptr);

  for (NavAgentRecord& r : m.agents) {
    if (!m.agentSlots.alive(r.handle) || !r.agent) continue;
    dtCrowdAgent* ag = m.crowdAgent(r);
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) continue;
    NavMeshAgent& a = *r.agent;
    // Kept up to date even when the object isn't driven, because tryPlace puts such an agent back
    // here after a rebuild.
    r.lastSurface = fromDt(ag->npos);
    if (a.updatePosition) writeTransform(r);
    if (a.updateRotation) {
      Vector3 flat{ag->vel[0], 0.0f, ag->vel[2]};
      // Below 0.01 metres per second the heading is mostly noise, and a zero vector has none, so
      // the object keeps its rotation.
      if (flat.sqrMagnitude() > 1e-4f) {
        Transform& t = a.transform();
        t.setRotation(Quaternion::rotateTowards(t.rotation(), Quaternion::lookRotation(flat),
                                                std::max(0.0f, a.angularSpeed) * dt));
      }
    }
  }
}

// --- agent calls ---

bool NavMeshService::agentSetDestination(Handle h, Vector3 target) {
  NavAgentRecord* r = impl_->record(h);
  if (!r) return false;
  ensureBuilt();
  Impl& m = *impl_;
  if (!m.crowdAgent(*r) && !tryPlace(*r)) {
    if (!r->loggedDestination) {
      engine_.log().warning("NavMeshAgent on \"" + r->agent->gameObject().name +
                            "\": setDestination needs the agent on a navigation mesh");
      r->loggedDestination = true;
    }
    return false;
  }
  // A refused target leaves an earlier destination in force, here and where no polygon is found
  // below.
  if (!finite(target)) return false;
  dtCrowdAgent* ag = m.crowdAgent(*r);
  // Asked again for the same point (every frame, typically): keep the plan.
  if (r->hasDestination && (target - r->requested).sqrMagnitude() < 1e-6f &&
      ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
      ag->targetState != DT_CROWDAGENT_TARGET_NONE)
    return true;
  const int fi = filterIndexFor(r->agent->areaMask.bits());
  // Set now because applyParams runs only in the next frame, and the path request must use the
  // current area mask.
  ag->params.queryFilterType = static_cast<unsigned char>(fi);
  const dtQueryFilter* filter = m.crowd->getFilter(fi);
  float pos[3], ext[3], nearest[3];
  toDt(target, pos);
  toDt(settings.placementExtents, ext);
  dtPolyRef ref = 0;
  m.query->findNearestPoly(pos, ext, filter, &ref, nearest);
  if (!ref) {
    if (!r->loggedDestination) {
      engine_.log().warning("NavMeshAgent on \"" + r->agent->gameObject().name +
                            "\": no navigation mesh near the destination " + describe(target));
      r->loggedDestination = true;
    }
    return false;
  }
  // A destination that moved a little along a complete path: slide the path's end.
  const float nudge = std::max(0.5f, r->agent->radius);
  // Only a complete path qualifies, and the slid end must land within 1 cm of the new point, seen
  // from above. If a wall holds it back, the code falls through to a fresh request.
  if (r->hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
      ag->corridor.getLastPoly() == ag->targetRef &&
      dtVdist2DSqr(nearest, ag->targetPos) <= nudge * nudge &&
      ag->corridor.moveTargetPosition(nearest, m.query.get(), filter) &&
      dtVdist2DSqr(ag->corridor.getTarget(), nearest) < 1e-4f) {
    // The end may have crossed into another polygon. Without this update agentPathStatus would
    // report Partial and the next small move would be refused the slide.
    ag->targetRef = ag->corridor.getLastPoly();
    dtVcopy(ag->targetPos, nearest);
    r->requested = target;
    r->target = fromDt(nearest);
    return true;
  }
  // This only queues the request. The crowd finds the path during its updates, so the agent is
  // pending until then.
  if (!m.crowd->requestMoveTarget(r->crowd, ref, nearest)) return false;
  r->hasDestination = true;
  r->requested = target;
  r->target = fromDt(nearest);
  return true;
}

Vector3 NavMeshService::agentDestination(Handle h) const {
  const NavAgentRecord* r = impl_->record(h);
  if (!r) return Vector3::zero();
  if (r->hasDestination) return impl_->onSurface(r->target);
  // Without a destination, the answer is the agent's own ground position, or the object's less
  // baseOffset when it is off the mesh.
  if (const dtCrowdAgent* ag = impl_->crowdAgent(*r)) return impl_->onSurface(fromDt(ag->npos));
  return r->agent->transform().position() - Vector3::up() * r->agent->baseOffset;
}

void NavMeshService::agentResetPath(Handle h) {
  NavAgentRecord* r = impl_->record(h);
  if (!r) return;
  if (impl_->crowdAgent(*r)) impl_->crowd->resetMoveTarget(r->crowd);
  // Cleared for an off-mesh agent too, or its next placement would take up the old destination
  // again.
  r->hasDestination = false;
}

bool NavMeshService::agentWarp(Handle h, Vector3 position) {
  NavAgentRecord* r = impl_->record(h);
  if (!r) return false;
  ensureBuilt();
  // Unlike moveAgent, a warp with no mesh nearby leaves the agent where it was. A destination is
  // kept and requested again from the new place.
  return placeAt(*r, position - Vector3::up() * r->agent->baseOffset);
}

Vector3 NavMeshService::agentVelocity(Handle h) const {
  const NavAgentRecord* r = impl_->record(h);
  const dtCrowdAgent* ag = r ? impl_->crowdAgent(*r) : nullptr;
  return ag ? fromDt(ag->vel) : Vector3::zero();
}

void NavMeshService::agentSetVelocity(Handle h, Vector3 v) {
  NavAgentRecord* r = impl_->record(h);
  dtCrowdAgent* ag = r ? impl_->crowdAgent(*r) : nullptr;
  // The next crowd step starts from this velocity and turns it towards the planned one, within the
  // acceleration limit.
  if (ag && finite(v)) toDt(v, ag->vel);
}

Vector3 NavMeshService::agentDesiredVelocity(Handle h) const {
  const NavAgentRecord* r = impl_->record(h);
  const dtCrowdAgent* ag = r ? impl_->crowdAgent(*r) : nullptr;
  // nvel is the velocity chosen after obstacle avoidance, before the acceleration limit that
  // shapes vel.
  return ag ? fromDt(ag->nvel) : Vector3::zero();
}

Vector3 NavMeshService::agentNextPosition(Handle h) const {
  const NavAgentRecord* r = impl_->record(h);
  if (!r) return Vector3::zero();
  if (const dtCrowdAgent* ag = impl_->crowdAgent(*r))
    return impl_->onSurface(fromDt(ag->npos)) + Vector3::up() * r->agent->baseOffset;
  return r->agent->transform().position();
}

void NavMeshService::agentSetNextPosition(Handle h, Vector3 p) {
  NavAgentRecord* r = impl_->record(h);
  if (!r || !finite(p)) return;
  if (!impl_->crowdAgent(*r)) return;
  moveAgent(*r, p - Vector3::up() * r->agent->baseOffset);
  // Moves the object at once and renews lastWritten with it. Does nothing if the move took the
  // agent off the mesh.
  if (r->agent->updatePosition) writeTransform(*r);
}

float NavMeshService::agentRemainingDistance(Handle h) const {
  const NavAgentRecord* r = impl_->record(h);
  if (!r || !r->hasDestination) return 0.0f;
  const dtCrowdAgent* ag = impl_->crowdAgent(*r);
  if (!ag) return 0.0f;
  // Infinity rather than 0, so a caller testing for a small remaining distance doesn't take an
  // unplanned path for an arrival.
  if (pending(*ag)) return std::numeric_limits<float>::infinity();
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
  return pathLeft(*r, static_cast<int>(impl_->cornerFlags.size()));
}

bool NavMeshService::agentHasPath(Handle h) const {
  const NavAgentRecord* r = impl_->record(h);
  const dtCrowdAgent* ag = r ? impl_->crowdAgent(*r) : nullptr;
  // Also true for a path that ends short of the target; agentPathStatus tells the two apart.
  return ag && r->hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshService::agentPathPending(Handle h) const {
  const NavAgentRecord* r = impl_->record(h);
  const dtCrowdAgent* ag = r ? impl_->crowdAgent(*r) : nullptr;
  return ag && r->hasDestination && pending(*ag);
}

bool NavMeshService::agentOnNavMesh(Handle h) {
  NavAgentRecord* r = impl_->record(h);
  if (!r) return false;
  if (!impl_->crowdAgent(*r)) {
    ensureBuilt();
    tryPlace(*r);
  }
  const dtCrowdAgent* ag = impl_->crowdAgent(*r);
  // False as well while the agent crosses an off-mesh connection, which Detour tracks as a
  // separate state.
  return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

NavMeshPathStatus NavMeshService::agentPathStatus(Handle h) const {
  const NavAgentRecord* r = impl_->record(h);
  const dtCrowdAgent* ag = r ? impl_->crowdAgent(*r) : nullptr;
  if (!ag || !r->hasDestination || ag->targetState == DT_CROWDAGENT_TARGET_FAILED ||
      ag->targetState == DT_CROWDAGENT_TARGET_NONE)
    return NavMeshPathStatus::Invalid;
  // The path is complete only if its last polygon is the target's. A path that stops elsewhere, or
  // one still pending, is reported as Partial.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getLastPoly() == ag->targetRef)
    return NavMeshPathStatus::Complete;
  return NavMeshPathStatus::Partial;
}

}  // namespace drovan
