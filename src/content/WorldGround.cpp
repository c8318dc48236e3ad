#include "content/WorldGround.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/math/Mathf.h"

namespace drovan::world {

namespace {

// --- a small value noise, fixed so the world is the same on every machine ---

float hash2(int x, int z) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float valueNoise(float x, float z) {
  float fx = std::floor(x), fz = std::floor(z);
  int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  float tx = x - fx, tz = z - fz;
  tx = tx * tx * (3.0f - 2.0f * tx);
  tz = tz * tz * (3.0f - 2.0f * tz);
  float a = hash2(ix, iz), b = hash2(ix + 1, iz), c = hash2(ix, iz + 1), d = hash2(ix + 1, iz + 1);
  return Mathf::lerpUnclamped(Mathf::lerpUnclamped(a, b, tx), Mathf::lerpUnclamped(c, d, tx), tz);
}

// -1..1, four octaves.
float fbm(float x, float z) {
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  for (int o = 0; o < 4; ++o) {
    sum += amp * (valueNoise(x, z) * 2.0f - 1.0f);
    norm += amp;
    amp *= 0.5f;
    x = x * 2.03f + 17.1f;
    z = z * 2.03f - 9.7f;
  }
  return sum / norm;
}

// 0..1, sharp crests: mountain ridges.
float ridged(float x, float z) {
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  for (int o = 0; o < 4; ++o) {
    float n = 1.0f - std::fabs(valueNoise(x, z) * 2.0f - 1.0f);
    sum += amp * n * n;
    norm += amp;
    amp *= 0.5f;
    x = x * 2.1f + 5.3f;
    z = z * 2.1f + 11.9f;
  }
  return sum / norm;
}

float smooth(float lo, float hi, float v) {
  float t = Mathf::clamp01((v - lo) / (hi - lo));
  return t * t * (3.0f - 2.0f * t);
}

// 1 at the centre, 0 from `radius` on, smooth between.
float bump(Vector2 p, Vector2 c, float radius) {
  return 1.0f - smooth(0.0f, radius, Vector2::distance(p, c));
}

float segmentDistance(Vector2 p, Vector2 a, Vector2 b, float& t) {
  Vector2 ab = b - a;
  float len2 = Vector2::dot(ab, ab);
  t = len2 > 0.0f ? Mathf::clamp01(Vector2::dot(p - a, ab) / len2) : 0.0f;
  return Vector2::distance(p, a + ab * t);
}

struct Polyline {
  std::vector<Vector2> points;
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

std::vector<Polyline> roadLines() {
  std::vector<Polyline> out;
  const auto& ts = towns();
  for (const RoadPlan& r : roads()) {
    Polyline l;
    // From the end of one main street to the end of the other, the nearer ends.
    const TownPlan& a = ts[static_cast<size_t>(r.from)];
    const TownPlan& b = ts[static_cast<size_t>(r.to)];
    Vector2 aim = r.via.empty() ? b.center : r.via.front();
    Vector2 back = r.via.empty() ? a.center : r.via.back();
    auto streetEnd = [](const TownPlan& t, Vector2 toward) {
      Vector2 f = headingVector(t.yaw);
      float s = Vector2::dot(toward - t.center, f) >= 0.0f ? 1.0f : -1.0f;
      return t.center + f * (s * t.streetLength * 0.5f);
    };
    l.points.push_back(a.center);
    l.points.push_back(streetEnd(a, aim));
    for (Vector2 v : r.via)
      l.points.push_back(v);
    l.points.push_back(streetEnd(b, back));
    l.points.push_back(b.center);
    l.minX = l.maxX = l.points[0].x;
    l.minZ = l.maxZ = l.points[0].y;
    for (Vector2 p : l.points) {
      l.minX = std::min(l.minX, p.x);
      l.maxX = std::max(l.maxX, p.x);
      l.minZ = std::min(l.minZ, p.y);
      l.maxZ = std::max(l.maxZ, p.y);
    }
    out.push_back(std::move(l));
  }
  return out;
}

float roadDistance(const std::vector<Polyline>& lines, Vector2 p) {
  float best = 1e9f;
  for (const Polyline& l : lines) {
    if (p.x < l.minX - 20 || p.x > l.maxX + 20 || p.y < l.minZ - 20 || p.y > l.maxZ + 20) continue;
    for (size_t i = 0; i + 1 < l.points.size(); ++i) {
      float t;
      best = std::min(best, segmentDistance(p, l.points[i], l.points[i + 1], t));
    }
  }
  return best;
}

// Each town's street heading, worked out once.
const std::vector<Vector2>& townHeadings() {
  static const std::vector<Vector2> h = [] {
    std::vector<Vector2> out;
    for (const TownPlan& t : towns())
      out.push_back(headingVector(t.yaw));
    return out;
  }();
  return h;
}

// Street-local coordinates of a point: across (u) and along (v) the main street.
Vector2 townLocal(const TownPlan& t, Vector2 p) {
  Vector2 f = townHeadings()[static_cast<size_t>(&t - towns().data())];
  Vector2 r{f.y, -f.x};
  Vector2 d = p - t.center;
  return {Vector2::dot(d, r), Vector2::dot(d, f)};
}

// Distance outside the town's flat yard (0 inside).
float townYardDistance(const TownPlan& t, Vector2 p) {
  Vector2 l = townLocal(t, p);
  float du = std::max(0.0f, std::fabs(l.x) - 42.0f);
  float dv = std::max(0.0f, std::fabs(l.y) - (t.streetLength * 0.5f + 28.0f));
  return std::sqrt(du * du + dv * dv);
}

// Everything but the towns and ledges.
float naturalHeight(Vector2 p, const RiverReach& rr) {
  const float x = p.x, z = p.y;
  float h = 9.0f + 5.0f * fbm(x * 0.004f, z * 0.004f) + 1.6f * fbm(x * 0.018f + 3.0f, z * 0.018f);

  // The northern range rises behind the snow line.
  float north = smooth(snowLineZ(x) - 140.0f, kWorldHalf, z);
  h += north * north * (70.0f + 60.0f * ridged(x * 0.006f, z * 0.006f));
  // The grey mountains north of Ines, and the rocky cave hills between Ismael and LosMarti.
  h += bump(p, {-580, 590}, 260) * (45.0f + 30.0f * ridged(x * 0.01f, z * 0.01f));
  float caves = bump(p, {445, 320}, 120);
  h += caves * (18.0f + 10.0f * ridged(x * 0.02f, z * 0.02f));
  // The rim rises in the east and south.
  h += 18.0f * smooth(640.0f, kWorldHalf, x) * (0.6f + 0.4f * ridged(z * 0.01f, x * 0.01f));
  h += 14.0f * smooth(640.0f, kWorldHalf, -z) * (0.6f + 0.4f * ridged(x * 0.01f, z * 0.01f));

  for (const MesaPlan& m : mesas()) {
    float d = Vector2::distance(p, m.center);
    if (d > m.radius + 20.0f) continue;
    // Steep banded walls and a flat top with a little rubble.
    float wall = smooth(m.radius + 12.0f, m.radius - 2.0f, d);
    float steps = std::floor(wall * 4.0f) / 4.0f;
    h += m.height * Mathf::lerp(wall, steps, 0.35f);
  }

  // The swamp lies low and wet.
  float swamp = bump(p, {-305, 215}, 150);
  h = Mathf::lerp(h, 4.7f + 0.7f * fbm(x * 0.05f, z * 0.05f), swamp * 0.95f);

  // The coast: a beach, a shallow shelf, then the deep sea (the river cuts through it).
  float dx = x - coastX(z);
  if (dx < 90.0f) {
    float beach = dx < 0.0f ? std::max(-7.0f, dx * 0.22f) : dx * 0.045f;
    h = Mathf::lerp(beach, h, smooth(25.0f, 90.0f, dx));
  }

  // The river's valley and channel.
  if (rr.distance < rr.halfWidth + 90.0f) {
    const float bank = rr.waterLevel + 1.4f;
    float v = smooth(rr.halfWidth + 4.0f, rr.halfWidth + 90.0f, rr.distance);
    h = Mathf::lerp(std::min(h, bank + 2.0f) * 0.5f + bank * 0.5f, h, v);
    if (rr.distance < rr.halfWidth) {
      float k = rr.distance / rr.halfWidth;
      h = std::min(h, rr.waterLevel - 0.3f - 1.6f * (1.0f - k * k));
    } else if (rr.distance < rr.halfWidth + 4.0f) {
      h = std::min(h, Mathf::lerp(rr.waterLevel - 0.3f, bank, (rr.distance - rr.halfWidth) / 4.0f));
    }
  }

  for (const PoolPlan& pool : pools()) {
    float d = Vector2::distance(p, pool.center);
    if (d > pool.radius + 24.0f) continue;
    if (d < pool.radius) {
      float k = d / pool.radius;
      h = std::min(h, pool.level - 0.3f - 1.4f * (1.0f - k * k));
    } else {
      float t = smooth(pool.radius, pool.radius + 24.0f, d);
      h = Mathf::lerp(Mathf::lerp(pool.level - 0.3f, pool.level + 0.6f, t * 2.0f), h, t);
    }
  }

  return h;
}

// The rock ledges: a level shelf `drop` metres above the ground at the edge, with a ramp up at
// its back; in front of the edge the ground stays as it was, so the shelf ends in a real drop.
float ledgeHeight(Vector2 p, float h, const std::vector<float>& shelfLevels) {
  const auto& ls = ledges();
  for (size_t i = 0; i < ls.size(); ++i) {
    const LedgePlan& l = ls[i];
    Vector2 f = headingVector(l.yaw);  // the way the drop faces
    Vector2 r{f.y, -f.x};
    Vector2 d = p - l.edge;
    float along = Vector2::dot(d, f), across = std::fabs(Vector2::dot(d, r));
    if (along > 0.5f || along < -70.0f || across > l.width * 0.5f + 8.0f) continue;
    float top = along > -24.0f ? 1.0f : 1.0f - (-24.0f - along) / 46.0f;  // ramp up at the back
    float sides = 1.0f - smooth(l.width * 0.5f, l.width * 0.5f + 8.0f, across);
    h = std::max(h, Mathf::lerp(h, shelfLevels[i], Mathf::clamp01(top) * sides));
  }
  return h;
}

Color mix(Color a, Color b, float t) {
  return Color::lerp(a, b, Mathf::clamp01(t));
}

Color biomeColor(Biome b) {
  switch (b) {
    case Biome::Plains:
      return {0.76f, 0.66f, 0.40f, 0.0f};
    case Biome::Desert:
      return {0.86f, 0.66f, 0.44f, 0.0f};
    case Biome::Grassland:
      return {0.48f, 0.60f, 0.30f, 0.0f};
    case Biome::Forest:
      return {0.28f, 0.40f, 0.21f, 0.0f};
    case Biome::Swamp:
      return {0.35f, 0.39f, 0.24f, 0.0f};
    case Biome::Beach:
      return {0.91f, 0.84f, 0.65f, 0.0f};
    case Biome::Mountain:
      return {0.53f, 0.48f, 0.42f, 0.0f};
    case Biome::Snow:
      return {0.94f, 0.95f, 0.98f, 0.0f};
    case Biome::Badlands:
      return {0.74f, 0.42f, 0.26f, 0.0f};
  }
  return {0.7f, 0.6f, 0.4f, 0.0f};
}

// Runs body(row) for rows 0..rows-1 on a few threads. Every row writes only its own samples
// and reads fixed tables, so the result is the same however the rows are shared out.
template <class Body>
void forRows(int rows, const Body& body) {
  const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
  std::vector<std::thread> pool;
  for (int w = 1; w < workers; ++w)
    pool.emplace_back([&, w] {
      for (int r = w; r < rows; r += workers)
        body(r);
    });
  for (int r = 0; r < rows; r += workers)
    body(r);
  for (std::thread& t : pool)
    t.join();
}

}  // namespace

Vector2 headingVector(float yawDegrees) {
  float a = yawDegrees * Mathf::Deg2Rad;
  return {std::sin(a), std::cos(a)};
}

Vector2 townToWorld(const TownPlan& town, float u, float v) {
  Vector2 f = headingVector(town.yaw);
  Vector2 r{f.y, -f.x};
  return town.center + r * u + f * v;
}

RiverReach nearestRiver(Vector2 p) {
  RiverReach best;
  const auto& rv = river();
  for (size_t i = 0; i + 1 < rv.size(); ++i) {
    const RiverPoint &a = rv[i], &b = rv[i + 1];
    float t;
    float d = segmentDistance(p, a.at, b.at, t);
    if (d < best.distance) {
      best.distance = d;
      best.waterLevel = Mathf::lerp(a.waterLevel, b.waterLevel, t);
      best.halfWidth = Mathf::lerp(a.halfWidth, b.halfWidth, t);
      best.point = a.at + (b.at - a.at) * t;
      best.direction = (b.at - a.at).normalized();
    }
  }
  return best;
}

namespace {

WorldGround computeWorldGround(float spacing) {
  WorldGround g;
  g.spacing = spacing;
  g.samples = static_cast<int>(std::lround(kWorldSize / spacing)) + 1;
  const size_t n = static_cast<size_t>(g.samples) * static_cast<size_t>(g.samples);
  g.heights.resize(n);
  g.colors.resize(n);
  g.biomes.resize(n);

  const auto& ts = towns();
  (void)townHeadings();
  for (const TownPlan& t : ts)
    g.townLevels.push_back(std::max(naturalHeight(t.center, nearestRiver(t.center)), 2.5f));
  // Clearings: the places in the wild stand on level ground of their own.
  struct Clearing {
    Vector2 at;
    float level;
  };
  std::vector<Clearing> clearings;
  auto clear = [&](Vector2 p) {
    clearings.push_back({p, std::max(naturalHeight(p, nearestRiver(p)), kSeaLevel + 1.5f)});
  };
  for (const ZonePlan& z : huntingZones())
    clear(z.at);
  for (const HideoutPlan& h : wildHideouts())
    clear(h.nook);
  for (const TotemPlan& t : totems())
    clear(t.at);
  for (Vector2 o : oilSeeps())
    clear(o);
  clear(undertakerSpot());
  clear(finalGate());
  std::vector<float> shelfLevels;
  for (const LedgePlan& l : ledges())
    shelfLevels.push_back(naturalHeight(l.edge, nearestRiver(l.edge)) + l.drop);
  const std::vector<Polyline> roadsXZ = roadLines();
  const auto& seeds = biomeSeeds();

  std::vector<float> roadDist(n), riverDist(n), riverLevel(n);
  forRows(g.samples, [&](int r) {
    for (int c = 0; c < g.samples; ++c) {
      const size_t i =
          static_cast<size_t>(r) * static_cast<size_t>(g.samples) + static_cast<size_t>(c);
      Vector2 p{g.origin.x + static_cast<float>(c) * spacing,
                g.origin.z + static_cast<float>(r) * spacing};
      RiverReach rr = nearestRiver(p);
      float h = naturalHeight(p, rr);
      float rd = roadDistance(roadsXZ, p);
      // Towns sit on flat yards.
      for (size_t k = 0; k < ts.size(); ++k) {
        float d = townYardDistance(ts[k], p);
        if (d < 40.0f) h = Mathf::lerp(g.townLevels[k], h, smooth(0.0f, 40.0f, d));
      }
      if (rd < 7.0f && rr.distance <= rr.halfWidth + 2.0f) {
        // A ford: the channel is shallow where a road crosses.
        h = std::max(h, rr.waterLevel - 0.55f);
      }
      for (const Clearing& k : clearings) {
        float d = Vector2::distance(p, k.at);
        if (d < 34.0f) h = Mathf::lerp(k.level, h, smooth(14.0f, 34.0f, d));
      }
      h = ledgeHeight(p, h, shelfLevels);
      g.heights[i] = h;
      roadDist[i] = rd;
      riverDist[i] = rr.distance - rr.halfWidth;
      riverLevel[i] = rr.waterLevel;

      // The biome: the nearest heart, the boundaries wobbled by noise.
      Vector2 w{p.x + 60.0f * fbm(p.x * 0.006f, p.y * 0.006f + 40.0f),
                p.y + 60.0f * fbm(p.x * 0.006f + 70.0f, p.y * 0.006f)};
      Biome b = Biome::Plains;
      float bestD = 1e18f;
      for (const BiomeSeed& s : seeds) {
        float d = (w - s.at).sqrMagnitude();
        if (d < bestD) {
          bestD = d;
          b = s.biome;
        }
      }
      if (p.y > snowLineZ(p.x) + 14.0f * fbm(p.x * 0.03f, p.y * 0.03f) || h > 88.0f)
        b = Biome::Snow;
      if (p.x - coastX(p.y) < 32.0f + 6.0f * fbm(p.y * 0.05f, 1.0f)) b = Biome::Beach;
      g.biomes[i] = b;
    }
  });

  // Colours, once the heights are known (slopes need the neighbours).
  forRows(g.samples, [&](int r) {
    for (int c = 0; c < g.samples; ++c) {
      const size_t i =
          static_cast<size_t>(r) * static_cast<size_t>(g.samples) + static_cast<size_t>(c);
      Vector2 p{g.origin.x + static_cast<float>(c) * spacing,
                g.origin.z + static_cast<float>(r) * spacing};
      float h = g.heights[i];
      Biome b = g.biomes[i];
      Color col = biomeColor(b);
      float grain = fbm(p.x * 0.09f, p.y * 0.09f);
      float patches = fbm(p.x * 0.02f + 9.0f, p.y * 0.02f);
      col = col * (0.93f + 0.07f * grain + 0.06f * patches);
      if (b == Biome::Plains || b == Biome::Grassland) {
        // Drier and greener patches of grass, so open country does not read as one sheet.
        float wet = fbm(p.x * 0.012f - 31.0f, p.y * 0.012f + 7.0f);
        col = mix(col, Color{0.56f, 0.60f, 0.34f, 0.0f}, std::max(0.0f, wet) * 0.7f);
        col = mix(col, Color{0.82f, 0.70f, 0.46f, 0.0f}, std::max(0.0f, -wet) * 0.5f);
      }
      if (b == Biome::Desert || b == Biome::Badlands) {
        // Banded rock: the mesas' layers.
        float band = 0.5f + 0.5f * std::sin(h * 0.55f);
        if (h > 16.0f) col = mix(col, Color{0.66f, 0.34f, 0.22f, 0.0f}, band * 0.6f);
      }
      float slope = g.slopeAt(p.x, p.y);
      if (slope > 0.7f && b != Biome::Beach) {
        Color rock = (b == Biome::Desert || b == Biome::Badlands)
                         ? Color{0.62f, 0.33f, 0.21f, 0.0f}
                         : Color{0.47f, 0.44f, 0.41f, 0.0f};
        col = mix(col, rock, (slope - 0.7f) * 2.5f);
      }
      if (riverDist[i] < 8.0f && b != Biome::Snow) {
        // Wet banks and a muddy bed.
        Color bank{0.36f, 0.42f, 0.24f, 0.0f};
        col = mix(col, bank, 1.0f - riverDist[i] / 8.0f);
        if (h < riverLevel[i]) col = Color{0.32f, 0.30f, 0.22f, 0.0f};
      }
      for (const PoolPlan& pool : pools()) {
        float d = Vector2::distance(p, pool.center);
        if (d < pool.radius + 8.0f)
          col = mix(col, Color{0.30f, 0.33f, 0.20f, 0.0f}, 1.0f - (d - pool.radius) / 8.0f);
      }
      float rd = roadDist[i];
      if (rd < 5.5f && b != Biome::Snow) {
        Color road{0.62f, 0.50f, 0.36f, 0.0f};
        col = mix(col, road, (5.5f - rd) / 2.0f);
      } else if (rd < 5.5f) {
        col = mix(col, Color{0.78f, 0.76f, 0.74f, 0.0f}, (5.5f - rd) / 2.0f);
      }
      for (const TownPlan& t : towns()) {
        Vector2 l = townLocal(t, p);
        // Trodden ground over the yard, fading out over a dozen metres; the street darkest.
        float out =
            std::max(std::fabs(l.x) - 38.0f, std::fabs(l.y) - t.streetLength * 0.5f - 12.0f);
        if (out < 14.0f) {
          float street = std::fabs(l.x) < 8.0f ? 1.0f : 0.55f;
          float fade = 1.0f - smooth(0.0f, 14.0f, out);
          col = mix(col, Color{0.64f, 0.52f, 0.38f, 0.0f} * (0.95f + 0.05f * grain), street * fade);
        }
      }
      if (h < kSeaLevel - 0.3f) col = mix(col, Color{0.78f, 0.72f, 0.55f, 0.0f}, 0.6f);
      col.a = 0.0f;
      g.colors[i] = col;
    }
  });
  return g;
}

}  // namespace

WorldGround makeWorldGround(float spacing) {
  // The ground depends on nothing but the spacing, so each spacing is worked out once per
  // process and copied out after that (every load of the overworld asks for it again).
  static std::mutex mutex;
  static std::vector<std::pair<float, std::shared_ptr<const WorldGround>>> made;
  std::shared_ptr<const WorldGround> found;
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [s, g] : made)
      if (s == spacing) found = g;
  }
  if (!found) {
    auto g = std::make_shared<const WorldGround>(computeWorldGround(spacing));
    std::lock_guard<std::mutex> lock(mutex);
    made.emplace_back(spacing, g);
    found = g;
  }
  return *found;
}

float WorldGround::heightAt(float x, float z) const {
  if (samples < 2) return 0.0f;
  float fx = std::clamp((x - origin.x) / spacing, 0.0f, static_cast<float>(samples - 1));
  float fz = std::clamp((z - origin.z) / spacing, 0.0f, static_cast<float>(samples - 1));
  int c0 = std::min(static_cast<int>(fx), samples - 2);
  int r0 = std::min(static_cast<int>(fz), samples - 2);
  float tx = fx - static_cast<float>(c0), tz = fz - static_cast<float>(r0);
  auto at = [&](int c, int r) {
    return heights[static_cast<size_t>(r) * static_cast<size_t>(samples) + static_cast<size_t>(c)];
  };
  float h00 = at(c0, r0), h10 = at(c0 + 1, r0), h01 = at(c0, r0 + 1), h11 = at(c0 + 1, r0 + 1);
  // The cut each drawn and collided cell uses: from (c + 1, r) to (c, r + 1).
  if (tx + tz <= 1.0f) return origin.y + h00 + (h10 - h00) * tx + (h01 - h00) * tz;
  return origin.y + h11 + (h01 - h11) * (1.0f - tx) + (h10 - h11) * (1.0f - tz);
}

Biome WorldGround::biomeAt(float x, float z) const {
  if (samples < 1) return Biome::Plains;
  int c = std::clamp(static_cast<int>(std::lround((x - origin.x) / spacing)), 0, samples - 1);
  int r = std::clamp(static_cast<int>(std::lround((z - origin.z) / spacing)), 0, samples - 1);
  return biomes[static_cast<size_t>(r) * static_cast<size_t>(samples) + static_cast<size_t>(c)];
}

float WorldGround::slopeAt(float x, float z) const {
  float d = spacing;
  float sx = (heightAt(x + d, z) - heightAt(x - d, z)) / (2.0f * d);
  float sz = (heightAt(x, z + d) - heightAt(x, z - d)) / (2.0f * d);
  return std::sqrt(sx * sx + sz * sz);
}

bool WorldGround::underWater(float x, float z) const {
  float h = heightAt(x, z);
  if (h < kSeaLevel && x - coastX(z) < 10.0f) return true;
  RiverReach rr = nearestRiver({x, z});
  if (rr.distance < rr.halfWidth + 2.0f && h < rr.waterLevel) return true;
  for (const PoolPlan& p : pools())
    if (Vector2::distance({x, z}, p.center) < p.radius + 2.0f && h < p.level) return true;
  return false;
}

}  // namespace drovan::world
