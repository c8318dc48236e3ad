// The hunting grounds' two landscapes. The prairie: rolling grass under a rim of hills, a pond
// in the middle distance, a lone oak, a hunters' camp and scattered rocks. The woods: pines and
// oaks round a long clearing, a creek winding through it, boulders and fallen trees. Each has
// four stands looking over the field, the points of interest its animals walk between, and the
// walkable ground they walk on.

#include <cmath>
#include <memory>
#include <string>

#include "content/HuntContent.h"
#include "content/SceneKit.h"
#include "content/WorldFigures.h"
#include "hunting/huntPos.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/MeshRenderer.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/TerrainData.h"
#include "platform/scene/MeshCatalog.h"

namespace drovan {

namespace {

constexpr int kGroundLayer = 8;
constexpr float kHalf = 180.0f;
constexpr float kSpacing = 4.0f;
constexpr int kSamples = static_cast<int>(2.0f * kHalf / kSpacing) + 1;

// A fixed little generator, so a ground looks the same every run whatever the game's draws.
struct Scatter {
  uint32_t state;
  float operator()(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// A still water: a pool or a stretch of creek, with its level.
struct Water {
  Vector2 centre;
  Vector2 size;
  float yaw = 0.0f;
  float level = -0.6f;
};

struct Layout {
  HuntLook look;
  std::vector<Water> waters;
  // Heights: swells, the rim of hills, and the beds dug for the waters.
  float height(float x, float z) const {
    const float r = std::sqrt(x * x + z * z);
    float h = 0.0f;
    if (look == HuntLook::Prairie) {
      h = 1.6f * std::sin(x / 37.0f) * std::cos(z / 51.0f) + 0.8f * std::sin((x + z) / 23.0f);
      h += std::max(0.0f, r - 120.0f) * 0.32f;
      // The knoll the high stand sits on.
      const float dx = x - 62.0f, dz = z + 58.0f;
      h += 7.0f * std::exp(-(dx * dx + dz * dz) / 500.0f);
    } else {
      h = 1.2f * std::sin(x / 29.0f) * std::cos(z / 41.0f) + 0.6f * std::cos((x - z) / 19.0f);
      h += std::max(0.0f, r - 110.0f) * 0.4f;
      const float dx = x + 64.0f, dz = z + 50.0f;
      h += 5.0f * std::exp(-(dx * dx + dz * dz) / 400.0f);
    }
    for (const Water& w : waters) {
      const float c = std::cos(-w.yaw * Mathf::Deg2Rad), s = std::sin(-w.yaw * Mathf::Deg2Rad);
      const float lx = (x - w.centre.x) * c - (z - w.centre.y) * s;
      const float lz = (x - w.centre.x) * s + (z - w.centre.y) * c;
      const float ex = std::max(0.0f, std::fabs(lx) - w.size.x * 0.5f);
      const float ez = std::max(0.0f, std::fabs(lz) - w.size.y * 0.5f);
      const float d = std::sqrt(ex * ex + ez * ez);
      // Inside the water the bed lies below its level; the banks rise over six metres.
      const float bed = w.level - 1.2f;
      const float t = Mathf::clamp01(d / 6.0f);
      h = Mathf::lerp(std::min(h, bed), h, t * t * (3.0f - 2.0f * t));
    }
    return h;
  }
};

Color groundColour(HuntLook look, float h, float noise) {
  if (look == HuntLook::Prairie) {
    const Color grass{0.58f, 0.60f, 0.30f, 0.0f}, dry{0.76f, 0.66f, 0.38f, 0.0f},
        green{0.40f, 0.52f, 0.26f, 0.0f};
    Color c = Color::lerp(grass, dry, Mathf::clamp01(0.5f + noise));
    if (h < -0.5f) c = Color::lerp(c, green, Mathf::clamp01(-h - 0.5f));
    return c;
  }
  const Color moss{0.30f, 0.40f, 0.22f, 0.0f}, leaf{0.42f, 0.36f, 0.22f, 0.0f},
      bank{0.36f, 0.30f, 0.22f, 0.0f};
  Color c = Color::lerp(moss, leaf, Mathf::clamp01(0.5f + noise));
  if (h < -0.5f) c = Color::lerp(c, bank, Mathf::clamp01(-h - 0.5f));
  return c;
}

GameObject& marker(Engine& e, const std::string& name, const std::string& tag, Vector3 at) {
  GameObject& o = e.createObject(name);
  o.tag = tag;
  o.transform().setPosition(at);
  return o;
}

struct Builder {
  Engine& e;
  Layout layout;
  NavMeshService& navs;
  Scatter rnd;
  Vector3 on(float x, float z, float raise = 0.0f) const {
    return {x, layout.height(x, z) + raise, z};
  }
  void prop(const std::string& name, const std::string& mesh, float x, float z, float scale,
            Color tint, float yaw, float obstacle = 0.0f) {
    MeshRenderer& r = makeProp(e, name, mesh, on(x, z), {scale, scale, scale}, tint, yaw);
    (void)r;
    if (obstacle > 0.0f)
      navs.addObstacle(on(x, z, obstacle * 0.5f), {obstacle, obstacle, obstacle});
  }
};

void layGround(Builder& b) {
  Engine& e = b.e;
  auto data = std::make_shared<TerrainData>();
  data->samplesX = data->samplesZ = kSamples;
  data->sizeX = data->sizeZ = static_cast<float>(kSamples - 1) * kSpacing;
  HeightGrid grid;
  grid.columns = grid.rows = kSamples;
  grid.spacingX = grid.spacingZ = kSpacing;
  NavHeightfieldShape nav;
  nav.columns = nav.rows = kSamples;
  nav.spacing = {kSpacing, kSpacing};
  Scatter tone{7u};
  for (int r = 0; r < kSamples; ++r)
    for (int c = 0; c < kSamples; ++c) {
      const float x = -kHalf + static_cast<float>(c) * kSpacing;
      const float z = -kHalf + static_cast<float>(r) * kSpacing;
      const float h = b.layout.height(x, z);
      data->heights.push_back(h);
      grid.heights.push_back(h);
      nav.heights.push_back(h);
      grid.colors.push_back(groundColour(b.layout.look, h, tone(-0.25f, 0.25f)));
    }
  const std::string id = b.layout.look == HuntLook::Prairie ? "hunt_prairie" : "hunt_woods";
  e.service<MeshCatalog>().defineTerrain(id, std::move(grid));
  GameObject& land = e.createObject("ground");
  land.tag = "GROUND_DIRT";
  land.layer = kGroundLayer;
  land.transform().setPosition({-kHalf, 0.0f, -kHalf});
  land.addComponent<TerrainCollider>().terrainData = data;
  land.addComponent<NavMeshSource>().addHeightfield(std::move(nav));
  MeshRenderer& r = land.addComponent<MeshRenderer>();
  r.mesh = "terrain:" + id;
  r.setSharedMaterial(flatMaterial(id, Color::white()));
  r.shadowCastingMode = ShadowCastingMode::Off;

  const Color water = b.layout.look == HuntLook::Prairie ? Color{0.36f, 0.55f, 0.62f, 0.9f}
                                                         : Color{0.28f, 0.44f, 0.46f, 0.9f};
  int n = 0;
  for (const Water& w : b.layout.waters) {
    GameObject& o = e.createObject("water" + std::to_string(n++));
    o.tag = "GROUND_WATER";
    o.layer = kGroundLayer;
    o.transform().setPosition({w.centre.x, w.level, w.centre.y});
    o.transform().setRotation(Quaternion::euler(0, w.yaw, 0));
    BoxCollider& box = o.addComponent<BoxCollider>();
    box.size = {w.size.x, 0.3f, w.size.y};
    box.center = {0.0f, -0.15f, 0.0f};
    box.isTrigger = true;
    MeshRenderer& surface = makeProp(e, "surface", "box", {0, 0, 0}, {w.size.x, 0.05f, w.size.y},
                                     flatMaterial("water", water), &o.transform());
    surface.shadowCastingMode = ShadowCastingMode::Off;
    // Reeds along the banks.
    for (int k = 0; k < 6; ++k) {
      const float side = k % 2 ? 1.0f : -1.0f;
      const float along = b.rnd(-0.45f, 0.45f) * w.size.y;
      const float c = std::cos(w.yaw * Mathf::Deg2Rad), s = std::sin(w.yaw * Mathf::Deg2Rad);
      const float lx = side * (w.size.x * 0.5f + 1.0f);
      const float x = w.centre.x + lx * c + along * s;
      const float z = w.centre.y - lx * s + along * c;
      b.prop("reeds", "figure:reeds", x, z, b.rnd(0.9f, 1.3f), palette::sage, b.rnd(0, 360));
    }
  }
}

// A stand: where Keld may stand, facing the field, with its advantage.
void stand(Builder& b, float x, float z, huntPosDetail::advantageType type, Vector3 lookAt) {
  GameObject& o = marker(b.e, "stand", "huntingPosition", b.on(x, z));
  const Vector3 d = lookAt - o.transform().position();
  o.transform().setRotation(Quaternion::euler(0, std::atan2(d.x, d.z) * Mathf::Rad2Deg, 0));
  o.addComponent<huntPosDetail>().aType = type;
}

void interest(Builder& b, const char* kind, float x, float z) {
  marker(b.e, std::string("interest_") + kind, "interest", b.on(x, z));
}

void layPrairie(Builder& b, HuntPlace& place) {
  const Vector3 field = b.on(0, 40);
  place.fieldCentre = field;
  // Stands: among the rocks (safe), on the knoll (high), by the pond (low), out in the open.
  stand(b, -72, -52, huntPosDetail::advantageType::safety, field);
  stand(b, 62, -58, huntPosDetail::advantageType::highground, field);
  stand(b, 44, 20, huntPosDetail::advantageType::lowground, field);
  stand(b, -12, -8, huntPosDetail::advantageType::highrisk, field);
  place.keldStart = b.on(-12, -8);

  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 1.25f;
    interest(b, "spawn", std::cos(a) * 60.0f, 50.0f + std::sin(a) * 45.0f);
  }
  for (int i = 0; i < 10; ++i)
    interest(b, "plant", b.rnd(-90, 90), b.rnd(0, 110));
  interest(b, "water", 30, 62);
  interest(b, "water", 18, 74);
  interest(b, "water", 40, 52);
  interest(b, "meat", -70, 70);
  interest(b, "meat", 80, 90);
  interest(b, "meat", -40, 110);
  interest(b, "safety", -100, 120);
  interest(b, "safety", 100, 130);

  // Landmarks: the lone oak, the camp behind the first stand, rocks, sage and fence posts.
  b.prop("oak", "figure:oak", -30, 70, 1.6f, palette::sage, 20, 3.0f);
  b.prop("camp", "figure:huntCamp", -92, -70, 1.0f, palette::paperDark, 40, 4.0f);
  for (int i = 0; i < 5; ++i)
    b.prop("rock", "figure:boulder", -80 + b.rnd(-5, 5), -62 + b.rnd(-4, 4), b.rnd(0.8f, 1.5f),
           palette::paperDark, b.rnd(0, 360), 2.0f);
  for (int i = 0; i < 70; ++i) {
    const float x = b.rnd(-160, 160), z = b.rnd(-150, 170);
    b.prop("sage", "figure:sagebrush", x, z, b.rnd(0.8f, 1.6f), palette::sage, b.rnd(0, 360));
  }
  for (int i = 0; i < 14; ++i)
    b.prop("rock", "figure:rock", b.rnd(-150, 150), b.rnd(-140, 160), b.rnd(0.7f, 1.8f),
           palette::paperDark, b.rnd(0, 360));
  for (int i = 0; i < 9; ++i)
    b.prop("fence", "figure:fence", -140.0f + static_cast<float>(i) * 6.0f, -120, 1.0f,
           palette::darkWood, 90);
  for (int i = 0; i < 8; ++i)
    b.prop("oak", "figure:oak", b.rnd(-170, 170), 150 + b.rnd(0, 25), b.rnd(1.2f, 2.0f),
           palette::sage, b.rnd(0, 360));
}

void layWoods(Builder& b, HuntPlace& place) {
  const Vector3 field = b.on(10, 40);
  place.fieldCentre = field;
  stand(b, -64, -50, huntPosDetail::advantageType::highground, field);
  stand(b, 58, -40, huntPosDetail::advantageType::safety, field);
  stand(b, 26, 10, huntPosDetail::advantageType::lowground, field);
  stand(b, -20, 4, huntPosDetail::advantageType::neutral, field);
  stand(b, -40, 70, huntPosDetail::advantageType::highrisk, field);
  place.keldStart = b.on(-20, 4);

  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 1.3f + 0.4f;
    interest(b, "spawn", std::cos(a) * 55.0f + 10.0f, 50.0f + std::sin(a) * 40.0f);
  }
  for (int i = 0; i < 10; ++i)
    interest(b, "plant", b.rnd(-80, 90), b.rnd(0, 110));
  for (const Water& w : b.layout.waters)
    interest(b, "water", w.centre.x - 5.0f, w.centre.y);
  interest(b, "meat", -60, 100);
  interest(b, "meat", 80, 80);
  interest(b, "meat", 0, 120);
  interest(b, "safety", -110, 110);
  interest(b, "safety", 110, 120);

  // The wood round the clearing: pines thick at the edges, oaks among them, none in the
  // clearing or the creek.
  auto clear = [&](float x, float z) {
    const float dx = x - 10.0f, dz = (z - 45.0f) * 0.8f;
    if (dx * dx + dz * dz < 75.0f * 75.0f) return true;
    for (const Water& w : b.layout.waters)
      if (std::fabs(x - w.centre.x) < w.size.x && std::fabs(z - w.centre.y) < w.size.y) return true;
    return false;
  };
  int placed = 0;
  for (int i = 0; i < 420 && placed < 160; ++i) {
    const float x = b.rnd(-175, 175), z = b.rnd(-175, 175);
    if (clear(x, z)) continue;
    ++placed;
    const bool pine = b.rnd(0, 1) < 0.7f;
    b.prop(pine ? "pine" : "oak", pine ? "figure:pine" : "figure:oak", x, z, b.rnd(1.2f, 2.2f),
           pine ? Color{0.22f, 0.36f, 0.22f, 1} : palette::sage, b.rnd(0, 360), 2.0f);
  }
  // A few trees stand in the clearing, and the landmarks: boulders, fallen trees, a cabin.
  for (Vector2 p : {Vector2{-30, 55}, Vector2{40, 85}, Vector2{-10, 100}})
    b.prop("pine", "figure:pine", p.x, p.y, 1.8f, Color{0.22f, 0.36f, 0.22f, 1}, 0, 2.0f);
  for (int i = 0; i < 8; ++i)
    b.prop("boulder", "figure:boulder", b.rnd(-80, 90), b.rnd(-30, 120), b.rnd(0.8f, 1.6f),
           palette::paperDark, b.rnd(0, 360), 2.0f);
  for (int i = 0; i < 5; ++i)
    b.prop("deadTree", "figure:deadTree", b.rnd(-90, 90), b.rnd(0, 120), b.rnd(1.0f, 1.5f),
           palette::leather, b.rnd(0, 360));
  b.prop("cabin", "figure:cabin", 70, -56, 1.0f, palette::darkWood, -30, 6.0f);
  for (int i = 0; i < 40; ++i)
    b.prop("sage", "figure:sagebrush", b.rnd(-90, 100), b.rnd(-40, 130), b.rnd(0.6f, 1.1f),
           Color{0.32f, 0.44f, 0.26f, 1}, b.rnd(0, 360));
}

}  // namespace

HuntPlace layHuntPlace(Engine& engine, HuntLook look) {
  world::defineWorldFigures(engine.service<MeshCatalog>());
  PhysicsWorld& physics = engine.service<PhysicsWorld>();
  physics.layers().setName(kGroundLayer, "Ground");
  NavMeshService& navs = engine.service<NavMeshService>();
  navs.settings.agentRadius = 0.6f;
  navs.settings.agentMaxSlope = 40.0f;
  navs.settings.placementExtents = {6.0f, 8.0f, 6.0f};

  Layout layout{look, {}};
  if (look == HuntLook::Prairie) {
    layout.waters.push_back({{30, 64}, {26, 20}, 15.0f});
  } else {
    // The creek: a chain of reaches winding across the clearing.
    for (int i = 0; i < 9; ++i) {
      const float z = -60.0f + static_cast<float>(i) * 24.0f;
      const float x = 60.0f + 14.0f * std::sin(z / 35.0f);
      const float slope = 14.0f / 35.0f * std::cos(z / 35.0f);
      layout.waters.push_back({{x, z}, {7.0f, 26.0f}, std::atan(slope) * Mathf::Rad2Deg});
    }
  }
  Builder b{engine, layout, navs, Scatter{look == HuntLook::Prairie ? 11u : 23u}};
  HuntPlace place;
  place.groundLayer = kGroundLayer;
  layGround(b);
  if (look == HuntLook::Prairie)
    layPrairie(b, place);
  else
    layWoods(b, place);
  return place;
}

}  // namespace drovan
