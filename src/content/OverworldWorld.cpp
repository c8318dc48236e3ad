#include "content/OverworldWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "content/SceneKit.h"
#include "content/WorldFigures.h"
#include "frontend/propAnim.h"
#include "frontend/signBrightness.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/media/MediaService.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshCatalog.h"

namespace drovan::world {

namespace {

// Terrain tiles: the world in kTiles x kTiles squares, each its own collider, drawn mesh and
// navigation source, tagged by its ground.
constexpr int kTiles = 5;
// Nature is scattered one chance per cell of this size.
constexpr float kScatterCell = 15.0f;
// The narrowest solid that cuts the walking surface (its cells are 1.5 m).
constexpr float kThinnestCut = 1.6f;
// ...and drawn in blocks of this size, one figure each.
constexpr float kNatureBlock = 100.0f;

// A fixed little generator, so the world is the same whatever the game's own draws.
struct Dice {
  // The arithmetic wraps at 32 bits, as unsigned numbers do. The sequence depends on the seed and
  // on how many draws came before, so an extra draw changes everything that follows it.
  uint32_t state;
  explicit Dice(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
  int pick(int n) { return std::min(n - 1, static_cast<int>(next() * static_cast<float>(n))); }
};

// A solid box standing in the world, turned about the vertical by `yaw` degrees: what the
// world's figures are made solid with, kept so the layout can look past them while it is built.
struct SolidBox {
  // Position, half size and turn in world units, with scale already applied. Only the turn about
  // the vertical is kept, so figures listed here have to stand upright.
  Vector3 center;
  Vector3 half;
  float yaw = 0.0f;

  // `p` in the box's own frame.
  Vector3 local(Vector3 p) const {
    // Undoes the box's turn, so that the tests below can work along its own axes. With a yaw of
    // 90, a point one metre along world x from the centre comes out one metre along local z.
    const float a = yaw * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    const Vector3 d = p - center;
    return {d.x * c - d.z * s, d.y, d.x * s + d.z * c};
  }
  bool contains(Vector3 p, float margin) const {
    const Vector3 q = local(p);
    return std::fabs(q.x) <= half.x + margin && std::fabs(q.y) <= half.y + margin &&
           std::fabs(q.z) <= half.z + margin;
  }
  // Whether the segment from `a` to `b` passes through the box.
  bool crosses(Vector3 a, Vector3 b) const {
    // Both ends are moved to the box's frame, and the segment is cut down axis by axis to the
    // stretch between each pair of faces. Going from x = -10 to 10 through a half width of 5
    // leaves 0.25 to 0.75; if nothing is left after some axis, the box is missed.
    const Vector3 p = local(a), d = local(b) - p;
    float lo = 0.0f, hi = 1.0f;
    const float from[] = {p.x, p.y, p.z}, dir[] = {d.x, d.y, d.z}, ext[] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(dir[i]) < 1e-6f) {
        if (std::fabs(from[i]) > ext[i]) return false;
        continue;
      }
      float t0 = (-ext[i] - from[i]) / dir[i], t1 = (ext[i] - from[i]) / dir[i];
      if (t0 > t1) std::swap(t0, t1);
      lo = std::max(lo, t0);
      hi = std::min(hi, t1);
      if (lo > hi) return false;
    }
    return true;
  }
};

struct Builder {
  Engine& engine;
  const WorldGround& ground;
  int groundLayer;
  BuiltWorld& out;
  std::map<std::string, MaterialPtr> materials;
  Transform* props = nullptr;
  Transform* points = nullptr;
  std::vector<SolidBox> solids;

  MaterialPtr material(const std::string& name, Color c, const std::string& texture = {}) {
    // Looking up a new name adds an empty entry, which is filled here once. Later calls with that
    // name get the first material and their colour is ignored, so a different colour needs a
    // different name.
    auto& m = materials[name];
    if (!m) m = flatMaterial(name, c, texture);
    return m;
  }

  // A drawn figure standing on the ground at (x, z) (or at `y` when given).
  MeshRenderer& place(const std::string& mesh, Vector2 at, float yaw, MaterialPtr mat,
                      float scale = 1.0f, float y = NAN) {
    // No height given, marked by NaN, means the terrain's own height at that spot; a town's
    // buildings pass the town level instead.
    float h = std::isnan(y) ? ground.heightAt(at.x, at.y) : y;
    // Cutting seven characters removes "figure:" to get the object's name, so mesh has to start
    // with that prefix.
    MeshRenderer& r = makeProp(engine, mesh.substr(7), mesh, {at.x, h, at.y},
                               Vector3::one() * scale, std::move(mat), props, yaw);
    r.shadowCastingMode = ShadowCastingMode::Off;
    return r;
  }

  // Makes a placed figure solid: a box (local to the figure, before its scale) that riders
  // meet and slide along, and that walkers go around (it carves the ground's mesh).
  MeshRenderer& solid(MeshRenderer& r, Vector3 center, Vector3 size) {
    solidBox(r.gameObject(), center, size);
    return r;
  }
  void solidBox(GameObject& o, Vector3 center, Vector3 size) {
    BoxCollider& col = o.addComponent<BoxCollider>();
    col.center = center;
    col.size = size;
    // At least a cell of the walking surface wide, so a fence's rails cut it too.
    NavMeshObstacle& ob = o.addComponent<NavMeshObstacle>();
    ob.center = center;
    ob.size = {std::max(size.x, kThinnestCut), size.y, std::max(size.z, kThinnestCut)};
    const Transform& t = o.transform();
    const Vector3 scale = t.lossyScale();
    solids.push_back({t.position() + t.rotation() * Vector3::scale(center, scale),
                      Vector3::scale(size, scale) * 0.5f, t.eulerAngles().y});
  }

  // What of a figure a rider meets: the box around its parts that reach below a rider's head
  // (a tree's trunk and low boughs, a fence's rails), in the figure's own space. Nothing for
  // a figure with no parts that low.
  std::optional<std::pair<Vector3, Vector3>> lowFootprint(const std::string& mesh) {
    auto found = footprints.find(mesh);
    if (found != footprints.end()) return found->second;
    constexpr float kReach = 2.4f;
    std::optional<std::pair<Vector3, Vector3>> box;
    if (const std::vector<FigurePart>* parts = engine.service<MeshCatalog>().figure(mesh)) {
      Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
      for (const FigurePart& fp : *parts) {
        // A turned part by the box around it, turned.
        const Vector3 h = fp.scale * 0.5f;
        const Quaternion q = Quaternion::euler(fp.euler.x, fp.euler.y, fp.euler.z);
        const Vector3 ax = q * Vector3{h.x, 0, 0}, ay = q * Vector3{0, h.y, 0},
                      az = q * Vector3{0, 0, h.z};
        const Vector3 half{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                           std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                           std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
        if (fp.position.y - half.y > kReach) continue;
        lo = Vector3::min(lo, fp.position - half);
        hi = Vector3::max(hi, fp.position + half);
      }
      if (lo.x < hi.x) {
        hi.y = std::min(hi.y, kReach + 0.5f);
        lo.y = std::max(lo.y, -1.0f);
        // Rounded things (rocks, boughs) fill their box's middle, not its corners.
        Vector3 size = hi - lo;
        size.x *= 0.8f;
        size.z *= 0.8f;
        box = std::make_pair((lo + hi) * 0.5f, size);
      }
    }
    footprints[mesh] = box;
    return box;
  }

  // A placed prop made solid by its own footprint.
  MeshRenderer& solidProp(MeshRenderer& r) {
    if (auto box = lowFootprint(r.mesh)) solidBox(r.gameObject(), box->first, box->second);
    return r;
  }
  std::map<std::string, std::optional<std::pair<Vector3, Vector3>>> footprints;

  GameObject& point(const std::string& name, Vector3 at, float yaw = 0.0f) {
    GameObject& o = engine.createObject(name, points);
    o.transform().setPosition(at);
    o.transform().setRotation(Quaternion::euler(0, yaw, 0));
    return o;
  }

  GameObject& trigger(const std::string& name, const std::string& tag, Vector3 center, Vector3 size,
                      float yaw = 0.0f) {
    GameObject& o = engine.createObject(name);
    o.tag = tag;
    o.transform().setPosition(center);
    o.transform().setRotation(Quaternion::euler(0, yaw, 0));
    BoxCollider& b = o.addComponent<BoxCollider>();
    b.size = size;
    b.isTrigger = true;
    return o;
  }
};

// The nearest spot to `p` within `radius` that a horse can stand on: gentle, dry ground.
std::optional<Vector2> findFlatSpot(const WorldGround& g, Vector2 p, float radius) {
  // Tests the spot and eight points around it, out to 9 metres on each axis, because one gentle
  // sample could sit beside a drop. Any slope above 0.35 or any water fails the whole spot.
  auto good = [&](Vector2 q) {
    if (g.underWater(q.x, q.y)) return false;
    for (Vector2 d : {Vector2{0, 0}, Vector2{5, 0}, Vector2{-5, 0}, Vector2{0, 5}, Vector2{0, -5},
                      Vector2{9, 9}, Vector2{-9, 9}, Vector2{9, -9}, Vector2{-9, -9}})
      if (g.slopeAt(q.x + d.x, q.y + d.y) > 0.35f || g.underWater(q.x + d.x, q.y + d.y))
        return false;
    return true;
  };
  if (good(p)) return p;
  // Searches outwards in rings four metres apart, with sixteen directions each at 22.5 degrees.
  // The first good spot wins, so it is nearest to within a ring, and a radius of 30 has its last
  // ring at 28.
  for (float r = 4.0f; r <= radius; r += 4.0f)
    for (int k = 0; k < 16; ++k) {
      float a = static_cast<float>(k) * 0.3927f;
      Vector2 q = p + Vector2{std::cos(a), std::sin(a)} * r;
      if (good(q)) return q;
    }
  return std::nullopt;
}

// The same, keeping `p` itself when nothing nearby is better.
Vector2 flatSpotNear(const WorldGround& g, Vector2 p, float radius = 40.0f) {
  return findFlatSpot(g, p, radius).value_or(p);
}

// --- terrain -------------------------------------------------------------------------------

void buildTerrain(Builder& b) {
  Engine& e = b.engine;
  const WorldGround& g = b.ground;
  MeshCatalog& catalog = e.service<MeshCatalog>();
  MaterialPtr mat = b.material("ground", Color::white());
  // Neighbouring tiles share their edge samples, so this counts gaps rather than samples. samples
  // - 1 has to divide evenly by kTiles for the tiles to reach the far edge, and an even cell count
  // lets the navigation grid end on the tile's edge.
  const int cells = (g.samples - 1) / kTiles;
  for (int tz = 0; tz < kTiles; ++tz) {
    for (int tx = 0; tx < kTiles; ++tx) {
      // The collider reaches one cell into its neighbours (on +x and +z), so a ray straight
      // down a seam between two tiles still meets ground.
      const int spanX = std::min(cells + 1, g.samples - 1 - tx * cells);
      // The last tile has no neighbour to reach into, so its span is clipped. With 501 samples and
      // 100 cells a tile, tile 0 spans min(101, 500) = 101 cells and tile 4 spans min(101, 100) =
      // 100.
      const int spanZ = std::min(cells + 1, g.samples - 1 - tz * cells);
      auto data = std::make_shared<TerrainData>();
      data->samplesX = spanX + 1;
      data->samplesZ = spanZ + 1;
      data->sizeX = static_cast<float>(spanX) * g.spacing;
      data->sizeZ = static_cast<float>(spanZ) * g.spacing;
      for (int r = 0; r <= spanZ; ++r)
        for (int c = 0; c <= spanX; ++c)
          data->heights.push_back(
              g.heights[static_cast<size_t>(tz * cells + r) * static_cast<size_t>(g.samples) +
                        static_cast<size_t>(tx * cells + c)]);
      HeightGrid grid;
      grid.columns = grid.rows = cells + 1;
      grid.spacingX = grid.spacingZ = g.spacing;
      int snow = 0;
      for (int r = 0; r <= cells; ++r) {
        for (int c = 0; c <= cells; ++c) {
          size_t i = static_cast<size_t>(tz * cells + r) * static_cast<size_t>(g.samples) +
                     static_cast<size_t>(tx * cells + c);
          grid.heights.push_back(g.heights[i]);
          grid.colors.push_back(g.colors[i]);
          snow += g.biomes[i] == Biome::Snow ? 1 : 0;
        }
      }
      const std::string id = "ow_" + std::to_string(tx) + "_" + std::to_string(tz);
      GameObject& tile = e.createObject("terrain " + id);
      tile.layer = b.groundLayer;
      // The high country's tiles are snow underfoot.
      tile.tag = snow * 2 > (cells + 1) * (cells + 1) ? "GROUND_SNOW" : "GROUND_DIRT";
      tile.transform().setPosition(g.origin + Vector3{static_cast<float>(tx * cells) * g.spacing, 0,
                                                      static_cast<float>(tz * cells) * g.spacing});
      // The navigation surface takes every other sample: close enough for a horse, and a
      // quarter of the triangles to voxelise.
      NavHeightfieldShape nav;
      // With 100 cells this is 51 samples at twice the spacing, which covers the same ground as
      // the drawn tile.
      nav.columns = nav.rows = cells / 2 + 1;
      nav.spacing = {g.spacing * 2.0f, g.spacing * 2.0f};
      for (int r = 0; r <= cells; r += 2)
        for (int c = 0; c <= cells; c += 2)
          nav.heights.push_back(
              g.heights[static_cast<size_t>(tz * cells + r) * static_cast<size_t>(g.samples) +
                        static_cast<size_t>(tx * cells + c)]);
      tile.addComponent<NavMeshSource>().addHeightfield(std::move(nav));
      tile.addComponent<TerrainCollider>().terrainData = data;
      catalog.defineTerrain(id, std::move(grid));
      MeshRenderer& r = tile.addComponent<MeshRenderer>();
      r.mesh = "terrain:" + id;
      r.setSharedMaterial(mat);
      r.shadowCastingMode = ShadowCastingMode::Off;
    }
  }
  // A net under the world: a horse that slips through the ground is put back on the mesh.
  GameObject& net = e.createObject("under-world net");
  net.tag = "GameController";
  net.transform().setPosition({0, -14, 0});
  net.addComponent<BoxCollider>().size = {kWorldSize + 200, 2, kWorldSize + 200};
}

// --- water ---------------------------------------------------------------------------------

void buildWater(Builder& b) {
  Engine& e = b.engine;
  MaterialPtr water = b.material("water", {0.24f, 0.42f, 0.55f, 0.82f}, "water");
  MaterialPtr sea = b.material("sea", {0.20f, 0.38f, 0.52f, 0.9f}, "water");
  // The sea, out to the horizon.
  makeProp(e, "sea", "plane", {-1250, kSeaLevel, 0}, {120, 1, 340}, sea, b.props);
  b.trigger("sea water", "GROUND_WATER", {-725, -4, 0}, {150, 10, kWorldSize + 200});
  // Every stretch of the river: a flat surface and its water trigger.
  const auto& rv = river();
  for (size_t i = 0; i + 1 < rv.size(); ++i) {
    Vector2 a = rv[i].at, c = rv[i + 1].at;
    float len = Vector2::distance(a, c);
    // Long stretches are cut so that level and width can change in small steps. 70 metres gives 3
    // pieces of about 23.3; a very short stretch still gives one.
    int pieces = std::max(1, static_cast<int>(std::ceil(len / 30.0f)));
    for (int k = 0; k < pieces; ++k) {
      float t0 = static_cast<float>(k) / static_cast<float>(pieces);
      float t1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
      // Each flat piece sits at the middle of its part of the stretch and takes the level and
      // width found there. Piece 0 of 3 is read at one sixth of the way.
      Vector2 p = a + (c - a) * ((t0 + t1) * 0.5f);
      float level = Mathf::lerp(rv[i].waterLevel, rv[i + 1].waterLevel, (t0 + t1) * 0.5f);
      float width = Mathf::lerp(rv[i].halfWidth, rv[i + 1].halfWidth, (t0 + t1) * 0.5f) * 2.0f;
      Vector2 d = (c - a).normalized();
      float yaw = std::atan2(d.x, d.y) * Mathf::Rad2Deg;
      float pieceLen = len / static_cast<float>(pieces);
      // The plane mesh is ten metres across, hence the division. The drawn pieces run 8 metres
      // longer than their share, so that they overlap and cover gaps at bends and steps in level.
      makeProp(e, "river", "plane", {p.x, level, p.y}, {(width + 3) / 10, 1, (pieceLen + 8) / 10},
               water, b.props, yaw)
          .shadowCastingMode = ShadowCastingMode::Off;
      // The box spans from 3.2 metres under the surface to 0.2 above it, and follows the river's
      // width rather than the widened drawing.
      b.trigger("river water", "GROUND_WATER", {p.x, level - 1.5f, p.y},
                {width, 3.4f, pieceLen + 2}, yaw);
    }
  }
  for (const PoolPlan& p : pools()) {
    makeProp(e, "pool", "cylinder", {p.center.x, p.level - 0.01f, p.center.y},
             {p.radius * 2 + 2, 0.01f, p.radius * 2 + 2}, water, b.props);
    // A square box stands in for a round pool: at 1.45 times the radius its corners lie close to
    // the rim. A radius of 10 gives a side of 14.5, with corners about 10.25 from the centre.
    b.trigger("pool water", "GROUND_WATER", {p.center.x, p.level - 1.5f, p.center.y},
              {p.radius * 1.45f, 3.4f, p.radius * 1.45f});
  }
  // Deep water is not ridden: the navigation mesh stops at the shallows.
  GameObject& deep = e.createObject("deep sea");
  deep.transform().setPosition({-715, -5, 0});
  NavMeshObstacle& o = deep.addComponent<NavMeshObstacle>();
  o.size = {130, 12, kWorldSize + 40};
}

// --- towns ---------------------------------------------------------------------------------

struct StylePalette {
  std::vector<Color> walls;
  Color roof;
};

// Prairie breaks out of the switch to the colours at the end, which also serve a style with no
// case of its own.
StylePalette palette(TownStyle s) {
  switch (s) {
    case TownStyle::Coastal:
      return {{{0.85f, 0.84f, 0.78f, 1}, {0.55f, 0.66f, 0.70f, 1}, {0.75f, 0.62f, 0.45f, 1}},
              {0.3f, 0.3f, 0.32f, 1}};
    case TownStyle::Timber:
      return {{{0.48f, 0.33f, 0.20f, 1}, {0.42f, 0.30f, 0.20f, 1}, {0.58f, 0.42f, 0.26f, 1}},
              {0.30f, 0.22f, 0.16f, 1}};
    case TownStyle::Mining:
      return {{{0.56f, 0.50f, 0.44f, 1}, {0.48f, 0.36f, 0.26f, 1}, {0.62f, 0.56f, 0.48f, 1}},
              {0.35f, 0.35f, 0.36f, 1}};
    case TownStyle::Desert:
      return {{{0.86f, 0.70f, 0.52f, 1}, {0.80f, 0.58f, 0.40f, 1}, {0.90f, 0.80f, 0.64f, 1}},
              {0.50f, 0.32f, 0.20f, 1}};
    case TownStyle::Ranch:
      return {{{0.62f, 0.24f, 0.18f, 1}, {0.80f, 0.74f, 0.62f, 1}, {0.55f, 0.40f, 0.26f, 1}},
              {0.32f, 0.24f, 0.18f, 1}};
    case TownStyle::Capital:
      return {{{0.82f, 0.78f, 0.68f, 1},
               {0.66f, 0.36f, 0.26f, 1},
               {0.50f, 0.58f, 0.52f, 1},
               {0.74f, 0.64f, 0.44f, 1}},
              {0.3f, 0.3f, 0.3f, 1}};
    case TownStyle::River:
      return {{{0.64f, 0.50f, 0.34f, 1}, {0.72f, 0.68f, 0.58f, 1}, {0.46f, 0.52f, 0.44f, 1}},
              {0.34f, 0.25f, 0.18f, 1}};
    case TownStyle::Prairie:
      break;
  }
  return {{{0.78f, 0.66f, 0.46f, 1}, {0.70f, 0.46f, 0.30f, 1}, {0.84f, 0.80f, 0.70f, 1}},
          {0.36f, 0.26f, 0.18f, 1}};
}

Lot lotFor(ShopKind k) {
  switch (k) {
    case ShopKind::gunShop:
    case ShopKind::gunSales:
      return Lot::GunShop;
    case ShopKind::market:
      return Lot::Store;
    default:
      return Lot::Stable;
  }
}

const char* townNameOf(int town) {
  return towns()[static_cast<size_t>(town)].cityName.c_str();
}

// One town being built: its plan, its ground level, its own dice, and how far each side of
// the street is built up.
struct TownWork {
  Builder& b;
  const int index;
  const TownPlan& t;
  const float level;
  const float half;
  Dice dice;
  StylePalette pal;
  MaterialPtr wood;
  float cursor[2];
  int wallIndex;
  Vector2 saloonFront{};

  TownWork(Builder& builder, int town)
      : b(builder),
        index(town),
        t(towns()[static_cast<size_t>(town)]),
        level(builder.ground.townLevels[static_cast<size_t>(town)]),
        half(t.streetLength * 0.5f),
        dice(t.seed),
        pal(palette(t.style)),
        wood(builder.material("fence wood", {0.52f, 0.44f, 0.34f, 1})),
        cursor{-half + 3.0f, -half + 6.0f},
        wallIndex(static_cast<int>(t.seed % 3)) {}

  Vector2 at(float u, float v) const { return townToWorld(t, u, v); }
  Vector3 at3(float u, float v, float raise = 0.0f) const {
    Vector2 p = at(u, v);
    return Vector3{p.x, level + raise, p.y};
  }
  MaterialPtr wallMat(int i) {
    Color c = pal.walls[static_cast<size_t>(i) % pal.walls.size()];
    return b.material("wall " + std::to_string(static_cast<int>(t.style)) + "_" +
                          std::to_string(i % static_cast<int>(pal.walls.size())),
                      c);
  }
  // A spot in front of one of the town's doors (a wagon there would bar it).
  bool byADoor(Vector2 p) const {
    for (const PlaceRecord& rec : b.out.places)
      if (rec.town == index && (Vector2{rec.position.x, rec.position.z} - p).magnitude() < 8.0f)
        return true;
    return false;
  }
};

struct PlannedLot {
  Lot lot;
  int place;  // -1 none, else PlaceKind value
};

// The town's lots besides its houses, in the order they go up: saloon, bank, the sheriff's
// office, the shops, and the hotel, undertaker and church of the towns that have them.
std::vector<PlannedLot> planLots(const TownPlan& t, int index) {
  std::vector<PlannedLot> lots = {{Lot::Saloon, -1},
                                  {Lot::Bank, static_cast<int>(PlaceKind::MoneyBank)}};
  if (t.sheriff) lots.push_back({Lot::Sheriff, static_cast<int>(PlaceKind::sheriff)});
  for (ShopKind k : t.shops)
    lots.push_back({lotFor(k), static_cast<int>(k)});
  if (t.style == TownStyle::Capital || t.style == TownStyle::Coastal)
    lots.push_back({Lot::Hotel, -1});
  if (index == 5) lots.push_back({Lot::Undertaker, -1});
  if (t.style == TownStyle::Capital || t.style == TownStyle::Timber || t.style == TownStyle::Ranch)
    lots.push_back({Lot::Church, -1});
  return lots;
}

// The selectable place at a lot's door (the bank's counter, the sheriff, a shop).
void recordLotPlace(TownWork& w, int placeKind, Vector2 door, float yaw) {
  PlaceRecord rec;
  rec.kind = static_cast<PlaceKind>(placeKind);
  rec.town = w.index;
  rec.position = {door.x, w.level, door.y};
  rec.yaw = yaw;
  if (rec.kind == PlaceKind::MoneyBank) {
    rec.header = "BANK OF " + std::string(townNameOf(w.index));
    rec.desc = "Bury your loot in the vault here, or dig it up again.";
  } else if (rec.kind == PlaceKind::sheriff) {
    rec.figure = "figure:lawman";
    rec.header = "SHERIFF OF " + std::string(townNameOf(w.index));
    rec.desc = "The sheriff and his men keep this town. Take them on in their own streets.";
  }
  w.b.out.places.push_back(rec);
}

// The street furniture in front of a lot at `v` along the street on the `sign` side, and a
// stable's corral behind it.
void furnishLot(TownWork& w, Lot lot, const LotShape& s, float sign, float v) {
  Builder& b = w.b;
  const TownPlan& t = w.t;
  const MaterialPtr& wood = w.wood;
  Vector2 kerb = w.at(sign * 7.2f, v + s.size.x * 0.25f);
  if (lot == Lot::Saloon || lot == Lot::Store || lot == Lot::Hotel) {
    b.solidProp(b.place("figure:hitchRail", kerb, t.yaw, wood));
    if (lot == Lot::Saloon) w.saloonFront = w.at(sign * 8.5f, v);
  }
  if (lot == Lot::Saloon || lot == Lot::Stable || lot == Lot::Bank)
    b.solidProp(b.place("figure:trough", w.at(sign * 7.2f, v - s.size.x * 0.3f), t.yaw, wood));
  if (lot == Lot::Store || lot == Lot::GunShop)
    b.solidProp(b.place("figure:barrels", w.at(sign * 7.6f, v - s.size.x * 0.35f),
                        w.dice.range(0, 360), wood));
  if (lot == Lot::Stable) {
    // A corral behind the stable.
    float back = sign * (8.5f + s.porch + s.size.z + 2.0f);
    for (int i = 0; i < 4; ++i) {
      b.solidProp(b.place("figure:fence",
                          w.at(back + sign * 14.0f, v - 6.0f + 4.0f * static_cast<float>(i)), t.yaw,
                          wood, 1.0f, w.level));
      b.solidProp(b.place("figure:fence",
                          w.at(back + sign * (2.0f + 4.0f * static_cast<float>(i)), v - 8.0f),
                          t.yaw + 90.0f, wood, 1.0f, w.level));
      b.solidProp(b.place("figure:fence",
                          w.at(back + sign * (2.0f + 4.0f * static_cast<float>(i)), v + 8.0f),
                          t.yaw + 90.0f, wood, 1.0f, w.level));
    }
  }
}

// Puts up a lot's building on one side of the street where it still fits, with its place and
// its furniture; false when that side is full.
// What a shop's sign board shows, painted on it: the trade's icon, darkening with the night.
void hangShopSign(MeshRenderer& building, Lot lot, const LotShape& s) {
  struct Sign {
    Lot lot;
    const char* icon;
    Color paint;
  };
  static constexpr Sign kSigns[] = {
      {Lot::Saloon, "icon:saloon", {0.96f, 0.91f, 0.80f, 1}},
      {Lot::Sheriff, "icon:law-star", {0.45f, 0.12f, 0.08f, 1}},
      {Lot::Store, "icon:shopping-cart", {0.12f, 0.36f, 0.22f, 1}},
      {Lot::GunShop, "icon:revolver", {0.96f, 0.91f, 0.80f, 1}},
      {Lot::Undertaker, "icon:tombstone", {0.8f, 0.8f, 0.78f, 1}},
  };
  for (const Sign& sign : kSigns) {
    if (sign.lot != lot) continue;
    GameObject& o = building.engine().createObject("shopSign", &building.transform());
    // On the false front's board, just proud of it.
    o.transform().setLocalPosition({0, s.size.y + 1.2f, s.size.z * 0.5f + 0.2f});
    SpriteRenderer& sprite = o.addComponent<SpriteRenderer>();
    sprite.sprite = sign.icon;
    sprite.color = sign.paint;
    sprite.size = {1.15f, 1.15f};
    sprite.shadowCastingMode = ShadowCastingMode::Off;
    o.addComponent<signBrightness>();
  }
}

bool buildLot(TownWork& w, Lot lot, int side, int placeKind) {
  Builder& b = w.b;
  const LotShape& s = lotShape(lot);
  float gap = 2.0f + w.dice.range(0.0f, 2.5f);
  if (w.cursor[side] + s.size.x > w.half + 1.0f) return false;
  float v = w.cursor[side] + s.size.x * 0.5f;
  w.cursor[side] += s.size.x + gap;
  float sign = side == 0 ? -1.0f : 1.0f;
  float u = sign * (8.5f + s.porch + s.size.z * 0.5f);
  float yaw = w.t.yaw + (side == 0 ? 90.0f : -90.0f);
  Vector2 p = w.at(u, v);
  MaterialPtr m = lot == Lot::Bank     ? b.material("bank brick", {0.62f, 0.34f, 0.26f, 1})
                  : lot == Lot::Church ? b.material("church white", {0.92f, 0.91f, 0.86f, 1})
                                       : w.wallMat(w.wallIndex++);
  MeshRenderer& building = b.place(s.mesh, p, yaw, m, 1.0f, w.level);
  b.solid(building, {0, s.size.y * 0.5f, s.porch * 0.5f},
          {s.size.x, s.size.y + 1.0f, s.size.z + s.porch});
  hangShopSign(building, lot, s);
  Vector2 door = w.at(sign * 8.0f, v);
  if (placeKind >= 0) recordLotPlace(w, placeKind, door, yaw);
  furnishLot(w, lot, s, sign, v);
  return true;
}

// The street: the planned lots on the emptier side each (the other when it is full), then
// houses to the ends.
void buildStreet(TownWork& w) {
  const std::vector<PlannedLot> lots = planLots(w.t, w.index);
  for (size_t i = 0; i < lots.size(); ++i) {
    int side = w.cursor[0] <= w.cursor[1] ? 0 : 1;
    if (!buildLot(w, lots[i].lot, side, lots[i].place))
      buildLot(w, lots[i].lot, 1 - side, lots[i].place);
  }
  // Houses fill the rest of the street.
  for (int side = 0; side < 2; ++side)
    while (buildLot(w, Lot::House, side, -1)) {
    }
}

// Wagons and crates along the street, a water tower behind, a windmill on the plains, the
// style's own pieces and the signposts at either end.
void scatterTownProps(TownWork& w, const MaterialPtr& none) {
  Builder& b = w.b;
  const TownPlan& t = w.t;
  const float half = w.half;
  for (int i = 0; i < 3; ++i) {
    float v = w.dice.range(-half + 10, half - 10);
    float u = (w.dice.next() < 0.5f ? -1.0f : 1.0f) * 5.8f;
    // Never in front of a door: the wagon cuts the street, and the door must stay reachable.
    for (int tries = 0; tries < 12 && w.byADoor(w.at(u, v)); ++tries)
      v = w.dice.range(-half + 10, half - 10);
    if (w.byADoor(w.at(u, v))) continue;
    b.solidProp(
        b.place("figure:wagon", w.at(u, v), t.yaw + w.dice.range(-15, 15), none, 1.0f, w.level));
  }
  b.solidProp(b.place("figure:waterTower", w.at(-26.0f, half - 6.0f), t.yaw, none, 1.0f, w.level));
  if (t.style == TownStyle::Ranch || t.style == TownStyle::Prairie ||
      t.style == TownStyle::Desert) {
    MeshRenderer& mill =
        b.place("figure:windmill", w.at(30.0f, -half + 2.0f), t.yaw + 30.0f, none, 1.0f, w.level);
    b.solidProp(mill);
    // The wheel turns in the wind.
    MeshRenderer& wheel = makeProp(b.engine, "windmillWheel", "figure:windmillWheel",
                                   {0, 9.3f, 0.85f}, Vector3::one(), none, &mill.transform());
    wheel.shadowCastingMode = ShadowCastingMode::Off;
    propAnim& turn = wheel.gameObject().addComponent<propAnim>();
    turn.rotDir = {0, 0, -75.0f};
  }
  if (t.style == TownStyle::Mining)
    b.place("figure:mineEntrance", w.at(-34, -half - 6), t.yaw + 180, none);
  if (t.style == TownStyle::Coastal) {
    // A pier out into the sea on the coast side.
    float cx = coastX(t.center.y);
    b.place("figure:pier", {cx - 6.0f, t.center.y + 30.0f}, 90.0f, none, 1.0f, 0.0f);
  }
  if (t.style == TownStyle::Desert) {
    MaterialPtr cactus = b.material("cactus", {0.30f, 0.47f, 0.28f, 1});
    for (int i = 0; i < 6; ++i)
      b.solidProp(
          b.place("figure:saguaro",
                  w.at(w.dice.range(-40, 40) + (i % 2 ? 38.0f : -38.0f), w.dice.range(-half, half)),
                  w.dice.range(0, 360), cactus));
  }
  b.solidProp(b.place("figure:signpost", w.at(4.5f, -half - 4.0f), t.yaw, w.wood));
  b.solidProp(b.place("figure:signpost", w.at(-4.5f, half + 4.0f), t.yaw + 180.0f, w.wood));
}

// The town's points: waypoints along the street, outskirts outside its trigger on dry
// walkable ground, the spawn point, the title card's point and the town's trigger.
void markTownPoints(TownWork& w, TownSite& site) {
  Builder& b = w.b;
  const TownPlan& t = w.t;
  const float half = w.half;
  const std::string name = t.member;
  for (int k = 0; k < 5; ++k) {
    float v = -half + 8.0f + static_cast<float>(k) * (t.streetLength - 16.0f) / 4.0f;
    for (float u : {-4.0f, 4.0f})
      site.waypoints.push_back(&b.point(name + " waypoint", w.at3(u, v), t.yaw));
  }
  const Vector2 around[] = {{0, half + 42}, {0, -half - 42}, {70, 0},
                            {-70, 0},       {60, half + 30}, {-60, -half - 30}};
  const Vector2 fwd = headingVector(t.yaw);
  for (Vector2 a : around) {
    std::optional<Vector2> spot = findFlatSpot(b.ground, w.at(a.x, a.y), 30.0f);
    if (!spot) continue;
    Vector2 p = *spot;
    // Still outside the town's trigger (half 45 across, half the street + 20 along)?
    Vector2 d = p - t.center;
    float along = std::fabs(Vector2::dot(d, fwd));
    float across = std::fabs(Vector2::dot(d, Vector2{fwd.y, -fwd.x}));
    if (along < half + 24.0f && across < 49.0f) continue;
    float yaw = std::atan2(t.center.x - p.x, t.center.y - p.y) * Mathf::Rad2Deg;
    site.outskirts.push_back(&b.point(name + " outskirts", b.ground.onGround(p), yaw));
  }
  site.spawnPoint = &b.point(name + " spawn", w.at3(0.0f, -half + 5.0f), t.yaw);
  Vector2 sign = w.saloonFront == Vector2{} ? w.at(-8.5f, 0) : w.saloonFront;
  site.signPoint = &b.point(name + " sign", {sign.x, w.level, sign.y}, t.yaw + 90.0f);
  Vector2 c = t.center;
  site.trigger = &b.trigger(name + " town", "owCityTrigger", {c.x, w.level + 10.0f, c.y},
                            {90.0f, 44.0f, t.streetLength + 40.0f}, t.yaw);
}

// Characters' ground: the town's yard is marked for the walking townsfolk.
void markTownYard(TownWork& w) {
  const TownPlan& t = w.t;
  const Vector2 c = t.center;
  GameObject& yard = w.b.engine.createObject(t.member + " yard");
  yard.transform().setPosition({c.x, w.level, c.y});
  yard.transform().setRotation(Quaternion::euler(0, t.yaw, 0));
  NavMeshSource& yardNav = yard.addComponent<NavMeshSource>();
  yardNav.area = NavArea::Character;
  yardNav.addPlane({0, 0, 0}, {84.0f, t.streetLength + 40.0f});
}

// A wealthy townsman by the saloon, two in the largest town.
void placeWealthyGents(TownWork& w) {
  const TownPlan& t = w.t;
  for (int k = 0; k < (t.style == TownStyle::Capital ? 2 : 1); ++k) {
    PlaceRecord g;
    g.kind = PlaceKind::wealth;
    g.town = w.index;
    g.position = w.at3(k == 0 ? -7.5f : 7.5f, k == 0 ? 2.0f : -w.half * 0.5f);
    g.yaw = t.yaw + (k == 0 ? 90.0f : -90.0f);
    g.figure = "figure:townsfolk";
    g.boxSize = {2.0f, 2.5f, 2.0f};
    g.header = "WEALTHY GENT";
    g.desc = "A fat purse, a gold watch and no guard in sight.";
    w.b.out.places.push_back(g);
  }
}

// A hideout behind the houses: the rider stands with his back to a barn's doors, a haystack
// beside him, facing the backs of the houses.
void buildHideout(TownWork& w, const MaterialPtr& none) {
  Builder& b = w.b;
  const TownPlan& t = w.t;
  const float half = w.half;
  Vector2 nook = w.at(-28.5f, -half * 0.4f);
  float yaw = t.yaw + 90.0f;
  b.solid(b.place("figure:barn", w.at(-37.0f, -half * 0.4f), t.yaw + 90.0f, w.wallMat(1), 1.0f,
                  w.level),
          {0, 4.5f, 0}, {10.0f, 9.0f, 12.0f});
  b.solid(b.place("figure:haystack", w.at(-29.0f, -half * 0.4f + 8.0f), 0, none, 1.0f, w.level),
          {0.3f, 1.2f, 0.2f}, {3.6f, 2.6f, 3.6f});
  PlaceRecord h;
  h.kind = PlaceKind::Hidezone;
  h.town = w.index;
  h.position = {nook.x, w.level, nook.y};
  h.yaw = yaw;
  h.boxSize = {6.0f, 4.0f, 6.0f};
  h.header = "BEHIND THE BARN";
  h.desc = "Lie low behind the barn until the law rides by.";
  b.out.places.push_back(h);
}

void buildTown(Builder& b, int index) {
  TownWork w(b, index);
  TownSite site;
  buildStreet(w);
  MaterialPtr none = b.material("props", Color::white());
  scatterTownProps(w, none);
  markTownPoints(w, site);
  markTownYard(w);
  placeWealthyGents(w);
  buildHideout(w, none);
  b.out.towns.push_back(site);
}

// Where a hiding place's camera may stand, in the rider's frame as he hides (forward, right,
// up from the nook), best first: in front of him and to a side, so the view shows Keld and his
// horse with the place behind them; then from the sides, from farther off, and from above.
constexpr Vector3 kHideCameraSpots[] = {
    {8.0f, 4.0f, 3.0f},   {8.0f, -4.0f, 3.0f},  {6.0f, 7.0f, 3.0f},    {6.0f, -7.0f, 3.0f},
    {2.5f, 9.0f, 3.0f},   {2.5f, -9.0f, 3.0f},  {10.0f, 0.0f, 3.5f},   {5.0f, 3.0f, 2.5f},
    {5.0f, -3.0f, 2.5f},  {12.0f, 6.0f, 5.0f},  {12.0f, -6.0f, 5.0f},  {0.0f, 11.0f, 4.5f},
    {0.0f, -11.0f, 4.5f}, {-4.0f, 10.0f, 5.0f}, {-4.0f, -10.0f, 5.0f}, {4.0f, 0.0f, 4.0f},
    {3.0f, 2.0f, 14.0f},
};

// Whether the camera at `cam` stands in the open and sees the rider hidden at `nook` facing
// `forward`: clear of the ground and of every solid figure, with none between it and the
// horse's body, head and tail or Keld's head, nor a rise of the ground.
bool hideViewClear(const Builder& b, Vector3 cam, Vector3 nook, Vector3 forward) {
  // The camera's own spot is tested first: at least 1.5 metres above the ground and 0.6 clear of
  // every listed box, so that a wall doesn't fill the near part of the view.
  if (cam.y < b.ground.heightAt(cam.x, cam.z) + 1.5f) return false;
  for (const SolidBox& box : b.solids)
    if (box.contains(cam, 0.6f)) return false;
  const Vector3 up{0, 1, 0};
  for (Vector3 to : {nook + up * 1.0f, nook + up * 2.4f, nook + forward * 1.3f + up * 1.8f,
                     nook - forward * 1.3f + up * 1.2f}) {
    for (const SolidBox& box : b.solids)
      if (box.crosses(cam, to)) return false;
    // Samples the ground at nine points, from a tenth to nine tenths of the way, and asks for 0.3
    // metres of clearance at each.
    for (float k = 0.1f; k < 0.95f; k += 0.1f) {
      const Vector3 q = Vector3::lerp(cam, to, k);
      if (q.y < b.ground.heightAt(q.x, q.z) + 0.3f) return false;
    }
  }
  return true;
}

// Hideouts need their destination and their own camera; made for every hideout record once
// the world's solid figures stand. The camera takes the first open spot that sees the rider.
void finishHideouts(Builder& b) {
  for (PlaceRecord& p : b.out.places) {
    if (p.kind != PlaceKind::Hidezone) continue;
    Vector2 f = headingVector(p.yaw);
    Vector2 r{f.y, -f.x};
    Vector2 nook{p.position.x, p.position.z};
    // The rider stands at the destination + right x 11 - forward x 22: put that on the nook.
    Vector2 d = nook - r * 11.0f + f * 22.0f;
    // For a nook at the origin facing +z, right is +x, so d is (-11, 22); going 11 right and 22
    // back from there returns to the nook.
    p.hideDestination = &b.point("hide destination", {d.x, p.position.y, d.y}, p.yaw);
    auto spotAt = [&](Vector3 s) {
      Vector2 c = nook + f * s.x + r * s.y;
      return Vector3{c.x, p.position.y + s.z, c.y};
    };
    // Starts with the last spot, high above the nook, so that the camera has a position even when
    // the loop finds no clear one.
    Vector3 cp = spotAt(kHideCameraSpots[std::size(kHideCameraSpots) - 1]);
    for (Vector3 s : kHideCameraSpots)
      if (hideViewClear(b, spotAt(s), p.position, {f.x, 0, f.y})) {
        cp = spotAt(s);
        break;
      }
    GameObject& cam = b.engine.createObject("hide camera");
    cam.transform().setPosition(cp);
    cam.transform().lookAt(p.position + Vector3{0, 1.4f, 0});
    VirtualCamera& vc = cam.addComponent<VirtualCamera>();
    vc.priority = 20;
    // Made disabled, so it doesn't take the view before it is wanted, though its priority is
    // already set.
    vc.setEnabled(false);
    p.hideCamera = &vc;
  }
}

// --- the wild ------------------------------------------------------------------------------

void buildWildPlaces(Builder& b) {
  MaterialPtr none = b.material("props", Color::white());
  MaterialPtr rockM = b.material("rock grey", {0.56f, 0.52f, 0.48f, 1});
  MaterialPtr redRock = b.material("rock red", {0.66f, 0.38f, 0.25f, 1});
  for (const ZonePlan& zone : huntingZones()) {
    ZonePlan z = zone;
    z.at = flatSpotNear(b.ground, z.at);
    b.place("figure:huntCamp", z.at, z.yaw, none);
    PlaceRecord p;
    p.kind = PlaceKind::huntingZone;
    p.region = z.region;
    p.position = b.ground.onGround(z.at);
    p.yaw = z.yaw;
    p.boxSize = {8.0f, 4.0f, 8.0f};
    p.header = z.header;
    p.desc = z.desc;
    b.out.places.push_back(p);
  }
  for (const HideoutPlan& hide : wildHideouts()) {
    HideoutPlan h = hide;
    h.nook = flatSpotNear(b.ground, h.nook);
    Vector2 f = headingVector(h.yaw);
    Vector2 back = h.nook - f * 6.0f;
    if (h.name == "cabin")
      b.solid(b.place("figure:cabin", back, h.yaw, b.material("log", {0.45f, 0.31f, 0.19f, 1})),
              {0, 3.0f, 0}, {7.0f, 6.0f, 6.0f});
    if (h.name == "shack")
      b.solid(b.place("figure:shack", back, h.yaw, b.material("shack", {0.50f, 0.46f, 0.38f, 1})),
              {0, 2.3f, 0}, {5.0f, 4.6f, 4.6f});
    if (h.name == "cave")
      b.solid(b.place("figure:mineEntrance", back, h.yaw, none, 1.4f), {0, 2.5f, -1.5f},
              {7.0f, 5.0f, 3.0f});
    if (h.name == "rocks" || h.name == "gully") {
      MaterialPtr m = h.name == "rocks" ? redRock : rockM;
      const Vector3 rockMiddle{0, 1.6f, 0}, rockSize{4.2f, 3.4f, 3.8f};
      b.solid(b.place("figure:boulder", back, h.yaw, m, 1.6f), rockMiddle, rockSize);
      b.solid(b.place("figure:boulder", back + Vector2{f.y, -f.x} * 7.0f, h.yaw + 40, m, 1.2f),
              rockMiddle, rockSize);
      b.solid(b.place("figure:boulder", back - Vector2{f.y, -f.x} * 7.0f, h.yaw - 30, m, 1.3f),
              rockMiddle, rockSize);
    }
    if (h.name == "pines") {
      MaterialPtr snowPine = b.material("pine 1", {0.14f, 0.27f, 0.16f, 1});
      for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 1.05f;
        b.solid(b.place("figure:snowPine", h.nook + Vector2{std::cos(a), std::sin(a)} * 7.0f,
                        a * 50, snowPine, 1.2f),
                {0, 4.0f, 0}, {3.6f, 8.0f, 3.6f});
      }
    }
    PlaceRecord p;
    p.kind = PlaceKind::Hidezone;
    p.position = b.ground.onGround(h.nook);
    p.yaw = h.yaw;
    p.boxSize = {6.0f, 4.0f, 6.0f};
    p.header = h.header;
    p.desc = h.desc;
    b.out.places.push_back(p);
  }
  for (const TotemPlan& totem : totems()) {
    TotemPlan t = totem;
    t.at = flatSpotNear(b.ground, t.at);
    b.place("figure:totem", t.at, 0, none, 1.2f);
    PlaceRecord p;
    p.kind = PlaceKind::totem;
    p.position = b.ground.onGround(t.at);
    p.boxSize = {3.0f, 6.0f, 3.0f};
    p.cutscene = t.cutscene;
    p.header = t.header;
    p.desc = t.desc;
    b.out.places.push_back(p);
  }
  // Oil seeps: a derrick and the pickup beside it.
  for (Vector2 seep : oilSeeps()) {
    Vector2 o = flatSpotNear(b.ground, seep);
    b.solidProp(b.place("figure:oilWell", o + Vector2{3, 0}, 0, none));
    GameObject& pick =
        b.trigger("oil pickup", "oil", b.ground.onGround(o, 1.0f), {2.5f, 2.5f, 2.5f});
    // Its glow on an object of its own, which the pickup hides while it is taken.
    GameObject& glow = b.engine.createObject("glow", &pick.transform());
    glow.transform().setLocalPosition({});
    ParticleEffect& fx = glow.addComponent<ParticleEffect>();
    fx.startColor = {0.10f, 0.08f, 0.06f, 0.9f};
    fx.endColor = {0.25f, 0.20f, 0.12f, 0.0f};
    fx.startSize = 0.6f;
    fx.startSpeed = 0.8f;
    fx.startLifetime = 1.4f;
    fx.rateOverTime = 8.0f;
    fx.gravityModifier = -0.1f;
    fx.texture = "smoke";
    b.out.oil.push_back(&pick);
  }
  // The undertaker's yard outside Peor.
  Vector2 u = flatSpotNear(b.ground, undertakerSpot());
  b.place("figure:graves", u + Vector2{-10, 4}, 30, none);
  b.solidProp(b.place("figure:deadTree", u + Vector2{-16, -2}, 0,
                      b.material("dead", {0.5f, 0.45f, 0.38f, 1})));
  b.out.undertaker = &b.point("undertaker", b.ground.onGround(u), 120.0f);
  // The ledges: a jump trigger right on each edge.
  for (const LedgePlan& l : ledges()) {
    Vector2 f = headingVector(l.yaw);
    Vector2 c = l.edge - f * 1.5f;
    float top = b.ground.heightAt(c.x, c.y);
    b.trigger("ledge jump", "owJump", {c.x, top + 1.5f, c.y}, {l.width - 4.0f, 3.0f, 3.0f}, l.yaw);
    for (float s : {-0.5f, 0.5f})
      b.solidProp(b.place("figure:rock", l.edge - f * 2.0f + Vector2{f.y, -f.x} * (l.width * s),
                          l.yaw, rockM, 1.2f));
  }
  // The high country's snow: one area per stretch of the snow line.
  for (float x = -kWorldHalf; x < kWorldHalf; x += 150.0f) {
    float z0 = snowLineZ(x + 75.0f) - 6.0f;
    b.trigger("snow", "snowTrigger", {x + 75.0f, 120.0f, (z0 + kWorldHalf + 60) * 0.5f},
              {150.0f, 400.0f, kWorldHalf + 60 - z0});
  }
  // The last mission's gate in the snow (opened by the story).
  Vector2 g = finalGate();
  b.solidProp(b.place("figure:boulder", g + Vector2{-9, 0}, 10, rockM, 1.8f));
  b.solidProp(b.place("figure:boulder", g + Vector2{9, 0}, 200, rockM, 1.8f));
  // The signpost stands beside the way in, not across it.
  b.solidProp(b.place("figure:signpost", g + Vector2{6, -9}, 180, none));
  GameObject& gate =
      b.trigger("final mission", "enemyTrigger", b.ground.onGround(g, 2.0f), {14, 6, 10});
  gate.setActive(false);
  b.out.finalGate = &gate;
}

struct Scatter {
  const char* mesh;
  float weight;
  float minScale, maxScale;
  int material;  // index into the biome's materials
};

// The materials nature is drawn in, by a scatter's material index: 0 pine, 1 leaf, 2 cactus,
// 3 sage, 4 grey rock, 5 red rock, 6 dead, 7 plain, 8 swamp (pines and leaves in shades).
struct NatureMaterials {
  MaterialPtr pines[3];
  MaterialPtr leaves[2];
  MaterialPtr cactus, sage, rock, red, dead, none, swampLeaf;

  explicit NatureMaterials(Builder& b)
      : pines{b.material("pine 0", {0.16f, 0.30f, 0.17f, 1}),
              b.material("pine 1", {0.14f, 0.27f, 0.16f, 1}),
              b.material("pine 2", {0.20f, 0.34f, 0.19f, 1})},
        leaves{b.material("leaf 0", {0.32f, 0.46f, 0.21f, 1}),
               b.material("leaf 1", {0.40f, 0.50f, 0.22f, 1})},
        cactus(b.material("cactus", {0.30f, 0.47f, 0.28f, 1})),
        sage(b.material("sage", {0.56f, 0.58f, 0.42f, 1})),
        rock(b.material("rock grey", {0.56f, 0.52f, 0.48f, 1})),
        red(b.material("rock red", {0.66f, 0.38f, 0.25f, 1})),
        dead(b.material("dead", {0.5f, 0.45f, 0.38f, 1})),
        none(b.material("props", Color::white())),
        swampLeaf(b.material("swamp leaf", {0.30f, 0.36f, 0.20f, 1})) {}

  // The material of index `material` (a shade drawn from `dice` for pines and leaves).
  const MaterialPtr& of(int material, Dice& dice) const {
    switch (material) {
      case 0:
        return pines[dice.pick(3)];
      case 1:
        return leaves[dice.pick(2)];
      case 2:
        return cactus;
      case 3:
        return sage;
      case 4:
        return rock;
      case 5:
        return red;
      case 6:
        return dead;
      case 8:
        return swampLeaf;
      default:
        return none;
    }
  }
};

// What grows in a biome: how likely a scatter cell holds something, and what by weight.
struct NatureMix {
  float density;
  std::vector<Scatter> items;
};

NatureMix natureMix(Biome bi) {
  switch (bi) {
    case Biome::Plains:
      return {0.32f,
              {{"figure:sagebrush", 5, 0.8f, 1.4f, 3},
               {"figure:rock", 2, 0.6f, 1.4f, 4},
               {"figure:saguaro", 1, 0.8f, 1.2f, 2},
               {"figure:oak", 0.5f, 0.8f, 1.2f, 1},
               {"figure:pricklyPear", 1.5f, 0.8f, 1.2f, 2}}};
    case Biome::Desert:
      return {0.34f,
              {{"figure:saguaro", 3.5f, 0.8f, 1.5f, 2},
               {"figure:pricklyPear", 2.5f, 0.8f, 1.3f, 2},
               {"figure:rock", 2, 0.7f, 1.6f, 5},
               {"figure:boulder", 0.8f, 0.6f, 1.4f, 5},
               {"figure:sagebrush", 1.2f, 0.7f, 1.1f, 3},
               {"figure:deadTree", 0.3f, 0.8f, 1.1f, 6}}};
    case Biome::Grassland:
      return {0.30f,
              {{"figure:oak", 3, 0.8f, 1.4f, 1},
               {"figure:sagebrush", 2.5f, 0.8f, 1.3f, 3},
               {"figure:rock", 1.5f, 0.6f, 1.2f, 4},
               {"figure:pine", 0.5f, 0.8f, 1.1f, 0}}};
    case Biome::Forest:
      return {0.9f,
              {{"figure:pine", 7.5f, 0.8f, 1.5f, 0},
               {"figure:oak", 1, 0.8f, 1.3f, 1},
               {"figure:rock", 1, 0.6f, 1.4f, 4},
               {"figure:boulder", 0.4f, 0.5f, 1.0f, 4}}};
    case Biome::Swamp:
      return {0.6f,
              {{"figure:deadTree", 4, 0.8f, 1.4f, 6},
               {"figure:reeds", 3.5f, 0.8f, 1.4f, 7},
               {"figure:oak", 1.5f, 0.9f, 1.3f, 8},
               {"figure:rock", 0.6f, 0.5f, 1.0f, 4}}};
    case Biome::Beach:
      return {0.07f, {{"figure:rock", 6, 0.6f, 1.5f, 4}, {"figure:deadTree", 2, 0.6f, 0.9f, 6}}};
    case Biome::Mountain:
      return {0.42f,
              {{"figure:pine", 4, 0.8f, 1.3f, 0},
               {"figure:boulder", 3, 0.6f, 1.6f, 4},
               {"figure:rock", 3, 0.8f, 1.8f, 4}}};
    case Biome::Snow:
      return {0.4f,
              {{"figure:snowPine", 7, 0.8f, 1.4f, 0},
               {"figure:boulder", 2, 0.6f, 1.5f, 4},
               {"figure:rock", 1, 0.8f, 1.6f, 4}}};
    case Biome::Badlands:
      return {0.22f,
              {{"figure:boulder", 4, 0.7f, 1.8f, 5},
               {"figure:rock", 3, 0.8f, 1.8f, 5},
               {"figure:saguaro", 2, 0.8f, 1.3f, 2},
               {"figure:deadTree", 1, 0.8f, 1.1f, 6}}};
  }
  return {0.0f, {}};
}

// One of the mix's items, drawn by weight.
const Scatter& pickScatter(const NatureMix& mix, Dice& dice) {
  float total = 0;
  for (const Scatter& s : mix.items)
    total += s.weight;
  float w = dice.next() * total;
  const Scatter* pick = &mix.items.back();
  for (const Scatter& s : mix.items) {
    if (w < s.weight) {
      pick = &s;
      break;
    }
    w -= s.weight;
  }
  return *pick;
}

// Clear of the towns, their roads and the places the game puts things.
bool clearOfTowns(Vector2 p) {
  for (const TownPlan& t : towns()) {
    Vector2 d = p - t.center;
    if (d.sqrMagnitude() < (t.streetLength * 0.5f + 60.0f) * (t.streetLength * 0.5f + 60.0f))
      return false;
  }
  return true;
}

// A prop's parts carried into the block's (world) space: its yaw turns every part (exactly,
// as parts turn about y last), its scale is uniform, and tinted parts take their colour now.
void bakeFigureInto(const MeshCatalog& catalog, std::vector<FigurePart>& out,
                    const std::string& mesh, Vector3 at, float yaw, float scale, Color tint) {
  const std::vector<FigurePart>* parts = catalog.figure(mesh);
  if (!parts) return;
  Quaternion turn = Quaternion::euler(0, yaw, 0);
  for (FigurePart fp : *parts) {
    fp.position = at + turn * (fp.position * scale);
    fp.scale = fp.scale * scale;
    fp.euler.y += yaw;
    if (fp.tinted) fp.color = Color{tint.r, tint.g, tint.b, 1.0f};
    fp.tinted = false;
    out.push_back(fp);
  }
}

// Trees, cacti and rocks stand in a rider's way; brush and reeds he rides through.
void makeNatureSolid(Builder& b, const std::string& mesh, Vector3 at, float yaw, float scale) {
  if (mesh == "figure:sagebrush" || mesh == "figure:reeds") return;
  if (auto box = b.lowFootprint(mesh)) {
    GameObject& o = b.engine.createObject("nature solid", b.props);
    o.transform().setPosition(at);
    o.transform().setRotation(Quaternion::euler(0, yaw, 0));
    o.transform().setLocalScale(Vector3::one() * scale);
    b.solidBox(o, box->first, box->second);
  }
}

// Scatters the biomes' plants and rocks over the world, one chance per cell, baked into the
// `blocks` x `blocks` blocks' parts.
std::vector<std::vector<FigurePart>> scatterNature(Builder& b, const MeshCatalog& catalog,
                                                   int blocks) {
  const WorldGround& g = b.ground;
  const NatureMaterials mats(b);
  Dice dice(77);
  std::vector<std::vector<FigurePart>> block(static_cast<size_t>(blocks * blocks));
  const int cells = static_cast<int>(kWorldSize / kScatterCell);
  for (int r = 0; r < cells; ++r) {
    for (int c = 0; c < cells; ++c) {
      Vector2 p{-kWorldHalf + (static_cast<float>(c) + dice.next()) * kScatterCell,
                -kWorldHalf + (static_cast<float>(r) + dice.next()) * kScatterCell};
      float roll = dice.next();
      NatureMix mix = natureMix(g.biomeAt(p.x, p.y));
      if (roll > mix.density || mix.items.empty()) continue;
      if (g.underWater(p.x, p.y) || g.heightAt(p.x, p.y) < kSeaLevel + 0.3f) continue;
      if (!clearOfTowns(p)) continue;
      float slope = g.slopeAt(p.x, p.y);
      const Scatter* pick = &pickScatter(mix, dice);
      bool isRock = std::string(pick->mesh).find("rock") != std::string::npos ||
                    std::string(pick->mesh).find("boulder") != std::string::npos;
      if (slope > (isRock ? 1.6f : 0.75f)) continue;
      const MaterialPtr& m = mats.of(pick->material, dice);
      float scale = dice.range(pick->minScale, pick->maxScale);
      float yaw = dice.range(0, 360);
      Vector3 at{p.x, g.heightAt(p.x, p.y) - (isRock ? 0.3f * scale : 0.05f), p.y};
      int cx = std::clamp(static_cast<int>((p.x + kWorldHalf) / kNatureBlock), 0, blocks - 1);
      int cz = std::clamp(static_cast<int>((p.y + kWorldHalf) / kNatureBlock), 0, blocks - 1);
      bakeFigureInto(catalog, block[static_cast<size_t>(cz * blocks + cx)], pick->mesh, at, yaw,
                     scale, m->color());
      makeNatureSolid(b, pick->mesh, at, yaw, scale);
    }
  }
  return block;
}

// Fences along the roads near the pasture towns.
void fencePastureRoads(Builder& b) {
  MaterialPtr wood = b.material("fence wood", {0.52f, 0.44f, 0.34f, 1});
  for (int k : {3, 7}) {
    const TownPlan& t = towns()[static_cast<size_t>(k)];
    for (float side : {-1.0f, 1.0f})
      for (int i = 0; i < 12; ++i) {
        float v = t.streetLength * 0.5f + 30.0f + static_cast<float>(i) * 4.0f;
        Vector2 p = townToWorld(t, side * 9.0f, v);
        b.solidProp(b.place("figure:fence", p, t.yaw + 90.0f, wood));
      }
  }
}

void buildNature(Builder& b) {
  MeshCatalog& catalog = b.engine.service<MeshCatalog>();
  const int blocks = static_cast<int>(std::ceil(kWorldSize / kNatureBlock));
  std::vector<std::vector<FigurePart>> block = scatterNature(b, catalog, blocks);
  // Each block of nature is one figure: one object, one draw, its detail picked as a whole.
  MaterialPtr plain = b.material("nature", Color::white());
  for (int k = 0; k < blocks * blocks; ++k) {
    std::vector<FigurePart>& parts = block[static_cast<size_t>(k)];
    if (parts.empty()) continue;
    const std::string id = "figure:nature_" + std::to_string(k);
    catalog.defineFigure(id, std::move(parts));
    makeProp(b.engine, "nature", id, {0, 0, 0}, Vector3::one(), plain, b.props).shadowCastingMode =
        ShadowCastingMode::Off;
  }
  fencePastureRoads(b);
}

void buildDistantScenery(Builder& b) {
  Engine& e = b.engine;
  MaterialPtr none = b.material("props", Color::white());
  Dice dice(5);
  // Mesas just past the east and south edges, peaks past the north: within the saddle camera's
  // reach from the middle of the world, softened by the haze.
  for (int i = 0; i < 16; ++i) {
    bool east = i % 2 == 0;
    // Even numbers go east at x = 820 to 900, odd ones south at the same distance, shifted 100
    // metres to the east.
    float along = dice.range(-650.0f, 650.0f), out = dice.range(820.0f, 900.0f);
    Vector2 p = east ? Vector2{out, along} : Vector2{along + 100.0f, -out};
    float s = dice.range(0.8f, 1.4f);
    MeshRenderer& r = makeProp(e, "far mesa", "figure:farMesa", {p.x, 4, p.y}, Vector3::one() * s,
                               none, b.props, dice.range(0, 360));
    r.shadowCastingMode = ShadowCastingMode::Off;
  }
  for (int i = 0; i < 9; ++i) {
    float x = -900.0f + static_cast<float>(i) * 230.0f + dice.range(-60, 60);
    float z = dice.range(840, 950);
    float s = dice.range(1.2f, 2.0f);
    MeshRenderer& r = makeProp(e, "far peak", "figure:farPeak", {x, 60, z}, Vector3::one() * s,
                               none, b.props, dice.range(0, 360));
    r.shadowCastingMode = ShadowCastingMode::Off;
  }
  // Land beyond the world's edge, under the distant scenery (the sea keeps the west).
  MaterialPtr sand = b.material("far sand", {0.80f, 0.62f, 0.44f, 1});
  MaterialPtr rock = b.material("far rock", {0.58f, 0.55f, 0.52f, 1});
  // 2000 metres wide and centred 1000 past the edge, so it starts exactly where the world ends.
  makeProp(e, "far land east", "plane", {kWorldHalf + 1000, 10, 0}, {200, 1, 450}, sand, b.props)
      .shadowCastingMode = ShadowCastingMode::Off;
  makeProp(e, "far land south", "plane", {500, 8, -kWorldHalf - 1000}, {300, 1, 200}, sand, b.props)
      .shadowCastingMode = ShadowCastingMode::Off;
  makeProp(e, "far land north", "plane", {500, 45, kWorldHalf + 1000}, {300, 1, 200}, rock, b.props)
      .shadowCastingMode = ShadowCastingMode::Off;
  // The sun over the frontier and the haze that softens the distance.
  GameObject& sun = e.createObject("Sun");
  sun.transform().setEulerAngles({48, -35, 0});
  Light& light = sun.addComponent<Light>();
  light.color = {1.0f, 0.95f, 0.84f, 1};
  light.ambientColor = {0.42f, 0.42f, 0.46f, 1};
  MediaService& media = e.service<MediaService>();
  media.setGlobalColor("_SkyZenith", {0.28f, 0.50f, 0.80f, 1});
  media.setGlobalColor("_SkyHorizon", {0.90f, 0.82f, 0.68f, 1});
  media.setGlobalColor("_SkyGround", {0.60f, 0.52f, 0.42f, 1});
  e.setGlobalFloat("_FogDensity", 0.0011f);
}

}  // namespace

BuiltWorld buildWorld(Engine& engine, int groundLayer) {
  BuiltWorld out;
  out.ground = makeWorldGround(3.0f);
  defineWorldFigures(engine.service<MeshCatalog>());
  Builder b{engine, out.ground, groundLayer, out, {}, nullptr, nullptr, {}, {}};
  b.props = &engine.createObject("World props").transform();
  b.points = &engine.createObject("World points").transform();
  buildTerrain(b);
  buildWater(b);
  for (int i = 0; i < static_cast<int>(towns().size()); ++i)
    buildTown(b, i);
  buildWildPlaces(b);
  buildNature(b);
  finishHideouts(b);
  buildDistantScenery(b);
  out.start = out.towns.empty() ? Vector3{} : out.towns[0].spawnPoint->transform().position();
  return out;
}

}  // namespace drovan::world
