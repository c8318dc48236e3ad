// The hunting grounds' landscapes, one for each region. Every ground is laid the same way: the
// stands along its near (south) side look north over the field where the animals spawn, graze
// and drink, far enough off (a hundred paces and more) that they go about their business until
// a shot lands near them; the predators' haunts lie closer, so a wolf or a bear that goes there
// may catch sight of Keld and charge. Each place has its own ground, waters, landmarks, sound
// and, in the high country and the cave, its own sky.

#include <algorithm>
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
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavMeshService.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/TerrainData.h"
#include "platform/scene/MeshCatalog.h"

namespace drovan {

namespace {

using Adv = huntPosDetail::advantageType;

constexpr int kGroundLayer = 8;
constexpr float kHalf = 180.0f;
constexpr float kSpacing = 4.0f;
constexpr int kSamples = static_cast<int>(2.0f * kHalf / kSpacing) + 1;
// The field the stands look over, and how far its grazing and drinking places keep from every
// stand (prey that sees Keld ahead within a hundred paces bolts).
constexpr float kCalmDistance = 104.0f;
constexpr float kSpawnDistance = 112.0f;

// A fixed little generator, so a ground looks the same every run whatever the game's draws.
struct Scatter {
  uint32_t state;
  float operator()(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// A still water: a pool or a stretch of creek, with its level. A frozen one is ice over level
// ground (snow to walk and shoot on).
struct Water {
  Vector2 centre;
  Vector2 size;
  float yaw = 0.0f;
  float level = -0.6f;
  bool frozen = false;
};

// A rise of the ground: a round hill (a knoll, a peak) or a flat-topped mesa with steep sides.
struct Rise {
  Vector2 at;
  float height;
  float radius;
  bool mesa = false;
};

struct Layout {
  HuntLook look = HuntLook::Prairie;
  // Rolling swells, and the rim of high ground round the field.
  float swell = 1.4f, swellX = 37.0f, swellZ = 51.0f;
  float rimFrom = 150.0f, rimSlope = 0.4f;
  // Extra rise towards the north (the mountain's slopes), from this z on.
  float northFrom = 1e9f, northSlope = 0.0f;
  // The sea: the ground falls away east of this x.
  float shoreX = 1e9f;
  // The cave: the floor is the chamber (a circle round the origin) and the cavern leading
  // south out of it; everywhere else the rock rises as walls.
  bool cave = false;
  float chamberRadius = 95.0f;
  Vector2 cavernHalf{26.0f, 0.0f};
  std::vector<Rise> rises;
  std::vector<Water> waters;
  // Level grazing grounds where the herds come out: the swells die away round each.
  std::vector<Vector2> flats{{-70, 104}, {-28, 118}, {18, 108}, {62, 112},
                             {-5, 132},  {-50, 126}, {42, 128}};

  float wallDistance(float x, float z) const {
    const float chamber = std::sqrt(x * x + z * z) - chamberRadius;
    const float cavern = std::max(std::fabs(x) - cavernHalf.x, z > 0.0f ? 0.0f : -1.0f);
    return std::min(chamber, z < 0.0f ? cavern : chamber);
  }
  // The ground before the waters are dug into it.
  float ground(float x, float z) const {
    const float r = std::sqrt(x * x + z * z);
    float level = 1.0f;
    for (Vector2 f : flats) {
      const float t = Mathf::clamp01((std::hypot(x - f.x, z - f.y) - 16.0f) / 10.0f);
      level = std::min(level, t * t * (3.0f - 2.0f * t));
    }
    float h =
        level * swell *
        (std::sin(x / swellX) * std::cos(z / swellZ) + 0.5f * std::sin((x + z) / (swellX * 0.62f)));
    if (cave) {
      h += std::min(75.0f, std::max(0.0f, wallDistance(x, z)) * 2.4f);
    } else {
      h += std::max(0.0f, r - rimFrom) * rimSlope;
    }
    h += std::max(0.0f, z - northFrom) * northSlope;
    // The beach runs down under the sea to a shelf four metres deep.
    if (x > shoreX) h -= std::min(4.0f, (x - shoreX) * 0.16f);
    for (const Rise& k : rises) {
      const float dx = x - k.at.x, dz = z - k.at.y;
      const float d = std::sqrt(dx * dx + dz * dz);
      if (k.mesa) {
        const float t = Mathf::clamp01((k.radius - d) / 9.0f);
        h += k.height * t * t * (3.0f - 2.0f * t);
      } else {
        h += k.height * std::exp(-(d * d) / (k.radius * k.radius));
      }
    }
    return h;
  }
  float height(float x, float z) const {
    float h = ground(x, z);
    for (const Water& w : waters) {
      const float d = waterDistance(w, x, z);
      if (w.frozen) {
        // Ice lies level: the ground round it eases down to it.
        const float t = Mathf::clamp01(d / 10.0f);
        h = Mathf::lerp(w.level, h, t * t * (3.0f - 2.0f * t));
        continue;
      }
      // Inside the water the bed lies below its level; the banks rise over six metres.
      const float bed = w.level - 1.2f;
      const float t = Mathf::clamp01(d / 6.0f);
      h = Mathf::lerp(std::min(h, bed), h, t * t * (3.0f - 2.0f * t));
    }
    return h;
  }
  static float waterDistance(const Water& w, float x, float z) {
    const float c = std::cos(-w.yaw * Mathf::Deg2Rad), s = std::sin(-w.yaw * Mathf::Deg2Rad);
    const float lx = (x - w.centre.x) * c - (z - w.centre.y) * s;
    const float lz = (x - w.centre.x) * s + (z - w.centre.y) * c;
    const float ex = std::max(0.0f, std::fabs(lx) - w.size.x * 0.5f);
    const float ez = std::max(0.0f, std::fabs(lz) - w.size.y * 0.5f);
    return std::sqrt(ex * ex + ez * ez);
  }
  /// Distance from (x, z) to the nearest water (0 inside one).
  float toWater(float x, float z) const {
    float best = 1e9f;
    for (const Water& w : waters)
      best = std::min(best, waterDistance(w, x, z));
    return best;
  }
};

// The colours of a ground: two tones of its cover mixed by noise, a wetter one low down by the
// water, and rock and snow high up.
struct Palette {
  Color a, b;
  Color low;
  Color high;
  float highFrom = 1e9f;
  Color top;
  float topFrom = 1e9f;
  Color water;
  Color ice{0.78f, 0.88f, 0.94f, 1.0f};
};

Palette tones(Color a, Color b, Color low) {
  Palette p;
  p.a = a;
  p.b = b;
  p.low = low;
  return p;
}

Palette paletteOf(HuntLook look) {
  Palette p;
  switch (look) {
    case HuntLook::Prairie:
      p = tones({0.58f, 0.60f, 0.30f, 0}, {0.76f, 0.66f, 0.38f, 0}, {0.40f, 0.52f, 0.26f, 0});
      p.water = {0.36f, 0.55f, 0.62f, 0.9f};
      break;
    case HuntLook::Desert:
      p = tones({0.86f, 0.62f, 0.38f, 0}, {0.93f, 0.74f, 0.50f, 0}, {0.62f, 0.55f, 0.34f, 0});
      p.high = {0.70f, 0.36f, 0.22f, 0};
      p.highFrom = 5.0f;
      p.top = {0.78f, 0.50f, 0.32f, 0};
      p.topFrom = 20.0f;
      p.water = {0.30f, 0.50f, 0.52f, 0.9f};
      break;
    case HuntLook::Meadow:
      p = tones({0.36f, 0.62f, 0.24f, 0}, {0.52f, 0.72f, 0.28f, 0}, {0.28f, 0.50f, 0.24f, 0});
      p.water = {0.34f, 0.58f, 0.74f, 0.9f};
      break;
    case HuntLook::Woods:
      p = tones({0.30f, 0.40f, 0.22f, 0}, {0.42f, 0.36f, 0.22f, 0}, {0.36f, 0.30f, 0.22f, 0});
      p.water = {0.28f, 0.44f, 0.46f, 0.9f};
      break;
    case HuntLook::Swamp:
      p = tones({0.22f, 0.28f, 0.14f, 0}, {0.30f, 0.27f, 0.16f, 0}, {0.16f, 0.18f, 0.10f, 0});
      p.water = {0.22f, 0.28f, 0.16f, 0.92f};
      break;
    case HuntLook::Coast:
      p = tones({0.90f, 0.84f, 0.62f, 0}, {0.78f, 0.78f, 0.52f, 0}, {0.70f, 0.64f, 0.48f, 0});
      p.water = {0.16f, 0.44f, 0.62f, 0.92f};
      break;
    case HuntLook::River:
      p = tones({0.40f, 0.56f, 0.28f, 0}, {0.50f, 0.52f, 0.30f, 0}, {0.56f, 0.50f, 0.40f, 0});
      p.water = {0.30f, 0.50f, 0.58f, 0.9f};
      break;
    case HuntLook::Mountain:
      p = tones({0.40f, 0.48f, 0.28f, 0}, {0.50f, 0.48f, 0.34f, 0}, {0.38f, 0.44f, 0.30f, 0});
      p.high = {0.50f, 0.48f, 0.46f, 0};
      p.highFrom = 10.0f;
      p.top = {0.94f, 0.95f, 0.98f, 0};
      p.topFrom = 34.0f;
      p.water = {0.24f, 0.46f, 0.64f, 0.9f};
      break;
    case HuntLook::Snowfield:
      p = tones({0.92f, 0.94f, 0.97f, 0}, {0.84f, 0.88f, 0.94f, 0}, {0.80f, 0.86f, 0.92f, 0});
      p.high = {0.96f, 0.97f, 1.0f, 0};
      p.highFrom = 12.0f;
      p.water = {0.70f, 0.82f, 0.90f, 1.0f};
      break;
    case HuntLook::Peaks:
      p = tones({0.88f, 0.90f, 0.95f, 0}, {0.80f, 0.84f, 0.90f, 0}, {0.80f, 0.84f, 0.90f, 0});
      p.high = {0.42f, 0.42f, 0.46f, 0};
      p.highFrom = 14.0f;
      p.top = {0.97f, 0.98f, 1.0f, 0};
      p.topFrom = 40.0f;
      p.water = {0.70f, 0.82f, 0.90f, 1.0f};
      break;
    case HuntLook::Cave:
      p = tones({0.30f, 0.27f, 0.25f, 0}, {0.38f, 0.33f, 0.28f, 0}, {0.26f, 0.26f, 0.26f, 0});
      p.high = {0.22f, 0.20f, 0.19f, 0};
      p.highFrom = 3.0f;
      p.water = {0.18f, 0.30f, 0.36f, 0.9f};
      break;
  }
  return p;
}

Color groundColour(const Palette& p, float h, float noise) {
  Color c = Color::lerp(p.a, p.b, Mathf::clamp01(0.5f + noise));
  if (h < -0.5f) c = Color::lerp(c, p.low, Mathf::clamp01(-h - 0.5f));
  if (h > p.highFrom) c = Color::lerp(c, p.high, Mathf::clamp01((h - p.highFrom) / 6.0f));
  if (h > p.topFrom) c = Color::lerp(c, p.top, Mathf::clamp01((h - p.topFrom) / 6.0f));
  return c;
}

GameObject& marker(Engine& e, const std::string& name, const std::string& tag, Vector3 at) {
  GameObject& o = e.createObject(name);
  o.tag = tag;
  o.transform().setPosition(at);
  return o;
}

struct StandAt {
  float x, z;
  Adv type;
};

struct Builder {
  Engine& e;
  Layout layout;
  NavMeshService& navs;
  Scatter rnd;
  std::vector<Vector2> stands;
  // The points of interest laid so far: trees and rocks keep clear of them.
  std::vector<Vector2> interests;
  Vector3 on(float x, float z, float raise = 0.0f) const {
    return {x, layout.height(x, z) + raise, z};
  }
  MeshRenderer& prop(const std::string& name, const std::string& mesh, float x, float z,
                     float scale, Color tint, float yaw, float obstacle = 0.0f) {
    // What stands in the way keeps off the animals' places.
    if (obstacle > 0.0f)
      for (Vector2 p : interests)
        if (std::hypot(x - p.x, z - p.y) < obstacle + 6.0f) {
          x += (x >= p.x ? 1.0f : -1.0f) * (obstacle + 6.0f);
          break;
        }
    MeshRenderer& r = makeProp(e, name, mesh, on(x, z), {scale, scale, scale}, tint, yaw);
    if (obstacle > 0.0f)
      navs.addObstacle(on(x, z, obstacle * 0.5f), {obstacle, obstacle, obstacle});
    return r;
  }
  float nearestStand(float x, float z) const {
    float best = 1e9f;
    for (Vector2 s : stands)
      best = std::min(best, std::hypot(x - s.x, z - s.y));
    return best;
  }
  // The ground varies by less than a metre round the point, with no water near: room for a
  // herd to gather.
  bool roomy(float x, float z, float reach) const {
    if (layout.toWater(x, z) < reach + 4.0f) return false;
    const float h = layout.height(x, z);
    for (float dx = -reach; dx <= reach; dx += reach / 2.0f)
      for (float dz = -reach; dz <= reach; dz += reach / 2.0f)
        if (std::fabs(layout.height(x + dx, z + dz) - h) > 1.0f) return false;
    return true;
  }
};

// Where Keld may stand, facing the field, with its advantage.
void stands(Builder& b, HuntPlace& place, std::initializer_list<StandAt> list) {
  for (const StandAt& s : list) {
    GameObject& o = marker(b.e, "stand", "huntingPosition", b.on(s.x, s.z));
    const Vector3 d = place.fieldCentre - o.transform().position();
    o.transform().setRotation(Quaternion::euler(0, std::atan2(d.x, d.z) * Mathf::Rad2Deg, 0));
    o.addComponent<huntPosDetail>().aType = s.type;
    b.stands.push_back({s.x, s.z});
  }
  place.keldStart = b.on(list.begin()->x, list.begin()->z);
}

void interest(Builder& b, const char* kind, float x, float z) {
  marker(b.e, std::string("interest_") + kind, "interest", b.on(x, z));
  b.interests.push_back({x, z});
}

// The field's points of interest inside the box (x0..x1, z0..z1): spawn points with room round
// them, grazing places, drinking places at the waters' edges, all beyond the calm distance of
// every stand; and the predators' haunts, nearer.
struct FieldBox {
  float x0, x1, z0, z1;
};

void fieldInterests(Builder& b, HuntPlace& place, FieldBox f, int spawns, int plants, int meats) {
  // On the field's own level, not up on a mesa or a slope.
  auto inBox = [&] {
    for (int i = 0; i < 50; ++i) {
      const Vector2 p{b.rnd(f.x0, f.x1), b.rnd(f.z0, f.z1)};
      if (std::fabs(b.layout.height(p.x, p.y) - place.fieldCentre.y) < 4.0f) return p;
    }
    return Vector2{(f.x0 + f.x1) * 0.5f, (f.z0 + f.z1) * 0.5f};
  };
  // The spawn points: on the level grazing grounds, where there is room for a herd.
  int placed = 0;
  for (Vector2 p : b.layout.flats) {
    if (placed >= spawns) break;
    if (b.nearestStand(p.x, p.y) < kSpawnDistance || !b.roomy(p.x, p.y, 15.0f)) continue;
    interest(b, "spawn", p.x, p.y);
    ++placed;
  }
  placed = 0;
  for (int i = 0; i < 400 && placed < plants; ++i) {
    const Vector2 p = inBox();
    if (b.nearestStand(p.x, p.y) < kCalmDistance || b.layout.toWater(p.x, p.y) < 3.0f) continue;
    interest(b, "plant", p.x, p.y);
    ++placed;
  }
  // Drinking places: on the banks, a step from the water.
  placed = 0;
  for (const Water& w : b.layout.waters) {
    for (int k = 0; k < 24 && placed < 6; ++k) {
      const float a = static_cast<float>(k) * 0.7f;
      const float reach = std::max(w.size.x, w.size.y) * 0.5f + 3.0f;
      const float x = w.centre.x + std::cos(a) * reach, z = w.centre.y + std::sin(a) * reach;
      const float d = b.layout.toWater(x, z);
      if (d < 1.0f || d > 4.5f || b.nearestStand(x, z) < kCalmDistance) continue;
      if (x < f.x0 - 20.0f || x > f.x1 + 20.0f || z < f.z0 - 20.0f || z > f.z1 + 20.0f) continue;
      interest(b, "water", x, z);
      ++placed;
    }
  }
  // A place without water the animals can reach drinks at a spring in the field.
  if (placed == 0)
    for (int i = 0; i < 200; ++i) {
      const Vector2 p = inBox();
      if (b.nearestStand(p.x, p.y) < kCalmDistance) continue;
      interest(b, "water", p.x, p.y);
      break;
    }
  placed = 0;
  for (int i = 0; i < 400 && placed < meats; ++i) {
    const Vector2 p{b.rnd(f.x0, f.x1), b.rnd(f.z0 - 60.0f, f.z0 + 10.0f)};
    const float d = b.nearestStand(p.x, p.y);
    if (d < 55.0f || d > 90.0f || b.layout.toWater(p.x, p.y) < 3.0f) continue;
    interest(b, "meat", p.x, p.y);
    ++placed;
  }
  interest(b, "safety", f.x0, f.z1);
  interest(b, "safety", f.x1, f.z1);
}

// Props scattered over a box, kept off the waters, the stands' view lanes and the spots given.
template <class Keep>
void scatter(Builder& b, int count, FieldBox f, Keep keep, const std::string& name,
             const std::string& mesh, float s0, float s1, Color tint, float obstacle = 0.0f) {
  int placed = 0;
  for (int i = 0; i < count * 4 && placed < count; ++i) {
    const float x = b.rnd(f.x0, f.x1), z = b.rnd(f.z0, f.z1);
    // Nothing right in front of a stand.
    if (b.layout.toWater(x, z) < 2.0f || b.nearestStand(x, z) < 30.0f || !keep(x, z)) continue;
    ++placed;
    b.prop(name, mesh, x, z, b.rnd(s0, s1), tint, b.rnd(0, 360), obstacle);
  }
}

bool anywhere(float, float) {
  return true;
}

// Away from the stands and the open field in front of them: woods, rocks and brush that frame
// the view without hiding the animals.
auto framing(const Builder& b) {
  return [&b](float x, float z) {
    if (b.nearestStand(x, z) < 10.0f) return false;
    // The lane the stands look down, and the field.
    return std::fabs(x) > 80.0f || z > 150.0f || z < -75.0f;
  };
}

// A drift of low mist over the ground.
void mist(Builder& b, float x, float z, float radius, Color c) {
  GameObject& o = b.e.createObject("mist");
  o.transform().setPosition(b.on(x, z, 1.0f));
  o.transform().setRotation(Quaternion::euler(-90, 0, 0));
  ParticleEffect& fx = o.addComponent<ParticleEffect>();
  fx.texture = "smoke";
  fx.startColor = c;
  fx.endColor = c.withAlpha(0.0f);
  fx.startSize = 16.0f;
  fx.startSpeed = 0.4f;
  fx.startLifetime = 14.0f;
  fx.rateOverTime = 1.6f;
  fx.shapeRadius = radius;
  fx.shapeAngle = 80.0f;
  fx.simulationSpace = ParticleSimulationSpace::World;
  fx.maxParticles = 40;
}

constexpr Color kPine{0.22f, 0.36f, 0.22f, 1};
constexpr Color kDarkPine{0.16f, 0.26f, 0.18f, 1};
constexpr Color kRock{0.56f, 0.52f, 0.48f, 1};

// --- the eleven places -------------------------------------------------------------------

void layPrairie(Builder& b, HuntPlace& place) {
  place.fieldCentre = b.on(0, 90);
  // Among the rocks (safe), on the knoll (high), down by the draw (low), out in the open.
  stands(b, place,
         {{-14, -28, Adv::highrisk},
          {-72, -52, Adv::safety},
          {62, -58, Adv::highground},
          {44, -20, Adv::lowground}});
  fieldInterests(b, place, {-110, 110, 70, 150}, 6, 12, 4);
  b.prop("oak", "figure:oak", -30, 110, 1.6f, palette::sage, 20, 3.0f);
  b.prop("camp", "figure:huntCamp", -92, -70, 1.0f, palette::paperDark, 40, 4.0f);
  for (int i = 0; i < 5; ++i)
    b.prop("rock", "figure:boulder", -80 + b.rnd(-5, 5), -62 + b.rnd(-4, 4), b.rnd(0.8f, 1.5f),
           palette::paperDark, b.rnd(0, 360), 2.0f);
  scatter(b, 70, {-160, 160, -150, 170}, anywhere, "sage", "figure:sagebrush", 0.8f, 1.6f,
          palette::sage);
  scatter(b, 14, {-150, 150, -140, 160}, anywhere, "rock", "figure:rock", 0.7f, 1.8f,
          palette::paperDark);
  for (int i = 0; i < 9; ++i)
    b.prop("fence", "figure:fence", -140.0f + static_cast<float>(i) * 6.0f, -120, 1.0f,
           palette::darkWood, 90);
  for (int i = 0; i < 8; ++i)
    b.prop("oak", "figure:oak", b.rnd(-170, 170), 160 + b.rnd(0, 15), b.rnd(1.2f, 2.0f),
           palette::sage, b.rnd(0, 360));
  place.ambience = "ambience_prairie";
}

void layDesert(Builder& b, HuntPlace& place) {
  place.fieldCentre = b.on(0, 95);
  stands(b, place,
         {{0, -30, Adv::neutral},
          {-66, -40, Adv::highground},
          {58, -44, Adv::safety},
          {24, -12, Adv::highrisk}});
  fieldInterests(b, place, {-90, 90, 72, 140}, 5, 10, 4);
  for (int i = 0; i < 22; ++i)
    b.prop("saguaro", "figure:saguaro", b.rnd(-160, 160), b.rnd(-120, 170), b.rnd(1.0f, 1.8f),
           palette::sage, b.rnd(0, 360), 1.5f);
  scatter(b, 30, {-160, 160, -150, 170}, anywhere, "pear", "figure:pricklyPear", 0.8f, 1.4f,
          palette::sage);
  scatter(b, 40, {-160, 160, -150, 170}, anywhere, "sage", "figure:sagebrush", 0.6f, 1.2f,
          Color{0.62f, 0.60f, 0.44f, 1});
  scatter(b, 20, {-160, 160, -150, 170}, anywhere, "rock", "figure:rock", 0.8f, 2.2f,
          Color{0.70f, 0.42f, 0.28f, 1});
  // Mesas far off on the horizon.
  for (int i = 0; i < 7; ++i) {
    const float a = (-70.0f + static_cast<float>(i) * 23.0f) * Mathf::Deg2Rad;
    makeProp(b.e, "farMesa", "figure:farMesa", {std::sin(a) * 560.0f, -4, std::cos(a) * 560.0f},
             Vector3::one() * b.rnd(0.8f, 1.3f), Color{0.74f, 0.40f, 0.24f, 1}, b.rnd(0, 360));
  }
  b.prop("skull", "figure:boulder", 30, -30, 0.5f, palette::dust, 0);
  b.prop("wagon", "figure:wagon", -50, -60, 1.0f, palette::darkWood, 60, 4.0f);
  place.ambience = "ambience_desert";
}

void layMeadow(Builder& b, HuntPlace& place) {
  place.fieldCentre = b.on(0, 95);
  stands(b, place,
         {{0, -26, Adv::neutral},
          {-60, -44, Adv::safety},
          {70, -36, Adv::lowground},
          {-30, -6, Adv::highrisk},
          {36, -60, Adv::highground}});
  fieldInterests(b, place, {-110, 110, 70, 140}, 6, 14, 4);
  // Wildflowers: drifts of yellow, white and purple heads in the grass.
  const Color flowers[3] = {
      {0.95f, 0.82f, 0.25f, 1}, {0.95f, 0.95f, 0.90f, 1}, {0.62f, 0.40f, 0.78f, 1}};
  for (int d = 0; d < 26; ++d) {
    const float cx = b.rnd(-150, 150), cz = b.rnd(-120, 160);
    const Color c = flowers[d % 3];
    if (b.nearestStand(cx, cz) < 18.0f) continue;
    for (int k = 0; k < 8; ++k)
      b.prop("flower", "sphere", cx + b.rnd(-5, 5), cz + b.rnd(-5, 5), b.rnd(0.12f, 0.2f), c, 0);
  }
  scatter(b, 18, {-170, 170, -150, 175}, framing(b), "oak", "figure:oak", 1.2f, 2.2f,
          Color{0.42f, 0.62f, 0.30f, 1}, 3.0f);
  scatter(b, 40, {-160, 160, -150, 170}, anywhere, "tuft", "figure:sagebrush", 0.6f, 1.0f,
          Color{0.36f, 0.58f, 0.26f, 1});
  b.prop("haystack", "figure:haystack", -80, -70, 1.0f, palette::paperDark, 20, 3.0f);
  for (int i = 0; i < 12; ++i)
    b.prop("fence", "figure:fence", -120.0f + static_cast<float>(i) * 6.0f, -90, 1.0f,
           palette::darkWood, 90);
  place.ambience = "ambience_meadow";
}

void layWoods(Builder& b, HuntPlace& place) {
  place.fieldCentre = b.on(10, 95);
  stands(b, place,
         {{-20, -26, Adv::neutral},
          {-64, -50, Adv::highground},
          {58, -40, Adv::safety},
          {26, -8, Adv::lowground},
          {-70, 0, Adv::highrisk}});
  fieldInterests(b, place, {-80, 100, 70, 140}, 5, 12, 4);
  // The wood round the clearing: pines thick at the edges, oaks among them, none in the
  // clearing or the creek.
  auto clear = [&](float x, float z) {
    const float dx = x - 10.0f, dz = (z - 60.0f) * 0.7f;
    if (dx * dx + dz * dz < 85.0f * 85.0f) return true;
    return b.layout.toWater(x, z) < 4.0f || b.nearestStand(x, z) < 12.0f;
  };
  int placed = 0;
  for (int i = 0; i < 420 && placed < 160; ++i) {
    const float x = b.rnd(-175, 175), z = b.rnd(-175, 175);
    if (clear(x, z)) continue;
    ++placed;
    const bool pine = b.rnd(0, 1) < 0.7f;
    b.prop(pine ? "pine" : "oak", pine ? "figure:pine" : "figure:oak", x, z, b.rnd(1.2f, 2.2f),
           pine ? kPine : palette::sage, b.rnd(0, 360), 2.0f);
  }
  for (Vector2 p : {Vector2{-40, 110}, Vector2{50, 130}, Vector2{-10, 150}})
    b.prop("pine", "figure:pine", p.x, p.y, 1.8f, kPine, 0, 2.0f);
  scatter(b, 8, {-80, 90, 60, 150}, anywhere, "boulder", "figure:boulder", 0.8f, 1.6f,
          palette::paperDark, 2.0f);
  scatter(b, 5, {-90, 90, 60, 150}, anywhere, "deadTree", "figure:deadTree", 1.0f, 1.5f,
          palette::leather);
  b.prop("cabin", "figure:cabin", 70, -56, 1.0f, palette::darkWood, -30, 6.0f);
  scatter(b, 40, {-90, 100, -40, 150}, anywhere, "fern", "figure:sagebrush", 0.6f, 1.1f,
          Color{0.32f, 0.44f, 0.26f, 1});
  place.ambience = "ambience_woods";
}

void laySwamp(Builder& b, HuntPlace& place) {
  place.fieldCentre = b.on(0, 95);
  stands(b, place, {{-10, -30, Adv::lowground}, {-62, -48, Adv::safety}, {56, -38, Adv::highrisk}});
  fieldInterests(b, place, {-100, 100, 70, 145}, 5, 12, 4);
  // Dead trees standing grey out of the bog, reeds round every pool, mist lying over it all.
  scatter(
      b, 60, {-170, 170, -120, 175}, [&](float x, float z) { return b.nearestStand(x, z) > 8; },
      "deadTree", "figure:deadTree", 1.2f, 2.4f, Color{0.40f, 0.38f, 0.32f, 1}, 1.5f);
  scatter(b, 50, {-170, 170, -150, 175}, framing(b), "cypress", "figure:pine", 1.4f, 2.4f,
          kDarkPine, 2.0f);
  for (const Water& w : b.layout.waters)
    for (int k = 0; k < 8; ++k) {
      const float a = b.rnd(0, 6.28f);
      const float reach = std::max(w.size.x, w.size.y) * 0.5f + 1.5f;
      b.prop("reeds", "figure:reeds", w.centre.x + std::cos(a) * reach,
             w.centre.y + std::sin(a) * reach, b.rnd(1.0f, 1.6f), Color{0.44f, 0.50f, 0.28f, 1},
             b.rnd(0, 360));
    }
  for (int i = 0; i < 12; ++i)
    mist(b, -130.0f + static_cast<float>(i) * 24.0f, b.rnd(10, 140), 26.0f,
         Color{0.80f, 0.84f, 0.78f, 0.42f});
  b.prop("shack", "figure:shack", 80, -70, 1.0f, palette::darkWood, -20, 5.0f);
  place.ambience = "ambience_bog";
}

void layCoast(Builder& b, HuntPlace& place) {
  place.fieldCentre = b.on(-10, 95);
  stands(b, place,
         {{-20, -28, Adv::neutral},
          {-76, -40, Adv::highground},
          {-10, -56, Adv::lowground},
          {-8, -4, Adv::highrisk}});
  fieldInterests(b, place, {-130, -10, 70, 145}, 5, 12, 3);
  scatter(b, 24, {-170, 0, -150, 175}, anywhere, "grass", "figure:sagebrush", 0.6f, 1.2f,
          Color{0.66f, 0.70f, 0.42f, 1});
  // Rocks along the waterline and out in the shallows.
  scatter(b, 18, {0, 45, -150, 170}, anywhere, "rock", "figure:boulder", 0.8f, 2.4f,
          Color{0.46f, 0.44f, 0.42f, 1});
  scatter(b, 10, {-150, 5, -150, 170}, framing(b), "driftwood", "figure:deadTree", 0.6f, 1.0f,
          Color{0.76f, 0.70f, 0.60f, 1});
  makeProp(b.e, "pier", "figure:pier", {24, -0.6f, 20}, Vector3::one() * 1.4f, palette::darkWood,
           90);
  b.prop("shack", "figure:shack", -90, -70, 1.0f, Color{0.60f, 0.56f, 0.50f, 1}, 30, 5.0f);
  scatter(b, 14, {-175, -90, -150, 175}, anywhere, "pine", "figure:pine", 1.2f, 1.8f,
          Color{0.26f, 0.40f, 0.28f, 1}, 2.0f);
  place.ambience = "ambience_coast";
}

void layRiver(Builder& b, HuntPlace& place) {
  place.fieldCentre = b.on(0, 95);
  stands(b, place,
         {{-30, -28, Adv::neutral},
          {-80, -48, Adv::safety},
          {-10, -50, Adv::lowground},
          {-12, -2, Adv::highrisk}});
  fieldInterests(b, place, {-110, 110, 70, 140}, 5, 12, 4);
  // The ford: stones across the shallows where the river breaks.
  for (int k = 0; k < 7; ++k)
    b.prop("stone", "figure:rock", 14.0f + static_cast<float>(k) * 2.2f, 106.0f + b.rnd(-2, 2),
           b.rnd(0.8f, 1.2f), kRock, b.rnd(0, 360));
  // Woods along the far bank; the near one open to the water.
  auto banks = [&](float x, float z) {
    const float d = b.layout.toWater(x, z);
    return x > 32.0f && d > 3.0f && d < 40.0f;
  };
  scatter(b, 60, {-20, 175, -175, 175}, banks, "oak", "figure:oak", 1.2f, 2.0f,
          Color{0.40f, 0.58f, 0.30f, 1}, 2.0f);
  scatter(b, 40, {-175, 175, -175, 175}, framing(b), "pine", "figure:pine", 1.3f, 2.2f, kPine,
          2.0f);
  for (const Water& w : b.layout.waters)
    for (int k = 0; k < 3; ++k)
      b.prop("reeds", "figure:reeds", w.centre.x - w.size.x * 0.5f - 1.5f,
             w.centre.y + b.rnd(-10, 10), b.rnd(0.9f, 1.3f), palette::sage, b.rnd(0, 360));
  b.prop("cabin", "figure:cabin", -90, -70, 1.0f, palette::darkWood, 20, 6.0f);
  place.ambience = "ambience_river";
}

void layMountain(Builder& b, HuntPlace& place) {
  place.fieldCentre = b.on(0, 95);
  stands(b, place,
         {{0, -30, Adv::neutral},
          {-64, -36, Adv::highground},
          {60, -44, Adv::safety},
          {30, -6, Adv::highrisk}});
  fieldInterests(b, place, {-100, 100, 70, 130}, 5, 12, 4);
  scatter(b, 90, {-175, 175, -175, 175}, framing(b), "pine", "figure:pine", 1.3f, 2.4f, kPine,
          2.0f);
  scatter(b, 24, {-150, 150, -120, 170}, anywhere, "boulder", "figure:boulder", 0.8f, 2.4f, kRock,
          2.0f);
  // The range beyond, snow on its summits.
  for (int i = 0; i < 7; ++i) {
    const float a = (-60.0f + static_cast<float>(i) * 20.0f) * Mathf::Deg2Rad;
    makeProp(b.e, "farPeak", "figure:farPeak", {std::sin(a) * 540.0f, 0, std::cos(a) * 540.0f},
             Vector3::one() * b.rnd(0.9f, 1.4f), Color::white(), b.rnd(0, 360));
  }
  b.prop("mine", "figure:mineEntrance", -96, -60, 1.0f, palette::darkWood, 40, 6.0f);
  place.ambience = "ambience_mountain";
}

void laySnowfield(Builder& b, HuntPlace& place) {
  place.fieldCentre = b.on(0, 95);
  stands(b, place,
         {{0, -28, Adv::neutral},
          {-60, -44, Adv::safety},
          {62, -40, Adv::highground},
          {26, -4, Adv::highrisk}});
  fieldInterests(b, place, {-110, 110, 70, 145}, 5, 12, 4);
  // The frozen pond: ice level with the snow, a dark rim of reeds poking through.
  for (const Water& w : b.layout.waters) {
    if (!w.frozen) continue;
    makeProp(b.e, "ice", "cylinder", b.on(w.centre.x, w.centre.y, 0.05f),
             {w.size.x, 0.05f, w.size.y}, Color{0.74f, 0.86f, 0.94f, 1}, w.yaw)
        .shadowCastingMode = ShadowCastingMode::Off;
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * 0.8f;
      b.prop("reeds", "figure:reeds", w.centre.x + std::cos(a) * w.size.x * 0.52f,
             w.centre.y + std::sin(a) * w.size.y * 0.52f, 0.9f, Color{0.50f, 0.44f, 0.32f, 1},
             b.rnd(0, 360));
    }
  }
  scatter(b, 110, {-175, 175, -175, 175}, framing(b), "snowPine", "figure:snowPine", 1.3f, 2.4f,
          Color::white(), 2.0f);
  scatter(b, 16, {-150, 150, -120, 170}, anywhere, "rock", "figure:boulder", 0.8f, 1.6f,
          Color{0.52f, 0.54f, 0.60f, 1}, 2.0f);
  b.prop("cabin", "figure:cabin", -84, -72, 1.0f, palette::darkWood, 30, 6.0f);
  place.forceSnow = true;
  place.ambience = "ambience_snow";
}

void layPeaks(Builder& b, HuntPlace& place) {
  place.fieldCentre = b.on(0, 95);
  stands(b, place, {{0, -26, Adv::highrisk}, {-56, -46, Adv::highground}, {54, -48, Adv::safety}});
  fieldInterests(b, place, {-90, 90, 70, 125}, 5, 10, 4);
  scatter(b, 30, {-175, 175, -175, 175}, framing(b), "snowPine", "figure:snowPine", 1.0f, 1.8f,
          Color::white(), 2.0f);
  scatter(b, 40, {-160, 160, -150, 170}, anywhere, "rock", "figure:rock", 1.0f, 2.6f,
          Color{0.36f, 0.36f, 0.40f, 1});
  // Higher peaks all round, beyond the ring.
  for (int i = 0; i < 12; ++i) {
    const float a = (-110.0f + static_cast<float>(i) * 20.0f) * Mathf::Deg2Rad;
    makeProp(b.e, "farPeak", "figure:farPeak", {std::sin(a) * 500.0f, 10, std::cos(a) * 500.0f},
             Vector3::one() * b.rnd(1.1f, 1.7f), Color::white(), b.rnd(0, 360));
  }
  place.forceSnow = true;
  place.ambience = "ambience_peaks";
}

void layCave(Builder& b, HuntPlace& place) {
  place.fieldCentre = b.on(0, 0);
  // In the cavern that opens onto the chamber.
  stands(b, place,
         {{0, -118, Adv::neutral},
          {-16, -140, Adv::safety},
          {16, -104, Adv::highrisk},
          {-14, -96, Adv::lowground}});
  fieldInterests(b, place, {-70, 70, -20, 70}, 5, 10, 3);
  // The roof: rock over the chamber and the cavern, broken open over the middle of the chamber
  // where the daylight falls in.
  const MaterialPtr roof = flatMaterial("caveRoof", Color{0.20f, 0.18f, 0.17f, 1});
  constexpr float kRoof = 64.0f;
  struct Slab {
    Vector3 at, size;
  };
  const Slab slabs[] = {
      {{0, kRoof, 115}, {360, 8, 130}},   // north of the opening
      {{0, kRoof, -105}, {360, 8, 150}},  // south, over the cavern's mouth
      {{-110, kRoof, 5}, {140, 8, 70}},   // west
      {{110, kRoof, 5}, {140, 8, 70}},    // east
      {{0, 34, -150}, {70, 6, 60}},       // the cavern's low roof
  };
  for (const Slab& s : slabs) {
    GameObject& o = b.e.createObject("roof");
    o.transform().setPosition(s.at);
    o.addComponent<BoxCollider>().size = s.size;
    makeProp(b.e, "rock", "box", {0, 0, 0}, s.size, roof, &o.transform());
  }
  // Stalagmites rising from the floor and rocks fallen from the roof.
  auto floor = [&](float x, float z) {
    return b.layout.wallDistance(x, z) < -6.0f && b.nearestStand(x, z) > 8.0f;
  };
  for (int i = 0; i < 40; ++i) {
    const float x = b.rnd(-95, 95), z = b.rnd(-160, 95);
    if (!floor(x, z) || b.layout.toWater(x, z) < 3.0f) continue;
    const float h = b.rnd(2.0f, 7.0f);
    makeProp(b.e, "stalagmite", "cylinder", b.on(x, z, h * 0.5f), {h * 0.25f, h * 0.5f, h * 0.25f},
             Color{0.42f, 0.38f, 0.34f, 1}, 0);
    b.navs.addObstacle(b.on(x, z, 1.0f), {h * 0.3f, 2.0f, h * 0.3f});
  }
  scatter(b, 30, {-95, 95, -160, 95}, floor, "rock", "figure:boulder", 0.8f, 2.2f,
          Color{0.34f, 0.31f, 0.29f, 1}, 2.0f);
  // Glowing fungus and a lantern left by miners, so the cavern reads in its gloom.
  b.prop("lantern", "figure:barrels", 20, -130, 0.8f, palette::darkWood, 10, 2.0f);
  for (int i = 0; i < 12; ++i)
    b.prop("fungus", "sphere", b.rnd(-40, 40), b.rnd(-150, 80), 0.5f, Color{0.55f, 0.85f, 0.70f, 1},
           0);
  // The birds fly under the roof: 32 units of headroom above the marker, and more.
  place.skyMarker = Vector3{0, 18, 0};
  place.flockRadius = 55.0f;
  place.ambience = "ambience_cave";
}

// The shape of each ground before it is laid: its swells, rises, waters and edges.
Layout shapeOf(HuntLook look) {
  Layout l;
  l.look = look;
  switch (look) {
    case HuntLook::Prairie:
      l.rises.push_back({{62, -58}, 7.0f, 22.0f});
      l.waters.push_back({{30, 118}, {26, 20}, 15.0f});
      break;
    case HuntLook::Desert:
      l.swell = 0.8f;
      l.rises = {{{-120, 150}, 26.0f, 38.0f, true},
                 {{70, 170}, 32.0f, 46.0f, true},
                 {{150, 60}, 20.0f, 26.0f, true},
                 {{-150, 10}, 18.0f, 22.0f, true},
                 {{-66, -40}, 5.0f, 18.0f}};
      l.waters.push_back({{20, 120}, {14, 11}, 30.0f});
      break;
    case HuntLook::Meadow:
      l.swell = 2.0f;
      l.swellX = 44.0f;
      l.rises.push_back({{36, -60}, 6.0f, 20.0f});
      l.rimFrom = 190.0f;
      // The stream winding across the far side of the meadow.
      for (int i = 0; i < 8; ++i) {
        const float x = -105.0f + static_cast<float>(i) * 30.0f;
        const float z = 158.0f + 6.0f * std::sin(x / 40.0f);
        const float slope = 6.0f / 40.0f * std::cos(x / 40.0f);
        l.waters.push_back({{x, z}, {32.0f, 6.0f}, -std::atan(slope) * Mathf::Rad2Deg});
      }
      break;
    case HuntLook::Woods:
      l.swell = 1.2f;
      l.swellX = 29.0f;
      l.swellZ = 41.0f;
      l.rimSlope = 0.5f;
      l.rises.push_back({{-64, -50}, 5.0f, 20.0f});
      for (int i = 0; i < 11; ++i) {
        const float z = -100.0f + static_cast<float>(i) * 24.0f;
        const float x = 80.0f + 14.0f * std::sin(z / 35.0f);
        const float slope = 14.0f / 35.0f * std::cos(z / 35.0f);
        l.waters.push_back({{x, z}, {7.0f, 26.0f}, std::atan(slope) * Mathf::Rad2Deg});
      }
      break;
    case HuntLook::Swamp:
      l.swell = 0.5f;
      l.rimFrom = 170.0f;
      for (Vector2 p : {Vector2{-105, 85}, Vector2{95, 85}, Vector2{-130, 40}, Vector2{15, 160},
                        Vector2{-40, 78}, Vector2{100, 130}, Vector2{-80, 150}, Vector2{130, 20},
                        Vector2{-70, 30}, Vector2{28, 36}, Vector2{84, 10}, Vector2{-30, 8}})
        l.waters.push_back({p, {18, 12}, p.x * 0.7f});
      break;
    case HuntLook::Coast:
      l.swell = 1.0f;
      l.shoreX = 5.0f;
      l.rimFrom = 1e9f;
      l.rises.push_back({{-76, -40}, 6.0f, 20.0f});
      // The sea's edge: a long water along the shore that animals and birds splash into.
      l.waters.push_back({{105, 0}, {200, 400}, 0.0f, -0.6f});
      l.waters.push_back({{-104, 72}, {16, 10}, 20.0f});
      l.flats = {{-70, 110}, {-28, 118}, {-5, 134}, {-50, 132}, {-110, 124}};
      break;
    case HuntLook::River:
      l.swell = 1.0f;
      // The river along the east of the field, broken at the ford.
      for (int i = 0; i < 15; ++i) {
        const float z = -170.0f + static_cast<float>(i) * 24.0f;
        if (std::fabs(z - 106.0f) < 12.0f) continue;
        const float x = 15.0f + 10.0f * std::sin(z / 45.0f);
        const float slope = 10.0f / 45.0f * std::cos(z / 45.0f);
        l.waters.push_back({{x, z}, {16.0f, 26.0f}, std::atan(slope) * Mathf::Rad2Deg});
      }
      break;
    case HuntLook::Mountain:
      l.swell = 1.6f;
      l.northFrom = 142.0f;
      l.northSlope = 1.0f;
      l.rises = {{{-120, 175}, 45.0f, 24.0f},
                 {{30, 180}, 55.0f, 26.0f},
                 {{140, 160}, 40.0f, 24.0f},
                 {{-64, -36}, 6.0f, 18.0f}};
      l.waters.push_back({{-20, 112}, {34, 20}, 10.0f});
      break;
    case HuntLook::Snowfield:
      l.swell = 1.8f;
      l.rises.push_back({{62, -40}, 6.0f, 20.0f});
      l.waters.push_back({{-30, 118}, {28, 20}, 0.0f, 0.0f, true});
      break;
    case HuntLook::Peaks:
      l.swell = 1.2f;
      l.rimFrom = 175.0f;
      l.rimSlope = 0.7f;
      // A ring of peaks round the far side of the field.
      for (int i = 0; i < 9; ++i) {
        const float a = static_cast<float>(i) * 0.38f - 0.1f;
        l.rises.push_back({{std::cos(a) * 150.0f, 40.0f + std::sin(a) * 150.0f},
                           40.0f + 6.0f * static_cast<float>(i % 3),
                           18.0f});
      }
      l.rises.push_back({{-56, -46}, 7.0f, 18.0f});
      l.waters.push_back({{30, 112}, {14, 10}, 20.0f});
      break;
    case HuntLook::Cave:
      l.swell = 0.6f;
      l.cave = true;
      l.flats = {{-35, 45}, {10, 62}, {-60, 20}, {55, -5}, {-10, 20}};
      l.waters.push_back({{40, 40}, {26, 18}, 25.0f});
      break;
  }
  return l;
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

  Layout shape = shapeOf(look);
  // Each pool and reach lies a little below the ground round it; the sea keeps its level.
  for (Water& w : shape.waters)
    if (w.size.x < 100.0f)
      w.level = shape.ground(w.centre.x, w.centre.y) - (w.frozen ? 0.0f : 0.35f);
  Builder b{engine, shape, navs, Scatter{11u + 12u * static_cast<uint32_t>(look)}, {}, {}};
  const Palette pal = paletteOf(look);
  const bool snowy = look == HuntLook::Snowfield || look == HuntLook::Peaks;
  HuntPlace place;
  place.groundLayer = kGroundLayer;
  place.groundTag = snowy ? "GROUND_SNOW" : "GROUND_DIRT";

  // The ground.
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
      grid.colors.push_back(groundColour(pal, h, tone(-0.25f, 0.25f)));
    }
  const std::string id = "hunt_ground_" + std::to_string(static_cast<int>(look));
  engine.service<MeshCatalog>().defineTerrain(id, std::move(grid));
  GameObject& land = engine.createObject("ground");
  land.tag = place.groundTag;
  land.layer = kGroundLayer;
  land.transform().setPosition({-kHalf, 0.0f, -kHalf});
  land.addComponent<TerrainCollider>().terrainData = data;
  land.addComponent<NavMeshSource>().addHeightfield(std::move(nav));
  MeshRenderer& r = land.addComponent<MeshRenderer>();
  r.mesh = "terrain:" + id;
  r.setSharedMaterial(flatMaterial(id, Color::white()));
  r.shadowCastingMode = ShadowCastingMode::Off;

  // The waters: a trigger tagged "GROUND_WATER" just under each surface.
  int n = 0;
  for (const Water& w : b.layout.waters) {
    if (w.frozen) continue;
    GameObject& o = engine.createObject("water" + std::to_string(n++));
    o.tag = "GROUND_WATER";
    o.layer = kGroundLayer;
    o.transform().setPosition({w.centre.x, w.level, w.centre.y});
    o.transform().setRotation(Quaternion::euler(0, w.yaw, 0));
    BoxCollider& box = o.addComponent<BoxCollider>();
    box.size = {w.size.x, 0.3f, w.size.y};
    box.center = {0.0f, -0.15f, 0.0f};
    box.isTrigger = true;
    // The surface in tiles of at most 25 units, so a wide water takes the haze of the distance
    // as the ground round it does.
    const MaterialPtr wet = flatMaterial("water" + id, pal.water);
    const int nx = std::max(1, static_cast<int>(std::ceil(w.size.x / 25.0f)));
    const int nz = std::max(1, static_cast<int>(std::ceil(w.size.y / 25.0f)));
    const Vector2 tile{w.size.x / static_cast<float>(nx), w.size.y / static_cast<float>(nz)};
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < nz; ++j) {
        const Vector3 at{-w.size.x * 0.5f + tile.x * (static_cast<float>(i) + 0.5f), 0,
                         -w.size.y * 0.5f + tile.y * (static_cast<float>(j) + 0.5f)};
        makeProp(engine, "surface", "box", at, {tile.x, 0.05f, tile.y}, wet, &o.transform())
            .shadowCastingMode = ShadowCastingMode::Off;
      }
  }

  switch (look) {
    case HuntLook::Prairie:
      layPrairie(b, place);
      break;
    case HuntLook::Desert:
      layDesert(b, place);
      break;
    case HuntLook::Meadow:
      layMeadow(b, place);
      break;
    case HuntLook::Woods:
      layWoods(b, place);
      break;
    case HuntLook::Swamp:
      laySwamp(b, place);
      break;
    case HuntLook::Coast:
      layCoast(b, place);
      break;
    case HuntLook::River:
      layRiver(b, place);
      break;
    case HuntLook::Mountain:
      layMountain(b, place);
      break;
    case HuntLook::Snowfield:
      laySnowfield(b, place);
      break;
    case HuntLook::Peaks:
      layPeaks(b, place);
      break;
    case HuntLook::Cave:
      layCave(b, place);
      break;
  }
  // Reeds along the open waters' banks.
  for (const Water& w : b.layout.waters) {
    if (w.frozen || w.size.x > 100.0f) continue;
    for (int k = 0; k < 4; ++k) {
      const float side = k % 2 ? 1.0f : -1.0f;
      const float along = b.rnd(-0.45f, 0.45f) * w.size.y;
      const float c = std::cos(w.yaw * Mathf::Deg2Rad), s = std::sin(w.yaw * Mathf::Deg2Rad);
      const float lx = side * (w.size.x * 0.5f + 1.0f);
      b.prop("reeds", "figure:reeds", w.centre.x + lx * c + along * s,
             w.centre.y - lx * s + along * c, b.rnd(0.9f, 1.3f), palette::sage, b.rnd(0, 360));
    }
  }
  return place;
}

}  // namespace drovan
