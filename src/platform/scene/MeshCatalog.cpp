#include "platform/scene/MeshCatalog.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {

namespace {
constexpr std::string_view kTerrainPrefix = "terrain:";
}

MeshCatalog::MeshCatalog(Engine& engine) : engine_(engine) {}

bool MeshCatalog::defineTerrain(const std::string& id, HeightGrid grid) {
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
  info.bounds.setMinMax({0, lo, 0}, {static_cast<float>(grid.columns - 1) * grid.spacingX, hi,
                                     static_cast<float>(grid.rows - 1) * grid.spacingZ});
  std::string meshId = std::string(kTerrainPrefix) + id;
  engine_.service<MediaService>().meshes().define(meshId, info);
  Entry& e = entries_[meshId];
  e.grid = std::move(grid);
  e.parts.clear();
  e.skeleton.reset();
  engine_.service<MediaService>().meshes().defineSkeleton(meshId, nullptr);
  e.isTerrain = true;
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
  g.spacingX = data.sizeX / static_cast<float>(data.samplesX - 1);
  g.spacingZ = data.sizeZ / static_cast<float>(data.samplesZ - 1);
  g.heights = data.heights;  // both row by row along z
  return defineTerrain(id, std::move(g));
}

const HeightGrid* MeshCatalog::terrain(std::string_view id) const {
  auto it = entries_.find(std::string(kTerrainPrefix) + std::string(id));
  return it != entries_.end() && it->second.isTerrain ? &it->second.grid : nullptr;
}

float MeshCatalog::terrainHeight(std::string_view id, float x, float z) const {
  const HeightGrid* g = terrain(id);
  if (!g) return 0.0f;
  float fx = std::clamp(x / g->spacingX, 0.0f, static_cast<float>(g->columns - 1));
  float fz = std::clamp(z / g->spacingZ, 0.0f, static_cast<float>(g->rows - 1));
  int c0 = std::min(static_cast<int>(fx), g->columns - 2);
  int r0 = std::min(static_cast<int>(fz), g->rows - 2);
  float tx = fx - static_cast<float>(c0), tz = fz - static_cast<float>(r0);
  // On the triangles as drawn (and as the physics terrain collides): each cell is cut along
  // the diagonal from (c + 1, r) to (c, r + 1).
  float h00 = g->at(c0, r0), h10 = g->at(c0 + 1, r0), h01 = g->at(c0, r0 + 1),
        h11 = g->at(c0 + 1, r0 + 1);
  if (tx + tz <= 1.0f) return h00 + (h10 - h00) * tx + (h01 - h00) * tz;
  return h11 + (h01 - h11) * (1.0f - tx) + (h10 - h11) * (1.0f - tz);
}

void MeshCatalog::defineFigure(const std::string& meshId, std::vector<FigurePart> parts,
                               SkeletonDefPtr skeleton) {
  MeshInfo info;
  info.bounds = figureBounds(parts);
  engine_.service<MediaService>().meshes().define(meshId, info);
  engine_.service<MediaService>().meshes().defineSkeleton(meshId, skeleton);
  Entry& e = entries_[meshId];
  e.parts = std::move(parts);
  e.skeleton = std::move(skeleton);
  e.grid = HeightGrid{};
  e.isTerrain = false;
  e.revision = ++revisions_;
}

const std::vector<FigurePart>* MeshCatalog::figure(std::string_view meshId) const {
  auto it = entries_.find(std::string(meshId));
  return it != entries_.end() && !it->second.isTerrain ? &it->second.parts : nullptr;
}

bool MeshCatalog::build(std::string_view meshId, MeshData& out, int detail) const {
  auto it = entries_.find(std::string(meshId));
  if (it == entries_.end()) return ProceduralMesh::byName(meshId, out);
  out = it->second.isTerrain ? ProceduralMesh::heightfield(it->second.grid)
                             : buildFigureMesh(it->second.parts, detail);
  return true;
}

bool MeshCatalog::buildArticulated(std::string_view meshId, MeshData& out, int detail) const {
  auto it = entries_.find(std::string(meshId));
  if (it == entries_.end() || it->second.isTerrain || !it->second.skeleton) return false;
  out = buildArticulatedFigureMesh(it->second.parts, *it->second.skeleton, detail);
  return true;
}

SkeletonDefPtr MeshCatalog::skeleton(std::string_view meshId) const {
  auto it = entries_.find(std::string(meshId));
  return it == entries_.end() || it->second.isTerrain ? nullptr : it->second.skeleton;
}

uint64_t MeshCatalog::revision(std::string_view meshId) const {
  auto it = entries_.find(std::string(meshId));
  return it == entries_.end() ? 0 : it->second.revision;
}

}  // namespace drovan
