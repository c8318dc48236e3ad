/*
 * Gathers navigation geometry from scene components and directly registered shapes, has
 * buildNavMesh turn it into a Detour mesh, and answers point, ray, path and edge queries on it.
 * Changes only set dirty_; the rebuild waits for the next query (if rebuildWhenChanged is on) or
 * for sceneLoaded. A build replaces mesh, heights, query object and crowd together, because the
 * query and the crowd point into the mesh. Queries hand Detour an area filter and then correct the
 * heights it returns. Raycasts and path searches share one polygon buffer, so they must not run at
 * the same time.
 */
#include "platform/nav/NavMeshService.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshServiceImpl.h"
#include "platform/nav/NavMeshSource.h"

namespace drovan {
namespace {

// Polygons a path search may visit: a path right across a wide country of small hillside
// polygons needs many thousands.
constexpr int kPathSearchNodes = 32768;

// Queries test their points with this first: a NaN coordinate would make later distance
// comparisons false instead of failing visibly.
bool finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Convex outline (x, z) of a set of points, by the monotone chain.
std::vector<Vector3> convexOutline(std::vector<Vector3> pts) {
  // The chain needs the points ordered by x, with ties ordered by z, so that points sharing an x
  // are also met in sequence.
  std::sort(pts.begin(), pts.end(),
            [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  // Positive when the turn o, a, b goes from +x towards +z, zero when the three are in line or two
  // coincide.
  auto cross = [](Vector3 o, Vector3 a, Vector3 b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  // The first pass keeps at most n points and the second adds at most n - 1, so twice the input is
  // always enough room.
  std::vector<Vector3> hull(pts.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    // Popping on zero as well drops collinear and repeated points: the eight corners of an upright
    // box fall on four ground points, and only those four remain.
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
      --k;
    hull[k++] = pts[i];
  }
  // The way back starts at the last point but one, and t stops it from popping the finished first
  // half. The input must not be empty, since size() - 1 would wrap; boxObstacle passes eight
  // points.
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f)
      --k;
    hull[k++] = pts[i];
  }
  // The second pass ends on the starting point again, so the last entry is a repeat and is cut
  // off.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// Reduces a box to an upright prism: the ground outline of its transformed corners and their
// height range. A tilted box therefore carves everything within its outline between its lowest and
// highest corner. An unrotated 2 m cube centred at y = 1 with climb 0.4 gives minY -0.4 and maxY
// 2.
NavBuildInput::Obstacle boxObstacle(const Matrix4x4& toWorld, Vector3 center, Vector3 size,
                                    float climb) {
  std::vector<Vector3> corners;
  Vector3 h = size * 0.5f;
  // The three low bits of i choose the side on x, y and z: i = 5 is +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    corners.push_back(toWorld.multiplyPoint3x4({center.x + ((i & 1) ? h.x : -h.x),
                                                center.y + ((i & 2) ? h.y : -h.y),
                                                center.z + ((i & 4) ? h.z : -h.z)}));
  NavBuildInput::Obstacle ob;
  ob.minY = ob.maxY = corners[0].y;
  for (const Vector3& c : corners) {
    ob.minY = std::min(ob.minY, c.y);
    ob.maxY = std::max(ob.maxY, c.y);
  }
  // Ground the box stands on lies at (or a rounding below) its bottom: take a step's depth.
  ob.minY -= climb;
  ob.outline = convexOutline(std::move(corners));
  return ob;
}

// The normal of the detail triangle under `p` on polygon `ref` (up when none is found).
Vector3 surfaceNormal(const dtNavMesh& mesh, dtPolyRef ref, Vector3 p) {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return Vector3::up();
  // Detail meshes are stored in the same order as the polygons, so the polygon's offset in its
  // array also finds its detail mesh.
  const unsigned ip = static_cast<unsigned>(poly - tile->polys);
  const dtPolyDetail& pd = tile->detailMeshes[ip];
  // Indices below vertCount are the polygon's own corners; higher ones count into the extra detail
  // vertices. With five corners, index 6 reads detail vertex vertBase + 1.
  auto vert = [&](unsigned char idx) {
    return idx < poly->vertCount
               ? fromDt(&tile->verts[poly->verts[idx] * 3])
               : fromDt(&tile->detailVerts[(pd.vertBase + (idx - poly->vertCount)) * 3]);
  };
  Vector3 best = Vector3::up();
  for (int j = 0; j < pd.triCount; ++j) {
    // Each detail triangle takes four bytes, three indices and a flag byte, hence the stride of 4.
    const unsigned char* t = &tile->detailTris[(pd.triBase + static_cast<unsigned>(j)) * 4];
    Vector3 a = vert(t[0]), b = vert(t[1]), c = vert(t[2]);
    Vector3 n = Vector3::cross(b - a, c - a);
    // Flipping makes the result point up whichever way the triangle is wound.
    if (n.y < 0.0f) n = -n;
    n = n.normalized();
    // A triangle without area has no direction and must not become the fallback.
    if (n == Vector3::zero()) continue;
    // Inside in the ground plane (either winding)?
    auto side = [](Vector3 o, Vector3 u, Vector3 q) {
      return (u.x - o.x) * (q.z - o.z) - (u.z - o.z) * (q.x - o.x);
    };
    float s0 = side(a, b, p), s1 = side(b, c, p), s2 = side(c, a, p);
    const float eps = 1e-4f;
    // The point is inside when all three values share a sign; the margin lets a point on a shared
    // edge count despite rounding.
    if ((s0 >= -eps && s1 >= -eps && s2 >= -eps) || (s0 <= eps && s1 <= eps && s2 <= eps)) return n;
    best = n;
  }
  // Reached when p lies in none of the triangles, for instance by rounding at the rim: the last
  // triangle with an area supplies the normal, and up remains only if there was none.
  return best;
}

// Collects the polygon whose surface point lies nearest (straight line) to a position.
class NearestPolyCollector : public dtPolyQuery {
 public:
  NearestPolyCollector(const dtNavMeshQuery& q, const float* pos) : q_(q) { dtVcopy(pos_, pos); }
  // Detour may hand over the polygons in several batches, so the best result lives in the members
  // and carries on from call to call. On equal distances the first polygon met stays.
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float c[3];
      bool over = false;
      if (dtStatusFailed(q_.closestPointOnPoly(refs[i], pos_, c, &over))) continue;
      float d2 = dtVdistSqr(c, pos_);
      if (d2 < bestDistSq) {
        bestDistSq = d2;
        best = refs[i];
        dtVcopy(bestPoint, c);
      }
    }
  }
  // Zero is Detour's null reference, so it also means that no polygon was found.
  dtPolyRef best = 0;
  float bestDistSq = FLT_MAX;
  float bestPoint[3] = {0, 0, 0};

 private:
  const dtNavMeshQuery& q_;
  float pos_[3];
};

Color areaColor(int area, float alpha) {
  if (area == NavArea::Walkable) return {0.25f, 0.6f, 1.0f, alpha};
  // Spread the other areas round the colour wheel.
  float hue = std::fmod(static_cast<float>(area) * 0.618034f, 1.0f) * 6.0f;
  // x is the strength of the second colour channel, rising and falling between the six sectors of
  // the wheel. For area 3 the hue is about 5.12, which gives x = 0.88 and the colour (1, 0, 0.88).
  float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  Color c;
  switch (static_cast<int>(hue)) {
    case 0:
      c = {1, x, 0};
      break;
    case 1:
      c = {x, 1, 0};
      break;
    case 2:
      c = {0, 1, x};
      break;
    case 3:
      c = {0, x, 1};
      break;
    case 4:
      c = {x, 0, 1};
      break;
    default:
      c = {1, 0, x};
      break;
  }
  return c.withAlpha(alpha);
}

}  // namespace

NavMeshService::NavMeshService(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

// The engine removes its objects (whose onDisable unregisters them) before its services.
NavMeshService::~NavMeshService() = default;

// --- geometry ---

NavSourceId NavMeshService::addGeometry(std::vector<NavMeshShape> shapes, int area) {
  // The area is stored as given; build() checks its range and warns there.
  Impl::Geometry g;
  g.handle = impl_->sourceSlots.acquire();
  g.shapes = std::move(shapes);
  g.area = area;
  // The id is copied out before g is moved into the list.
  NavSourceId id{g.handle};
  impl_->geometry.push_back(std::move(g));
  dirty_ = true;
  return id;
}

NavSourceId NavMeshService::addObstacle(Vector3 center, Vector3 size, Quaternion rotation) {
  // Boxes draw their handles from the same slots as shapes, so an id names one or the other and
  // remove() needs no hint of the kind.
  Impl::Box b{impl_->sourceSlots.acquire(), center, size, rotation};
  impl_->boxes.push_back(b);
  dirty_ = true;
  return {b.handle};
}

bool NavMeshService::remove(NavSourceId id) {
  // An id that was already removed, or whose scene was unloaded, ends here without marking the
  // mesh dirty, so it causes no rebuild.
  if (!impl_->sourceSlots.alive(id.handle)) return false;
  impl_->sourceSlots.release(id.handle);
  std::erase_if(impl_->geometry, [&](const Impl::Geometry& g) { return g.handle == id.handle; });
  std::erase_if(impl_->boxes, [&](const Impl::Box& b) { return b.handle == id.handle; });
  dirty_ = true;
  return true;
}

// The list borrows the pointer and build() dereferences it, so a source must be removed before it
// is destroyed. Adding it twice keeps one entry but still asks for a rebuild.
void NavMeshService::addSource(NavMeshSource& s) {
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
  dirty_ = true;
}

void NavMeshService::removeSource(NavMeshSource& s) {
  std::erase(sources_, &s);
  dirty_ = true;
}

// Obstacles follow the same rules as sources: borrowed pointers, one entry each, and a rebuild
// requested on every call.
void NavMeshService::addObstacle(NavMeshObstacle& o) {
  if (std::find(obstacles_.begin(), obstacles_.end(), &o) == obstacles_.end())
    obstacles_.push_back(&o);
  dirty_ = true;
}

void NavMeshService::removeObstacle(NavMeshObstacle& o) {
  std::erase(obstacles_, &o);
  dirty_ = true;
}

// A build that found nothing walkable still leaves a non-null mesh, so the polygon count has to be
// tested too.
bool NavMeshService::hasMesh() const {
  return impl_->mesh && stats_.polygons > 0;
}

// With rebuildWhenChanged off, queries go on answering from the last mesh until build() or
// sceneLoaded() runs.
void NavMeshService::ensureBuilt() {
  if (dirty_ && rebuildWhenChanged) build();
}

void NavMeshService::build() {
  const auto t0 = std::chrono::steady_clock::now();
  Log& log = engine_.log();
  NavBuildInput input;
  auto addShapes = [&](const std::vector<NavMeshShape>& shapes, int area, const Matrix4x4& m,
                       const std::string& owner) {
    if (!NavArea::valid(area)) {
      log.warning("navigation: " + owner + " has area " + std::to_string(area) +
                  ", outside 0..31; building it as walkable ground");
      area = NavArea::Walkable;
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
      // Remembers where the shape's indices begin, to count its triangles afterwards.
      size_t before = input.soup.indices.size();
      if (!appendShapeTriangles(shapes[i], m, input.soup)) {
        log.warning("navigation: " + owner + ": shape " + std::to_string(i) +
                    " is malformed and was left out");
        continue;
      }
      // Keeps exactly one area entry per triangle: a shape that appended 36 indices adds 12. A
      // malformed shape appends nothing, so skipping it leaves both arrays in step.
      input.triangleAreas.resize(
          input.triangleAreas.size() + (input.soup.indices.size() - before) / 3,
          static_cast<uint8_t>(area));
    }
  };
  for (NavMeshSource* s : sources_)
    addShapes(s->shapes, s->area, s->transform().localToWorldMatrix(),
              "NavMeshSource on \"" + s->gameObject().name + "\"");
  // Registered shapes are already in world space, so they need no transform.
  for (const Impl::Geometry& g : impl_->geometry)
    addShapes(g.shapes, g.area, Matrix4x4::identity(), "registered geometry");
  // A negative climb would raise the bottom of every obstacle instead of lowering it.
  const float climb = std::max(0.0f, settings.agentMaxClimb);
  for (NavMeshObstacle* o : obstacles_)
    input.obstacles.push_back(
        boxObstacle(o->transform().localToWorldMatrix(), o->center, o->size, climb));
  for (const Impl::Box& b : impl_->boxes)
    input.obstacles.push_back(boxObstacle(Matrix4x4::TRS(b.center, b.rotation, Vector3::one()),
                                          Vector3::zero(), b.size, climb));

  // Counted now, because the input may be moved into the build below.
  const int triangleCount = static_cast<int>(input.soup.indices.size() / 3);
  Impl& m = *impl_;
  // A scene loaded again hands over the same geometry: copy the tiles built then.
  std::optional<NavBuildResult> earlier = m.cache.find(input, settings);
  const bool reused = earlier.has_value();
  NavBuildResult result;
  if (reused) {
    result = std::move(*earlier);
  } else {
    // buildNavMesh consumes its input, so a copy is kept for the cache to recognise the same
    // geometry later.
    NavBuildInput kept = input;
    result = buildNavMesh(std::move(input), settings);
    // Must come before the mesh and heights are moved out of the result below, while it is still
    // whole.
    m.cache.store(std::move(kept), settings, result);
  }

  // The crowd and the query hold raw pointers to the old mesh, which the assignment to m.mesh
  // frees, so they go first.
  m.crowd.reset();
  m.query.reset();
  m.mesh = std::move(result.mesh);
  m.areaFlags = result.areaFlags;
  // How far a mesh height may lie from the true surface: two and a half voxels plus a centimetre,
  // so 0.51 m for a cell height of 0.2.
  m.heightTolerance = result.cellHeight * 2.5f + 0.01f;
  m.heights = std::move(result.heights);
  m.query.reset(dtAllocNavMeshQuery());
  if (!m.query || dtStatusFailed(m.query->init(m.mesh.get(), kPathSearchNodes))) {
    // Queries test for a null query object, so after a failure they return empty results rather
    // than use a half-initialised one.
    m.query.reset();
    log.error("navigation: could not set up mesh queries");
  }
  m.crowd.reset(dtAllocCrowd());
  if (!m.crowd || !m.crowd->init(std::max(1, settings.maxAgents),
                                 std::max(0.01f, settings.maxAgentRadius), m.mesh.get())) {
    m.crowd.reset();
    log.error("navigation: could not set up the agent crowd");
  } else {
    // Avoidance qualities Low, Medium, Good, High (None turns avoidance off per agent).
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
      // Each quality starts from slot 0. The first round overwrites that slot, but the four fields
      // it changes are set again in every round, so the later copies are unaffected.
      dtObstacleAvoidanceParams p = *m.crowd->getObstacleAvoidanceParams(0);
      p.velBias = 0.5f;
      p.adaptiveDivs = divs[i];
      p.adaptiveRings = rings[i];
      p.adaptiveDepth = depth[i];
      m.crowd->setObstacleAvoidanceParams(i, &p);
    }
    // Entry i holds the area mask of crowd filter i, so that setAreaCost can configure each filter
    // again. Slot 0 admits all areas.
    m.crowdMasks.assign(1, NavArea::AllAreas.bits());
    m.configure(*m.crowd->getEditableFilter(0), NavArea::AllAreas.bits());
  }
  // Cleared before agents are placed, so a query made during placement does not start another
  // build.
  dirty_ = false;

  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  stats_.tiles = result.tiles;
  stats_.polygons = result.polygons;
  stats_.triangles = triangleCount;
  stats_.buildMilliseconds = ms;
  stats_.reused = reused;
  ++stats_.builds;
  char line[192];
  std::snprintf(line, sizeof line,
                "navigation mesh built: %d tiles, %d polygons from %d triangles in %.1f ms%s",
                stats_.tiles, stats_.polygons, stats_.triangles, ms,
                reused ? " (the tiles of an earlier build of the same geometry)" : "");
  log.info(line);
  for (const std::string& w : result.warnings)
    log.warning("navigation: " + w);

  // The new crowd starts out empty, so agents can be put back only once it and the query exist.
  placeAgentsAfterBuild();
}

// --- queries ---

std::optional<NavMeshHit> NavMeshService::samplePosition(Vector3 point, float maxDistance,
                                                         NavAreaMask areaMask) {
  ensureBuilt();
  Impl& m = *impl_;
  // Written as a negated comparison so that a NaN distance is refused along with negative ones;
  // zero is allowed.
  if (!m.query || !finite(point) || !(maxDistance >= 0.0f)) return std::nullopt;
  const dtQueryFilter filter = m.filterFor(areaMask.bits());
  // Areas absent from the mesh have no flag bit, so a mask naming only such areas can match
  // nothing.
  if (filter.getIncludeFlags() == 0) return std::nullopt;
  float pos[3];
  toDt(point, pos);
  // Mesh heights may stray from the true surface by up to the tolerance: search that much
  // further, then judge by the corrected point.
  const float limit = std::min(maxDistance, 1e6f) + m.heightTolerance;
  // Grow the search box until the nearest point found lies inside it: nothing outside a box
  // of half size h can be nearer than h.
  float h = std::min(limit, std::max(1.0f, settings.agentRadius * 4.0f));
  // With agentRadius 0.5 and maxDistance 50 the half size runs 2, 8, 32 and then the limit, so
  // nearby points are found without scanning a large region.
  for (;;) {
    NearestPolyCollector near(*m.query, pos);
    const float ext[3] = {h, h, h};
    m.query->queryPolygons(pos, ext, &filter, &near);
    const float d = near.best ? std::sqrt(near.bestDistSq) : FLT_MAX;
    // A polygon that reaches into the box can still have its nearest point beyond h. At h = 2 and
    // d = 3, a closer polygon might lie just outside, so the box must grow before the result can
    // be trusted.
    if (near.best && d <= h) {
      NavMeshHit hit;
      hit.position = fromDt(near.bestPoint);
      if (auto s = m.heights.sample(hit.position, m.heightTolerance)) {
        hit.position.y = s->height;
        hit.normal = s->normal;
      } else {
        hit.normal = surfaceNormal(*m.mesh, near.best, hit.position);
      }
      hit.distance = Vector3::distance(point, hit.position);
      // Judged after the height correction, so a point found only through the added tolerance is
      // dropped if it is really too far away.
      if (hit.distance > maxDistance) return std::nullopt;
      const dtMeshTile* tile = nullptr;
      const dtPoly* poly = nullptr;
      // The unchecked lookup is enough because the reference has just come from this same mesh.
      m.mesh->getTileAndPolyByRefUnsafe(near.best, &tile, &poly);
      // Polygons store the area plus one, since Recast keeps 0 for unwalkable: a stored 4 is area
      // 3.
      hit.area = std::max(0, static_cast<int>(poly->getArea()) - 1);
      hit.mask = NavArea::mask(hit.area);
      return hit;
    }
    if (h >= limit) return std::nullopt;
    h = std::min(limit, h * 4.0f);
  }
}

NavMeshRayResult NavMeshService::raycast(Vector3 from, Vector3 to, NavAreaMask areaMask) {
  ensureBuilt();
  Impl& m = *impl_;
  NavMeshRayResult out;
  // These values answer every early return: a ray that could not start counts as blocked at its
  // own start.
  out.hit = true;
  out.position = from;
  out.startOnMesh = false;
  if (!m.query || !finite(from) || !finite(to)) return out;
  const dtQueryFilter filter = m.filterFor(areaMask.bits());
  float start[3], end[3], ext[3], startPt[3];
  toDt(from, start);
  toDt(to, end);
  toDt(settings.placementExtents, ext);
  dtPolyRef startRef = 0;
  m.query->findNearestPoly(start, ext, &filter, &startRef, startPt);
  if (!startRef) return out;
  out.startOnMesh = true;

  std::vector<dtPolyRef>& visited = m.polyPath;
  dtRaycastHit hit{};
  // The shared buffer receives the polygons crossed; its size caps how many are recorded.
  hit.path = visited.data();
  hit.maxPath = static_cast<int>(visited.size());
  dtStatus st = m.query->raycast(startRef, startPt, end, &filter, 0, &hit);
  // The start was on the mesh but the trace failed: reported as a hit at the start with distance 0
  // and no normal.
  if (dtStatusFailed(st)) {
    out.position = fromDt(startPt);
    return out;
  }
  // Detour leaves t at FLT_MAX when the ray reaches its end; otherwise t is the fraction
  // travelled.
  out.hit = hit.t != FLT_MAX;
  const float t = out.hit ? hit.t : 1.0f;
  // Only x and z follow the ray: from x = 2 to 10 with t = 0.25 it stops at 4. The start's height
  // is just a first guess, replaced below.
  float p[3] = {startPt[0] + (end[0] - startPt[0]) * t, startPt[1],
                startPt[2] + (end[2] - startPt[2]) * t};
  // Height of the surface where the ray stopped, from the last polygon it crossed.
  dtPolyRef last = hit.pathCount > 0 && !dtStatusDetail(st, DT_BUFFER_TOO_SMALL)
                       ? visited[static_cast<size_t>(hit.pathCount - 1)]
                       : 0;
  float onSurface[3];
  // last is 0 when nothing was recorded or the buffer overflowed, as the final entry is then not
  // where the ray stopped. The nearest polygon supplies the height instead.
  if (last && dtStatusSucceed(m.query->closestPointOnPoly(last, p, onSurface, nullptr))) {
    p[1] = onSurface[1];
  } else {
    dtPolyRef ref = 0;
    if (dtStatusSucceed(m.query->findNearestPoly(p, ext, &filter, &ref, onSurface)) && ref)
      p[1] = onSurface[1];
  }
  out.position = m.onSurface(fromDt(p));
  // Both ends get the same height correction, so the distance is measured between matching points.
  out.distance = Vector3::distance(m.onSurface(fromDt(startPt)), out.position);
  out.normal = out.hit ? fromDt(hit.hitNormal) : Vector3::zero();
  return out;
}

NavMeshPath NavMeshService::calculatePath(Vector3 from, Vector3 to, NavAreaMask areaMask) {
  ensureBuilt();
  Impl& m = *impl_;
  NavMeshPath path;
  if (!m.query || !finite(from) || !finite(to)) return path;
  const dtQueryFilter filter = m.filterFor(areaMask.bits());
  float a[3], b[3], ext[3], startPt[3], endPt[3];
  toDt(from, a);
  toDt(to, b);
  toDt(settings.placementExtents, ext);
  dtPolyRef startRef = 0, endRef = 0;
  m.query->findNearestPoly(a, ext, &filter, &startRef, startPt);
  m.query->findNearestPoly(b, ext, &filter, &endRef, endPt);
  // A new path is already Invalid with no corners, so the early returns hand it back unchanged.
  if (!startRef || !endRef) return path;
  std::vector<dtPolyRef>& polys = m.polyPath;
  int n = 0;
  dtStatus st = m.query->findPath(startRef, endRef, startPt, endPt, &filter, polys.data(), &n,
                                  static_cast<int>(polys.size()));
  if (dtStatusFailed(st) || n == 0) return path;
  // When the end is out of reach, findPath still succeeds with a route to the polygon nearest to
  // it, so comparing the last polygon shows whether the path is complete.
  const bool partial = polys[static_cast<size_t>(n - 1)] != endRef;
  if (partial) {
    float closest[3];
    // Moves the target onto the last polygon reached, so that the final corner lies on the route.
    if (dtStatusSucceed(m.query->closestPointOnPoly(polys[static_cast<size_t>(n - 1)], endPt,
                                                    closest, nullptr)))
      dtVcopy(endPt, closest);
  }
  const int maxCorners = 1024;
  std::vector<float> corners(maxCorners * 3);
  int nc = 0;
  st = m.query->findStraightPath(startPt, endPt, polys.data(), n, corners.data(), nullptr, nullptr,
                                 &nc, maxCorners, 0);
  // The status is set only after this check, so a failure here still returns an Invalid path.
  if (dtStatusFailed(st) || nc == 0) return path;
  path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  path.corners.reserve(static_cast<size_t>(nc));
  for (int i = 0; i < nc; ++i)
    path.corners.push_back(m.onSurface(fromDt(&corners[static_cast<size_t>(i) * 3])));
  return path;
}

std::optional<NavMeshHit> NavMeshService::findClosestEdge(Vector3 point, NavAreaMask areaMask,
                                                          float maxDistance) {
  ensureBuilt();
  Impl& m = *impl_;
  // Unlike samplePosition, this refuses a distance of zero, as well as negative and NaN ones.
  if (!m.query || !finite(point) || !(maxDistance > 0.0f)) return std::nullopt;
  const dtQueryFilter filter = m.filterFor(areaMask.bits());
  float p[3], ext[3], startPt[3];
  toDt(point, p);
  toDt(settings.placementExtents, ext);
  dtPolyRef ref = 0;
  m.query->findNearestPoly(p, ext, &filter, &ref, startPt);
  if (!ref) return std::nullopt;
  // The search succeeds even when no edge lies within maxDistance and then leaves hitPos
  // untouched, so FLT_MAX marks that case.
  float dist = 0.0f, hitPos[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, hitNormal[3] = {0, 0, 0};
  if (dtStatusFailed(m.query->findDistanceToWall(ref, startPt, maxDistance, &filter, &dist, hitPos,
                                                 hitNormal)) ||
      hitPos[0] == FLT_MAX)
    return std::nullopt;
  NavMeshHit hit;
  hit.position = m.onSurface(fromDt(hitPos));
  hit.distance = dist;
  hit.normal = fromDt(hitNormal);
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  m.mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  // This is the area of the polygon the point was placed on, which need not be the one bordering
  // the edge.
  hit.area = std::max(0, static_cast<int>(poly->getArea()) - 1);
  hit.mask = NavArea::mask(hit.area);
  return hit;
}

void NavMeshService::setAreaCost(int area, float cost) {
  if (!NavArea::valid(area)) return;
  // Costs below 1 are raised to 1, because Detour's search estimates the remaining way by straight
  // distance and cheaper ground would make that estimate too high.
  impl_->areaCosts[static_cast<size_t>(area)] = std::max(1.0f, cost);
  Impl& m = *impl_;
  // Costs live in the filters, not in the mesh, so the running crowd is updated in place and no
  // rebuild is requested.
  if (m.crowd)
    for (size_t i = 0; i < m.crowdMasks.size(); ++i)
      m.configure(*m.crowd->getEditableFilter(static_cast<int>(i)), m.crowdMasks[i]);
}

float NavMeshService::areaCost(int area) const {
  return NavArea::valid(area) ? impl_->areaCosts[static_cast<size_t>(area)] : 1.0f;
}

// Draws the mesh as last built; being const, it does not trigger a pending rebuild.
void NavMeshService::debugLines(std::vector<NavDebugLine>& out) const {
  const dtNavMesh* mesh = impl_->mesh.get();
  if (!mesh) return;
  const Color outer{0.05f, 0.95f, 1.0f, 1.0f};
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // getMaxTiles counts slots, and an unused slot has no header.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Off-mesh connections are stored as polygons too but have no outline to draw.
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      const Color inner = areaColor(std::max(0, static_cast<int>(poly.getArea()) - 1), 0.35f);
      for (int j = 0; j < poly.vertCount; ++j) {
        // Zero means no neighbour, the DT_EXT_LINK bit marks a border to another tile, and other
        // values are the neighbour's index plus one. For polygon 5, a value of 4 means polygon 3,
        // which has already drawn the shared edge.
        const unsigned short nei = poly.neis[j];
        const bool boundary = nei == 0;
        // Inner edges within a tile are shared: draw each once.
        if (!boundary && !(nei & DT_EXT_LINK) && static_cast<int>(nei) - 1 < p) continue;
        Vector3 a = fromDt(&tile->verts[poly.verts[j] * 3]);
        Vector3 b = fromDt(&tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3]);
        out.push_back({a, b, boundary ? outer : inner});
      }
    }
  }
}

// --- scenes ---

void NavMeshService::sceneUnloading() {
  // The old scene's mesh must not serve the new scene's first queries, nor its settings shape
  // the new scene's mesh: every scene's builder starts from the defaults.
  settings = NavMeshSettings{};
  // Agents leave while the crowd still exists; it is destroyed further down.
  dropAgentsFromCrowd();
  Impl& m = *impl_;
  // Shapes and boxes registered here belong to the scene that registered them, like its
  // sources: left in, one scene's obstacles would carve holes in every later scene's mesh.
  for (const Impl::Geometry& g : m.geometry)
    m.sourceSlots.release(g.handle);
  for (const Impl::Box& b : m.boxes)
    m.sourceSlots.release(b.handle);
  // Their handles were released above, so ids kept from the old scene are refused by remove().
  // Component sources and obstacles are left alone, since they unregister themselves in onDisable.
  m.geometry.clear();
  m.boxes.clear();
  m.crowd.reset();
  m.query.reset();
  m.mesh.reset();
  m.heights.clear();
  // Zero polygons makes hasMesh() false; the build counter and the cache of earlier builds are
  // kept.
  stats_.tiles = stats_.polygons = 0;
  dirty_ = true;
}

void NavMeshService::sceneLoaded() {
  // A query made during loading may already have built the mesh, in which case nothing is left to
  // do.
  if (dirty_) build();
}

}  // namespace drovan
