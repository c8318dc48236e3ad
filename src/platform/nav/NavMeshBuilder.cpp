/*
 * Builds a tiled Detour navigation mesh from a triangle soup with Recast. buildNavMesh turns the
 * settings into voxel units, lays a grid of tiles over the ground, gives each tile the triangles
 * near it and lets several threads run TileBuilder::build on the tiles. A tile goes from voxels
 * through regions and contours to polygons, packed into a Detour data block. The calling thread
 * alone then adds the blocks in grid order, so the mesh does not depend on which worker finished
 * first. A tile that fails leaves a warning and a hole, while the others are still added.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>

#include "platform/math/Mathf.h"
#include "platform/nav/NavArea.h"

namespace drovan {

// The mesh comes from Detour's allocator and must go back to it; this also frees the tiles added
// with DT_TILE_FREE_DATA.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}

namespace {

// Recast area ids: 0 is nothing walkable; area type a becomes a + 1; "NotWalkable" geometry is
// rasterised with the highest id so that it wins where it meets walkable ground (Recast keeps
// the larger id of two merged surfaces) and is cleared before erosion.
constexpr unsigned char kBlockedArea = RC_WALKABLE_AREA;
// Maps 0..31 to 1..32, which stays below RC_WALKABLE_AREA (63), so no area type can be taken for
// blocked ground.
constexpr unsigned char recastArea(int area) {
  return static_cast<unsigned char>(area + 1);
}

// The settings after clamping, with automatic sizes filled in. The floats are world units, except
// the slope in degrees; the ints are counts of cells or voxels.
struct Resolved {
  float radius, height, climb, slope, cs, ch;
  int tileSize;
  int walkableHeight, walkableClimb, walkableRadius, borderSize;
  int minRegionCells;
};

// Voxels along the longer side of the world at most, when the cell size is picked: build time
// grows with the voxel count.
constexpr float kMaxAutoCells = 1600.0f;
// Voxel columns over the whole ground at most, when the cell size is picked and the agent is
// wide enough for the cells it gives (a cell never wider than the agent's radius): so a wide
// square of country builds in a fraction of a second on one core.
constexpr float kMaxAutoColumns = 1.0e6f;

// An automatic cell size is the largest of three: half the radius, the extent over 1600, and the
// square root of the area over a million, capped at the radius. A radius of 0.5 on 1000 by 1000
// gives 0.25, 0.625 and 0.5, so 0.625 is used.
Resolved resolve(const NavMeshSettings& s, float worldExtent, float worldArea) {
  Resolved r{};
  r.radius = std::max(0.01f, s.agentRadius);
  r.height = std::max(0.05f, s.agentHeight);
  r.climb = std::max(0.0f, s.agentMaxClimb);
  r.slope = Mathf::clamp(s.agentMaxSlope, 0.0f, 89.9f);
  r.cs =
      s.cellSize > 0.0f
          ? s.cellSize
          : std::max({r.radius * 0.5f, worldExtent / kMaxAutoCells,
                      std::min(r.radius, std::sqrt(std::max(0.0f, worldArea) / kMaxAutoColumns))});
  r.ch = s.cellHeight > 0.0f ? s.cellHeight : r.cs * 0.5f;
  r.tileSize = std::clamp(s.tileSize, 16, 512);
  // Height and radius round up and climb rounds down, so the voxel agent is never smaller or more
  // able than the real one. With ch 0.15, a height of 2 becomes 14 voxels and a climb of 0.4
  // becomes 2.
  r.walkableHeight = static_cast<int>(std::ceil(r.height / r.ch));
  r.walkableClimb = static_cast<int>(std::floor(r.climb / r.ch));
  r.walkableRadius = static_cast<int>(std::ceil(r.radius / r.cs));
  // Margin voxelised around each tile. Erosion reaches walkableRadius cells, so without ground
  // from beyond the edge each tile would shrink at its seams and neighbours would not join; 3 more
  // cells are slack.
  r.borderSize = r.walkableRadius + 3;
  // From world area to cells: an area of 2 with cells of 0.25 gives 32.
  r.minRegionCells = static_cast<int>(std::max(0.0f, s.minRegionArea) / (r.cs * r.cs));
  return r;
}

// One tile's place in the grid and the triangles that may touch it or its border. A triangle near
// a seam is listed in several jobs.
struct TileJob {
  int tx = 0, tz = 0;
  std::vector<int> triangles;  // indices into the input's triangle list
};

// What one tile's build leaves behind. The data block is allocated by Detour and belongs to the
// holder of this struct until addTile succeeds. Null data with an empty warning means that the
// tile has no ground, which is a normal result.
struct TileOutput {
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
  std::string warning;
};

// Frees Recast build objects on every exit path.
struct RecastScratch {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  // Recast's free functions accept null, so a build may return after any stage with the later
  // pointers still unset.
  ~RecastScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// Builds single tiles from shared input. build() is const and keeps its working state in locals,
// so threads can share one object. The input, vertices, areas and flags are held by reference:
// they must outlive the builder and stay unchanged while tiles are being built.
class TileBuilder {
 public:
  TileBuilder(const NavBuildInput& input, const std::vector<float>& verts,
              const std::vector<unsigned char>& recastAreas, const Resolved& r, const float* origin,
              float minY, float maxY, const std::array<uint16_t, 32>& flags)
      : input_(input),
        verts_(verts),
        areas_(recastAreas),
        r_(r),
        minY_(minY),
        maxY_(maxY),
        flags_(flags) {
    origin_[0] = origin[0];
    origin_[1] = origin[1];
    origin_[2] = origin[2];
  }

  // Runs Recast's stages in a fixed order, each working on the result of the one before, and
  // returns at the first failure with a warning and no data.
  TileOutput build(const TileJob& job) const {
    TileOutput out;
    rcContext ctx(false);
    const float tileWorld = static_cast<float>(r_.tileSize) * r_.cs;
    const float pad = static_cast<float>(r_.borderSize) * r_.cs;

    rcConfig cfg{};
    cfg.cs = r_.cs;
    cfg.ch = r_.ch;
    cfg.walkableSlopeAngle = r_.slope;
    cfg.walkableHeight = r_.walkableHeight;
    cfg.walkableClimb = r_.walkableClimb;
    cfg.walkableRadius = r_.walkableRadius;
    // At most 12 world units along a border edge, given in cells: 48 for cells of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / r_.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = r_.minRegionCells;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = r_.tileSize;
    cfg.borderSize = r_.borderSize;
    // The border lies on both sides: 64 cells with a border of 5 make a field of 74. The bounds
    // below are widened by the same amount and must match.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // Height samples every six cells, allowed to be off by one voxel height; both values are in
    // world units.
    cfg.detailSampleDist = r_.cs * 6.0f;
    cfg.detailSampleMaxError = r_.ch;
    // With 64 cells of 0.25 a tile is 16 wide, so tile 1 covers 16..32 from the origin, and a
    // border of 5 cells widens that to 14.75..33.25.
    cfg.bmin[0] = origin_[0] + static_cast<float>(job.tx) * tileWorld - pad;
    // The vertical range is the same for all tiles, so voxel heights line up across seams.
    cfg.bmin[1] = minY_;
    cfg.bmin[2] = origin_[2] + static_cast<float>(job.tz) * tileWorld - pad;
    cfg.bmax[0] = origin_[0] + static_cast<float>(job.tx + 1) * tileWorld + pad;
    cfg.bmax[1] = maxY_;
    cfg.bmax[2] = origin_[2] + static_cast<float>(job.tz + 1) * tileWorld + pad;

    RecastScratch s;
    s.solid = rcAllocHeightfield();
    if (!s.solid || !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                         cfg.cs, cfg.ch)) {
      out.warning = "out of memory for a tile's heightfield";
      return out;
    }
    // Only the indices are gathered per tile; they still point into the vertex array of the whole
    // world.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(job.triangles.size() * 3);
    areas.reserve(job.triangles.size());
    for (int t : job.triangles) {
      const size_t k = static_cast<size_t>(t) * 3;
      tris.push_back(input_.soup.indices[k]);
      tris.push_back(input_.soup.indices[k + 1]);
      tris.push_back(input_.soup.indices[k + 2]);
      // Triangles with RC_NULL_AREA are rasterised too: steep walls and ceilings become solid
      // spans that limit climb and headroom without being ground.
      areas.push_back(areas_[static_cast<size_t>(t)]);
    }
    // The last argument is the merge threshold: where span tops lie within the climb of each
    // other, the larger area id is kept, which is what kBlockedArea counts on.
    if (!rcRasterizeTriangles(&ctx, verts_.data(), static_cast<int>(verts_.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *s.solid,
                              cfg.walkableClimb)) {
      out.warning = "could not rasterise a tile";
      return out;
    }
    // The first filter can make low steps walkable again, so it runs before the ledge and headroom
    // filters, which must have the last word.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);

    s.chf = rcAllocCompactHeightfield();
    if (!s.chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.chf)) {
      out.warning = "could not build a tile's compact heightfield";
      return out;
    }
    // The compact field holds what the later stages need, so the large one goes early to keep peak
    // memory down. The null stops the destructor from freeing it twice.
    rcFreeHeightField(s.solid);
    s.solid = nullptr;

    // The blocked id has done its work once spans are merged; left in place, it would let the tops
    // of blocking geometry become polygons.
    for (int i = 0; i < s.chf->spanCount; ++i)
      if (s.chf->areas[i] == kBlockedArea) s.chf->areas[i] = RC_NULL_AREA;
    for (const auto& ob : input_.obstacles)
      markObstacle(ctx, ob, cfg, *s.chf);
    // Erode after clearing blocked ground and obstacles so agents keep their radius from them.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.chf)) {
      out.warning = "could not erode a tile";
      return out;
    }
    // Monotone partitioning: the quickest that keeps area types apart (this Recast's layer
    // partitioning merges them); tiles keep its long thin polygons short.
    if (!rcBuildRegionsMonotone(&ctx, *s.chf, cfg.borderSize, cfg.minRegionArea,
                                cfg.mergeRegionArea)) {
      out.warning = "could not build a tile's regions";
      return out;
    }
    s.cset = rcAllocContourSet();
    if (!s.cset ||
        !rcBuildContours(&ctx, *s.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.cset)) {
      out.warning = "could not build a tile's contours";
      return out;
    }
    // No contours means no walkable ground here: an empty tile, not a failure.
    if (s.cset->nconts == 0) return out;
    s.pmesh = rcAllocPolyMesh();
    if (!s.pmesh || !rcBuildPolyMesh(&ctx, *s.cset, cfg.maxVertsPerPoly, *s.pmesh)) {
      out.warning = "could not build a tile's polygons";
      return out;
    }
    s.dmesh = rcAllocPolyMeshDetail();
    if (!s.dmesh || !rcBuildPolyMeshDetail(&ctx, *s.pmesh, *s.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *s.dmesh)) {
      out.warning = "could not build a tile's detail mesh";
      return out;
    }
    if (s.pmesh->npolys == 0) return out;
    // Detour indexes a tile's vertices with 16 bits and refuses 0xffff or more; checking here
    // gives a warning that names the cause.
    if (s.pmesh->nverts >= 0xffff) {
      out.warning = "a tile has too many vertices";
      return out;
    }
    for (int i = 0; i < s.pmesh->npolys; ++i) {
      // Only the flag lookup goes back to area types: id 3 is area 2 and takes flags_[2]. The
      // polygon itself keeps the shifted id as its area.
      unsigned char a = s.pmesh->areas[i];
      s.pmesh->flags[i] = a >= 1 && a <= 32 ? flags_[a - 1u] : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = s.pmesh->verts;
    params.vertCount = s.pmesh->nverts;
    params.polys = s.pmesh->polys;
    params.polyAreas = s.pmesh->areas;
    params.polyFlags = s.pmesh->flags;
    params.polyCount = s.pmesh->npolys;
    params.nvp = s.pmesh->nvp;
    params.detailMeshes = s.dmesh->meshes;
    params.detailVerts = s.dmesh->verts;
    params.detailVertsCount = s.dmesh->nverts;
    params.detailTris = s.dmesh->tris;
    params.detailTriCount = s.dmesh->ntris;
    // Detour wants these three in world units, not the voxel counts that Recast was given.
    params.walkableHeight = r_.height;
    params.walkableRadius = r_.radius;
    params.walkableClimb = r_.climb;
    // Detour's tile y is the grid's z.
    params.tileX = job.tx;
    params.tileY = job.tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, s.pmesh->bmin);
    rcVcopy(params.bmax, s.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets Detour find the polygons near a point without testing each one in the tile.
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
      out.warning = "could not pack a tile";
      return out;
    }
    out.polygons = s.pmesh->npolys;
    return out;
  }

 private:
  // Clears the ground inside an obstacle's outline between minY and maxY. The outline is taken as
  // a convex polygon, and fewer than three points mark nothing. Its bounding box is first tested
  // against the tile with its border, so obstacles beyond the border cost little, while those just
  // past a seam still count for erosion.
  void markObstacle(rcContext& ctx, const NavBuildInput::Obstacle& ob, const rcConfig& cfg,
                    rcCompactHeightfield& chf) const {
    if (ob.outline.size() < 3) return;
    float lo[2] = {ob.outline[0].x, ob.outline[0].z}, hi[2] = {lo[0], lo[1]};
    std::vector<float> v;
    v.reserve(ob.outline.size() * 3);
    for (const Vector3& p : ob.outline) {
      lo[0] = std::min(lo[0], p.x);
      lo[1] = std::min(lo[1], p.z);
      hi[0] = std::max(hi[0], p.x);
      hi[1] = std::max(hi[1], p.z);
      // Recast expects xyz triples but takes the height range from minY and maxY, so the y here
      // only fills the layout.
      v.insert(v.end(), {p.x, ob.minY, p.z});
    }
    if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2])
      return;
    rcMarkConvexPolyArea(&ctx, v.data(), static_cast<int>(ob.outline.size()), ob.minY, ob.maxY,
                         RC_NULL_AREA, chf);
  }

  const NavBuildInput& input_;
  const std::vector<float>& verts_;
  const std::vector<unsigned char>& areas_;
  Resolved r_;
  float origin_[3];
  float minY_, maxY_;
  const std::array<uint16_t, 32>& flags_;
};

// The fewest bits that can number v things: 1 gives 0, 5 gives 3, 64 gives 6. Needs v no greater
// than 2^31.
unsigned int ilog2NextPow2(unsigned int v) {
  unsigned int bits = 0;
  while ((1u << bits) < v)
    ++bits;
  return bits;
}

// A mesh with room for one tile and none in it, so that a build without a usable result still
// hands out a mesh that can be queried and finds nothing. Null only when the allocation fails.
NavMeshPtr emptyMesh() {
  NavMeshPtr mesh(dtAllocNavMesh());
  dtNavMeshParams p{};
  p.tileWidth = 1.0f;
  p.tileHeight = 1.0f;
  p.maxTiles = 1;
  p.maxPolys = 1;
  if (mesh) mesh->init(&p);
  return mesh;
}

}  // namespace

// The input is taken by value and lives until the workers are joined, since they read it by
// reference. The soup's indices are used as they are, so each must name an existing vertex.
// Problems are reported through result.warnings, with an empty mesh where no mesh can be made.
NavBuildResult buildNavMesh(NavBuildInput input, const NavMeshSettings& settings) {
  NavBuildResult result;
  const size_t triCount = input.soup.indices.size() / 3;
  std::vector<float> verts;
  verts.reserve(input.soup.vertices.size() * 3);
  for (const Vector3& v : input.soup.vertices)
    verts.insert(verts.end(), {v.x, v.y, v.z});

  // Polygon flags are 16 bits: give each area present its own bit, in area order.
  std::array<bool, 32> used{};
  // NotWalkable never becomes a polygon, so it gets no bit.
  for (size_t t = 0; t < triCount && t < input.triangleAreas.size(); ++t)
    if (NavArea::valid(input.triangleAreas[t]) && input.triangleAreas[t] != NavArea::NotWalkable)
      used[input.triangleAreas[t]] = true;
  // Bits follow the areas present, not their numbers: areas 0, 2 and 7 get 1, 2 and 4.
  int nextBit = 0;
  for (int a = 0; a < NavArea::Count; ++a) {
    if (!used[static_cast<size_t>(a)]) continue;
    // Tested for equality, so the warning comes once, at the seventeenth area; from there on the
    // last bit is shared.
    if (nextBit == 16)
      result.warnings.push_back("more than 16 area types in one mesh; area " + std::to_string(a) +
                                " and later share a mask bit with area 15's");
    result.areaFlags[static_cast<size_t>(a)] = static_cast<uint16_t>(1u << std::min(nextBit, 15));
    ++nextBit;
  }

  // Bounds of the geometry: the tile grid starts at its corner.
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
  // With nothing to build, the resolved sizes are still reported.
  if (triCount == 0 || input.soup.vertices.empty()) {
    const Resolved r = resolve(settings, 0.0f, 0.0f);
    result.cellSize = r.cs;
    result.cellHeight = r.ch;
    result.mesh = emptyMesh();
    result.tileSize = r.tileSize;
    return result;
  }
  // Starts from a real vertex rather than zero, so that a world far from the origin does not
  // stretch its grid back to it.
  bmin[0] = bmax[0] = input.soup.vertices[0].x;
  bmin[1] = bmax[1] = input.soup.vertices[0].y;
  bmin[2] = bmax[2] = input.soup.vertices[0].z;
  for (const Vector3& p : input.soup.vertices) {
    bmin[0] = std::min(bmin[0], p.x);
    bmin[1] = std::min(bmin[1], p.y);
    bmin[2] = std::min(bmin[2], p.z);
    bmax[0] = std::max(bmax[0], p.x);
    bmax[1] = std::max(bmax[1], p.y);
    bmax[2] = std::max(bmax[2], p.z);
  }
  Resolved r = resolve(settings, std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]),
                       (bmax[0] - bmin[0]) * (bmax[2] - bmin[2]));
  result.cellSize = r.cs;
  result.cellHeight = r.ch;
  // Room above the highest surface for the agent, and a cell below the lowest.
  const float minY = bmin[1] - r.ch;
  const float maxY = bmax[1] + r.height + r.ch;

  // Large worlds get larger tiles so that tile and polygon ids still fit Detour's 32-bit refs.
  int tilesX = 0, tilesZ = 0;
  // Doubles the tile size until the grid has at most 4096 tiles or the size reaches 512. A 1000 by
  // 1000 world with cells of 0.25 and tiles of 32 cells needs 125 x 125 = 15625 tiles; at 64 cells
  // it needs 63 x 63 = 3969, which fits.
  for (;;) {
    const float tileWorld = static_cast<float>(r.tileSize) * r.cs;
    tilesX = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / tileWorld)));
    tilesZ = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / tileWorld)));
    if (static_cast<long>(tilesX) * tilesZ <= 4096 || r.tileSize >= 512) break;
    r.tileSize = std::min(512, r.tileSize * 2);
  }
  result.tileSize = r.tileSize;
  // Computed again because the loop may have changed the tile size.
  const float tileWorld = static_cast<float>(r.tileSize) * r.cs;
  const float pad = static_cast<float>(r.borderSize) * r.cs;
  std::vector<TileJob> jobs(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesZ));
  for (int tz = 0; tz < tilesZ; ++tz)
    for (int tx = 0; tx < tilesX; ++tx) {
      TileJob& j =
          jobs[static_cast<size_t>(tz) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx)];
      j.tx = tx;
      j.tz = tz;
    }
  // The clamp matters at the rim: padding reaches outside the grid, and a point exactly on the far
  // edge would otherwise land one tile past the last.
  auto tileIndex = [&](float v, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((v - origin) / tileWorld)), 0, count - 1);
  };

  // Each triangle's area id (walkable only when it faces up and is not too steep), and the
  // tiles its footprint, widened by the tile border, touches.
  const float minUp = std::cos(r.slope * Mathf::Deg2Rad);
  // Null is the default, so triangles that are too steep, face down or carry an area outside 0..31
  // stay solid without becoming ground.
  std::vector<unsigned char> recastAreas(triCount, RC_NULL_AREA);
  result.walkableTriangles.assign(triCount, 0);
  for (size_t t = 0; t < triCount; ++t) {
    const Vector3& a = input.soup.vertices[static_cast<size_t>(input.soup.indices[t * 3])];
    const Vector3& b = input.soup.vertices[static_cast<size_t>(input.soup.indices[t * 3 + 1])];
    const Vector3& c = input.soup.vertices[static_cast<size_t>(input.soup.indices[t * 3 + 2])];
    // Triangles past the end of the area list count as Walkable.
    const int area = t < input.triangleAreas.size() ? input.triangleAreas[t] : NavArea::Walkable;
    if (area == NavArea::NotWalkable) {
      recastAreas[t] = kBlockedArea;
    } else if (NavArea::valid(area)) {
      // The normal's y over its length is the cosine of the slope, compared with minUp: a limit of
      // 45 degrees asks for about 0.707. The winding decides the sign, so a face turned down
      // fails. The length test keeps degenerate triangles out of the division.
      const Vector3 n = Vector3::cross(b - a, c - a);
      const float len = n.magnitude();
      if (len > 1e-12f && n.y / len >= minUp) {
        recastAreas[t] = recastArea(area);
        result.walkableTriangles[t] = 1;
      }
    }
    const float lox = std::min({a.x, b.x, c.x}), hix = std::max({a.x, b.x, c.x});
    const float loz = std::min({a.z, b.z, c.z}), hiz = std::max({a.z, b.z, c.z});
    // Uses the bounding box of the footprint, which may list a tile the triangle misses but leaves
    // out none it touches. With tiles 16 wide and a pad of 1.25, a triangle over 15..15.5 reaches
    // 13.75..16.75 and goes to tiles 0 and 1.
    const int x0 = tileIndex(lox - pad, bmin[0], tilesX),
              x1 = tileIndex(hix + pad, bmin[0], tilesX);
    const int z0 = tileIndex(loz - pad, bmin[2], tilesZ),
              z1 = tileIndex(hiz + pad, bmin[2], tilesZ);
    for (int tz = z0; tz <= z1; ++tz)
      for (int tx = x0; tx <= x1; ++tx)
        jobs[static_cast<size_t>(tz) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx)]
            .triangles.push_back(static_cast<int>(t));
  }
  // Removes tiles without geometry and keeps the order of the rest. At least one job remains,
  // since there is a triangle and its tile range is clamped to the grid.
  std::erase_if(jobs, [](const TileJob& j) { return j.triangles.empty(); });

  TileBuilder builder(input, verts, recastAreas, r, bmin, minY, maxY, result.areaFlags);
  // Sized before the threads start: each job writes only its own slot, so no lock is needed and
  // the order of the results is fixed.
  std::vector<TileOutput> outputs(jobs.size());
  unsigned threads = settings.buildThreads > 0
                         ? static_cast<unsigned>(settings.buildThreads)
                         : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
  // No more threads than tiles. The count includes the calling thread, so one less is started as
  // workers.
  threads = std::min<unsigned>(threads, static_cast<unsigned>(jobs.size()));
  // Workers and this thread take tiles in turn; the height index is one more job beside them.
  // All of them only read the input. A worker that cannot be started leaves its share to the
  // others, so the build finishes whatever the platform allows.
  std::atomic<size_t> next{0};
  // The atomic increment gives each index to exactly one thread, and a thread with a cheap tile
  // simply takes the next.
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++)
      outputs[i] = builder.build(jobs[i]);
  };
  std::vector<std::thread> pool;
  std::thread heights;
  if (threads > 1) {
    try {
      // Writes only result.heights, which the tile builds do not touch.
      heights = std::thread([&] { result.heights.index(input.soup, result.walkableTriangles); });
      for (unsigned w = 1; w < threads; ++w)
        pool.emplace_back(work);
    } catch (const std::system_error&) {
      // Go on with the threads started so far.
    }
  }
  // Remembers whether the index thread started; if not, the index is made on this thread after the
  // tiles.
  const bool heightsAside = heights.joinable();
  work();
  // The outputs may be read only after these joins, and a std::thread destroyed while still
  // joinable would end the program.
  for (std::thread& th : pool)
    th.join();
  if (heightsAside)
    heights.join();
  else
    result.heights.index(input.soup, result.walkableTriangles);

  int maxPolys = 1;
  for (const TileOutput& o : outputs) {
    maxPolys = std::max(maxPolys, o.polygons);
    // The same trouble in many tiles is reported once.
    if (!o.warning.empty() && std::find(result.warnings.begin(), result.warnings.end(),
                                        o.warning) == result.warnings.end())
      result.warnings.push_back(o.warning);
  }
  // A 32-bit polygon reference holds tile, polygon and a salt, for which Detour requires at least
  // 10 bits, so 22 are left. 3969 tiles take 12 bits, leaving room for 1024 polygons a tile.
  const unsigned tileBits = ilog2NextPow2(static_cast<unsigned>(tilesX * tilesZ));
  const unsigned polyBits = ilog2NextPow2(static_cast<unsigned>(maxPolys));
  // For the exits before any tile is handed to the mesh, while the outputs still own their blocks.
  auto freeAll = [&] {
    for (TileOutput& o : outputs)
      if (o.data) dtFree(o.data);
  };
  if (tileBits + polyBits > 22) {
    freeAll();
    result.warnings.push_back("the world is too large for one navigation mesh (" +
                              std::to_string(tilesX * tilesZ) + " tiles of up to " +
                              std::to_string(maxPolys) + " polygons); use a larger cell size");
    result.mesh = emptyMesh();
    return result;
  }

  NavMeshPtr mesh(dtAllocNavMesh());
  dtNavMeshParams p{};
  rcVcopy(p.orig, bmin);
  p.tileWidth = tileWorld;
  p.tileHeight = tileWorld;
  // Counts the whole grid, empty tiles included, to agree with the tileBits checked above.
  p.maxTiles = tilesX * tilesZ;
  p.maxPolys = 1 << polyBits;
  if (!mesh || dtStatusFailed(mesh->init(&p))) {
    freeAll();
    result.warnings.push_back("could not set up the navigation mesh");
    result.mesh = emptyMesh();
    return result;
  }
  for (TileOutput& o : outputs) {
    if (!o.data) continue;
    // On success the mesh owns the block and frees it; on failure it is still ours, hence the
    // dtFree. A reference of 0 lets Detour choose the tile's slot.
    if (dtStatusFailed(mesh->addTile(o.data, o.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(o.data);
      result.warnings.push_back("could not add a tile");
    } else {
      ++result.tiles;
      result.polygons += o.polygons;
    }
    o.data = nullptr;
  }
  result.mesh = std::move(mesh);
  return result;
}

}  // namespace drovan
