/*
 * Keeps mesh definitions under string ids and turns them into triangles only when asked. A
 * definition goes two ways: bounds, blend shape names and skeleton are handed to the media mesh
 * library at once, while the height grid or figure parts stay in an entry here. The build methods
 * read that entry later and choose a builder from its state; an id without an entry falls through
 * to the primitives. One counter shared by the entries stamps each definition, so a caller can
 * tell that a mesh built earlier is out of date.
 */
#include "platform/scene/MeshCatalog.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {

namespace {
constexpr std::string_view kTerrainPrefix = "terrain:";

// The parts with a blend shape fully on (poses naming no part are skipped).
std::vector<FigurePart> posed(const std::vector<FigurePart>& parts, const FigureBlendShape& shape) {
  // Works on a copy, and a pose replaces a part's placement instead of adding to it. Count and
  // order of the parts stay the same, which build relies on to pair vertices.
  std::vector<FigurePart> moved = parts;
  for (const FigurePartPose& pose : shape.poses) {
    if (pose.part < 0 || pose.part >= static_cast<int>(moved.size())) continue;
    FigurePart& p = moved[static_cast<size_t>(pose.part)];
    p.position = pose.position;
    p.euler = pose.euler;
    p.scale = pose.scale;
  }
  return moved;
}
}  // namespace

MeshCatalog::MeshCatalog(Engine& engine) : engine_(engine) {}

bool MeshCatalog::defineTerrain(const std::string& id, HeightGrid grid) {
  // Written as !(x > 0) so that a NaN spacing is refused too. The counts are tested first, so the
  // casts to size_t only see positive numbers.
  if (grid.columns < 2 || grid.rows < 2 || !(grid.spacingX > 0.0f) || !(grid.spacingZ > 0.0f) ||
      grid.heights.size() < static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows)) {
    engine_.log().error("terrain " + id + ": needs at least 2 x 2 heights and a cell size above 0");
    return false;
  }
  float lo = grid.heights[0], hi = lo;
  for (float h : grid.heights) {
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  MeshInfo info;
  // n samples span n - 1 cells: 5 columns at spacing 2 reach from x = 0 to x = 8.
  info.bounds.setMinMax({0, lo, 0}, {static_cast<float>(grid.columns - 1) * grid.spacingX, hi,
                                     static_cast<float>(grid.rows - 1) * grid.spacingZ});
  std::string meshId = std::string(kTerrainPrefix) + id;
  engine_.service<MediaService>().meshes().define(meshId, info);
  Entry& e = entries_[meshId];
  e.grid = std::move(grid);
  // defineFigure takes any id, so the entry may have held a figure before; its parts and skeleton
  // must go.
  e.parts.clear();
  e.skeleton.reset();
  engine_.service<MediaService>().meshes().defineSkeleton(meshId, nullptr);
  e.isTerrain = true;
  e.wide = false;
  e.revision = ++revisions_;
  return true;
}

bool MeshCatalog::defineTerrain(const std::string& id, const TerrainData& data) {
  if (!data.valid()) {
    engine_.log().error("terrain " + id + ": the terrain data is not valid");
    return false;
  }
  HeightGrid g;
  g.columns = data.samplesX;
  g.rows = data.samplesZ;
  // Spacing is size over cells, not over samples: a size of 100 with 101 samples gives 1. The
  // check above has to come before this division.
  g.spacingX = data.sizeX / static_cast<float>(data.samplesX - 1);
  g.spacingZ = data.sizeZ / static_cast<float>(data.samplesZ - 1);
  g.heights = data.heights;  // both row by row along z
  return defineTerrain(id, std::move(g));
}

const HeightGrid* MeshCatalog::terrain(std::string_view id) const {
  auto it = entries_.find(std::string(kTerrainPrefix) + std::string(id));
  // The pointer leads into the entry, so defining the same id again changes the grid behind it.
  return it != entries_.end() && it->second.isTerrain ? &it->second.grid : nullptr;
}

float MeshCatalog::terrainHeight(std::string_view id, float x, float z) const {
  const HeightGrid* g = terrain(id);
  if (!g) return 0.0f;
  float fx = std::clamp(x / g->spacingX, 0.0f, static_cast<float>(g->columns - 1));
  float fz = std::clamp(z / g->spacingZ, 0.0f, static_cast<float>(g->rows - 1));
  // Stops at the last cell so that c0 + 1 stays inside the grid. With 5 columns at spacing 2, x =
  // 8 gives fx = 4, c0 = 3 and tx = 1, the far edge of the last cell.
  int c0 = std::min(static_cast<int>(fx), g->columns - 2);
  int r0 = std::min(static_cast<int>(fz), g->rows - 2);
  float tx = fx - static_cast<float>(c0), tz = fz - static_cast<float>(r0);
  // On the triangles as drawn (and as the physics terrain collides): each cell is cut along
  // the diagonal from (c + 1, r) to (c, r + 1).
  float h00 = g->at(c0, r0), h10 = g->at(c0 + 1, r0), h01 = g->at(c0, r0 + 1),
        h11 = g->at(c0 + 1, r0 + 1);
  // The near triangle is measured from h00, the far one from h11. For tx = 0.75 and tz = 0.5 the
  // sum is 1.25, so the height is h11 + 0.25 (h01 - h11) + 0.5 (h10 - h11). Both give the same
  // height on the diagonal.
  if (tx + tz <= 1.0f) return h00 + (h10 - h00) * tx + (h01 - h00) * tz;
  return h11 + (h01 - h11) * (1.0f - tx) + (h10 - h11) * (1.0f - tz);
}

void MeshCatalog::defineFigure(const std::string& meshId, std::vector<FigurePart> parts,
                               SkeletonDefPtr skeleton) {
  defineFigure(meshId, std::move(parts), std::move(skeleton), {});
}

void MeshCatalog::defineFigure(const std::string& meshId, std::vector<FigurePart> parts,
                               SkeletonDefPtr skeleton, std::vector<FigureBlendShape> blendShapes) {
  MeshInfo info;
  info.bounds = figureBounds(parts);
  for (const FigureBlendShape& shape : blendShapes) {
    // Names go in by the same order in which build emits the shapes, so an index means the same
    // shape in both.
    info.blendShapes.push_back(shape.name);
    // The box holds the parts wherever the shapes take them.
    const std::vector<FigurePart> moved = posed(parts, shape);
    info.bounds.encapsulate(figureBounds(moved));
  }
  engine_.service<MediaService>().meshes().define(meshId, info);
  // Must run before the skeleton is moved into the entry below.
  engine_.service<MediaService>().meshes().defineSkeleton(meshId, skeleton);
  Entry& e = entries_[meshId];
  e.parts = std::move(parts);
  e.skeleton = std::move(skeleton);
  e.blendShapes = std::move(blendShapes);
  e.grid = HeightGrid{};
  e.isTerrain = false;
  const Vector3 size = info.bounds.size();
  // Only rigid figures without blend shapes can be wide, because build returns the block mesh
  // before it reaches the shapes. Height does not count: 90 x 3 x 20 is wide, 20 x 90 x 20 is not.
  e.wide = !e.skeleton && e.blendShapes.empty() && std::max(size.x, size.z) > kWideFigure;
  // Incremented before use, so a defined id never has revision 0, and redefining one gives it a
  // number no other entry has had.
  e.revision = ++revisions_;
}

bool MeshCatalog::isLevelled(std::string_view meshId) const {
  auto it = entries_.find(meshId);
  return it != entries_.end() && it->second.wide;
}

const std::vector<FigurePart>* MeshCatalog::figure(std::string_view meshId) const {
  auto it = entries_.find(meshId);
  return it != entries_.end() && !it->second.isTerrain ? &it->second.parts : nullptr;
}

bool MeshCatalog::build(std::string_view meshId, MeshData& out, int detail) const {
  auto it = entries_.find(meshId);
  if (it == entries_.end()) {
    if (meshId == "sphere") {
      // Fewer facets as it shrinks on screen.
      const int segments[kFigureDetailLevels] = {24, 12, 8},
                rings[kFigureDetailLevels] = {16, 8, 5};
      // Out-of-range details take the nearest level. Two triangles per facet make 24 x 16 x 2 =
      // 768 at detail 0 and 12 x 8 x 2 = 192 at detail 1.
      const int d = std::clamp(detail, 0, kFigureDetailLevels - 1);
      out = ProceduralMesh::sphere(segments[d], rings[d]);
      return true;
    }
    return ProceduralMesh::byName(meshId, out);
  }
  const Entry& e = it->second;
  if (e.isTerrain) {
    out = ProceduralMesh::heightfield(e.grid, kTerrainLevels);
    return true;
  }
  if (e.wide) {
    out = buildFigureCells(e.parts, kWideFigureCell);
    return true;
  }
  out = buildFigureMesh(e.parts, detail);
  // Each shape as the figure built again with its parts moved: the same parts in the same
  // order, so the vertices pair up one to one.
  for (const FigureBlendShape& shape : e.blendShapes) {
    const std::vector<FigurePart> moved = posed(e.parts, shape);
    MeshData target = buildFigureMesh(moved, detail);
    MeshBlendShape delta;
    delta.name = shape.name;
    // When the counts differ the shape keeps its name and its place with no deltas, so later
    // indices do not shift and MeshData::blended skips it.
    if (target.vertices.size() == out.vertices.size()) {
      delta.positions.reserve(out.vertices.size());
      delta.normals.reserve(out.vertices.size());
      for (size_t i = 0; i < out.vertices.size(); ++i) {
        delta.positions.push_back(target.vertices[i].position - out.vertices[i].position);
        delta.normals.push_back(target.vertices[i].normal - out.vertices[i].normal);
      }
    }
    out.blendShapes.push_back(std::move(delta));
  }
  return true;
}

bool MeshCatalog::buildArticulated(std::string_view meshId, MeshData& out, int detail) const {
  auto it = entries_.find(meshId);
  // On false, out is left untouched.
  if (it == entries_.end() || it->second.isTerrain || !it->second.skeleton) return false;
  out = buildArticulatedFigureMesh(it->second.parts, *it->second.skeleton, detail);
  return true;
}

SkeletonDefPtr MeshCatalog::skeleton(std::string_view meshId) const {
  auto it = entries_.find(meshId);
  return it == entries_.end() || it->second.isTerrain ? nullptr : it->second.skeleton;
}

uint64_t MeshCatalog::revision(std::string_view meshId) const {
  auto it = entries_.find(meshId);
  return it == entries_.end() ? 0 : it->second.revision;
}

}  // namespace drovan
