#include "platform/nav/NavBuildCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstring>
#include <string>
#include <type_traits>

namespace drovan {

namespace {

// A 64-bit hash of byte ranges, eight bytes at a time.
class Hasher {
 public:
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    add(size);
    while (size >= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      add(w);
      p += 8;
      size -= 8;
    }
    uint64_t tail = 0;
    if (size > 0) std::memcpy(&tail, p, size);
    add(tail);
  }
  template <class T>
  void vec(const std::vector<T>& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes(v.data(), v.size() * sizeof(T));
  }
  void count(size_t n) { add(n); }
  void value(float f) { bytes(&f, sizeof f); }
  void value(int i) { bytes(&i, sizeof i); }
  uint64_t result() const { return h_; }

 private:
  void add(uint64_t w) {
    h_ ^= w + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xFF51AFD7ED558CCDull;
    h_ ^= h_ >> 32;
  }
  uint64_t h_ = 0xCBF29CE484222325ull;
};

// The settings the build reads (the query and crowd settings are read by the service). The
// worker count does not change the mesh, but a build on other threads is kept apart, so that
// comparing the two still compares two builds.
void hashSettings(Hasher& h, const NavMeshSettings& s) {
  h.value(s.agentRadius);
  h.value(s.agentHeight);
  h.value(s.agentMaxClimb);
  h.value(s.agentMaxSlope);
  h.value(s.cellSize);
  h.value(s.cellHeight);
  h.value(s.tileSize);
  h.value(s.minRegionArea);
  h.value(s.buildThreads);
}

bool sameSettings(const NavMeshSettings& a, const NavMeshSettings& b) {
  Hasher ha, hb;
  hashSettings(ha, a);
  hashSettings(hb, b);
  // Bit for bit, through the same fields the hash reads.
  return ha.result() == hb.result() && std::memcmp(&a.agentRadius, &b.agentRadius, 4) == 0 &&
         std::memcmp(&a.agentHeight, &b.agentHeight, 4) == 0 &&
         std::memcmp(&a.agentMaxClimb, &b.agentMaxClimb, 4) == 0 &&
         std::memcmp(&a.agentMaxSlope, &b.agentMaxSlope, 4) == 0 &&
         std::memcmp(&a.cellSize, &b.cellSize, 4) == 0 &&
         std::memcmp(&a.cellHeight, &b.cellHeight, 4) == 0 && a.tileSize == b.tileSize &&
         std::memcmp(&a.minRegionArea, &b.minRegionArea, 4) == 0 &&
         a.buildThreads == b.buildThreads;
}

template <class T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

uint64_t hashOf(const NavBuildInput& in, const NavMeshSettings& s) {
  Hasher h;
  h.vec(in.soup.vertices);
  h.vec(in.soup.indices);
  h.vec(in.triangleAreas);
  h.count(in.obstacles.size());
  for (const NavBuildInput::Obstacle& o : in.obstacles) {
    h.vec(o.outline);
    h.value(o.minY);
    h.value(o.maxY);
  }
  hashSettings(h, s);
  return h.result();
}

bool sameInput(const NavBuildInput& a, const NavBuildInput& b) {
  if (!sameBytes(a.soup.vertices, b.soup.vertices) || !sameBytes(a.soup.indices, b.soup.indices) ||
      !sameBytes(a.triangleAreas, b.triangleAreas) || a.obstacles.size() != b.obstacles.size())
    return false;
  for (size_t i = 0; i < a.obstacles.size(); ++i) {
    const NavBuildInput::Obstacle &x = a.obstacles[i], &y = b.obstacles[i];
    if (!sameBytes(x.outline, y.outline) || std::memcmp(&x.minY, &y.minY, 4) != 0 ||
        std::memcmp(&x.maxY, &y.maxY, 4) != 0)
      return false;
  }
  return true;
}

}  // namespace

struct NavBuildCache::Entry {
  uint64_t hash = 0;
  NavBuildInput input;
  NavMeshSettings settings;
  /// The mesh's parameters and its tiles: each tile's data and reference, in tile order (the
  /// order they were added in).
  dtNavMeshParams params{};
  struct Tile {
    std::vector<unsigned char> data;
    dtTileRef ref = 0;
  };
  std::vector<Tile> tiles;
  /// The rest of the result, its mesh left empty.
  NavBuildResult rest;
};

NavBuildCache::NavBuildCache() = default;
NavBuildCache::~NavBuildCache() = default;

size_t NavBuildCache::size() const {
  return entries_.size();
}

std::optional<NavBuildResult> NavBuildCache::find(const NavBuildInput& input,
                                                  const NavMeshSettings& settings) {
  const uint64_t hash = hashOf(input, settings);
  if (entries_.empty()) return std::nullopt;
  for (const Entry& e : entries_) {
    if (e.hash != hash || !sameSettings(e.settings, settings) || !sameInput(e.input, input))
      continue;
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&e.params))) return std::nullopt;
    // Added in the order the build added them, each at its old reference: the links between
    // polygons come out as they did then, so queries answer exactly as on the built mesh.
    for (const Entry::Tile& t : e.tiles) {
      auto* data =
          static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.data.size()), DT_ALLOC_PERM));
      if (!data) return std::nullopt;
      std::memcpy(data, t.data.data(), t.data.size());
      if (dtStatusFailed(mesh->addTile(data, static_cast<int>(t.data.size()), DT_TILE_FREE_DATA,
                                       t.ref, nullptr))) {
        dtFree(data);
        return std::nullopt;
      }
    }
    NavBuildResult out;
    out.mesh = std::move(mesh);
    out.areaFlags = e.rest.areaFlags;
    out.tiles = e.rest.tiles;
    out.polygons = e.rest.polygons;
    out.walkableTriangles = e.rest.walkableTriangles;
    out.heights = e.rest.heights;
    out.cellSize = e.rest.cellSize;
    out.cellHeight = e.rest.cellHeight;
    out.tileSize = e.rest.tileSize;
    out.warnings = e.rest.warnings;
    return out;
  }
  return std::nullopt;
}

void NavBuildCache::store(NavBuildInput input, const NavMeshSettings& settings,
                          const NavBuildResult& result) {
  // Nothing to gain from keeping a build of no geometry.
  if (!result.mesh || input.soup.indices.empty()) return;
  Entry e;
  e.hash = hashOf(input, settings);
  e.input = std::move(input);
  e.settings = settings;
  const dtNavMesh& mesh = *result.mesh;
  e.params = *mesh.getParams();
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header || !tile->data || tile->dataSize <= 0) continue;
    Entry::Tile t;
    t.data.assign(tile->data, tile->data + tile->dataSize);
    t.ref = mesh.getTileRef(tile);
    e.tiles.push_back(std::move(t));
  }
  e.rest.areaFlags = result.areaFlags;
  e.rest.tiles = result.tiles;
  e.rest.polygons = result.polygons;
  e.rest.walkableTriangles = result.walkableTriangles;
  e.rest.heights = result.heights;
  e.rest.cellSize = result.cellSize;
  e.rest.cellHeight = result.cellHeight;
  e.rest.tileSize = result.tileSize;
  e.rest.warnings = result.warnings;
  if (entries_.size() >= kCapacity) {
    // The build quickest to make again goes: the one of the fewest triangles, the oldest of
    // those. A large world visited between small scenes stays.
    auto cheapest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->input.soup.indices.size() < cheapest->input.soup.indices.size()) cheapest = it;
    entries_.erase(cheapest);
  }
  entries_.push_back(std::move(e));
}

}  // namespace drovan
