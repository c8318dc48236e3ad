#include "platform/scene/ProceduralMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace drovan::ProceduralMesh {

namespace {

void addQuad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  // a b c d go round the quad so that (b - a) x (c - a) points along n.
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}});
  m.vertices.push_back({b, n, {1, 0}});
  m.vertices.push_back({c, n, {1, 1}});
  m.vertices.push_back({d, n, {0, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Rings of vertices around the y axis, joined into bands. `profile(i)` gives the radius and
// height of ring i and the normal's radial and vertical parts.
struct RingPoint {
  float radius;
  float y;
  float normalRadial;
  float normalY;
  float v;
};

template <class Profile>
void addLathe(MeshData& m, int segments, int rings, Profile profile) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i < rings; ++i) {
    RingPoint p = profile(i);
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float a = u * 2.0f * Mathf::PI;
      float cs = std::cos(a), sn = std::sin(a);
      Vector3 n = Vector3{cs * p.normalRadial, p.normalY, sn * p.normalRadial}.normalized();
      m.vertices.push_back({{cs * p.radius, p.y, sn * p.radius}, n, {u, p.v}});
    }
  }
  uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int i = 0; i + 1 < rings; ++i) {
    for (int s = 0; s < segments; ++s) {
      uint32_t a = base + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(s);
      uint32_t b = a + 1, c = a + stride, d = c + 1;
      // Ring i is below ring i + 1; angle grows from +x towards +z, so this order faces out.
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
}

void addDisc(MeshData& m, int segments, float y, float radius, bool up) {
  uint32_t centre = static_cast<uint32_t>(m.vertices.size());
  Vector3 n = up ? Vector3::up() : Vector3::down();
  m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::PI;
    float cs = std::cos(a), sn = std::sin(a);
    m.vertices.push_back({{cs * radius, y, sn * radius}, n, {0.5f + cs * 0.5f, 0.5f + sn * 0.5f}});
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a = centre + 1 + static_cast<uint32_t>(s), b = a + 1;
    if (up) {
      m.indices.insert(m.indices.end(), {centre, b, a});
    } else {
      m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
}

// The second UV set as the first, for shapes whose first set already spans 0..1 once.
MeshData withUv2(MeshData m) {
  for (MeshVertex& v : m.vertices)
    v.uv2 = v.uv;
  return m;
}

}  // namespace

MeshData box() {
  MeshData m;
  const float h = 0.5f;
  addQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, Vector3::right());
  addQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, Vector3::left());
  addQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, Vector3::up());
  addQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, Vector3::down());
  addQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, Vector3::forward());
  addQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, Vector3::back());
  // Lightmap tiles: +x, -x, +y on the bottom row, -y, +z, -z on the top, each inset a little
  // so that filtering never reads a neighbour.
  const float inset = 0.03f;
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const int face = static_cast<int>(i / 4);
    MeshVertex& v = m.vertices[i];
    v.uv2 = {(static_cast<float>(face % 3) + inset + v.uv.x * (1.0f - 2.0f * inset)) / 3.0f,
             (static_cast<float>(face / 3) + inset + v.uv.y * (1.0f - 2.0f * inset)) / 2.0f};
  }
  return m;
}

MeshData sphere(int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  MeshData m;
  addLathe(m, segments, rings + 1, [&](int i) {
    float t = static_cast<float>(i) / static_cast<float>(rings);
    float phi = -Mathf::PI * 0.5f + t * Mathf::PI;
    return RingPoint{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), t};
  });
  return withUv2(std::move(m));
}

MeshData capsule(int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  MeshData m;
  // Lower cap from the pole to the equator, then the upper cap from its equator to the pole;
  // the band between the two equators is the straight side.
  int rings = 2 * (capRings + 1);
  addLathe(m, segments, rings, [&](int i) {
    bool upper = i > capRings;
    int k = upper ? i - (capRings + 1) : i;
    float t = static_cast<float>(k) / static_cast<float>(capRings);
    float phi = upper ? t * Mathf::PI * 0.5f : -Mathf::PI * 0.5f + t * Mathf::PI * 0.5f;
    float y = 0.5f * std::sin(phi) + (upper ? 0.5f : -0.5f);
    return RingPoint{0.5f * std::cos(phi), y, std::cos(phi), std::sin(phi), (y + 1.0f) * 0.5f};
  });
  return withUv2(std::move(m));
}

MeshData cylinder(int segments) {
  segments = std::max(3, segments);
  MeshData m;
  addLathe(m, segments, 2, [](int i) {
    float y = i == 0 ? -1.0f : 1.0f;
    return RingPoint{0.5f, y, 1.0f, 0.0f, static_cast<float>(i)};
  });
  addDisc(m, segments, 1.0f, 0.5f, true);
  addDisc(m, segments, -1.0f, 0.5f, false);
  return withUv2(std::move(m));
}

MeshData plane() {
  HeightGrid flat;
  flat.columns = 11;
  flat.rows = 11;
  flat.heights.assign(121, 0.0f);
  MeshData m = heightfield(flat);
  m.chunks.clear();
  for (MeshVertex& v : m.vertices) {
    v.position.x -= 5.0f;
    v.position.z -= 5.0f;
    v.uv = {v.uv.x / 10.0f, v.uv.y / 10.0f};
  }
  return withUv2(std::move(m));
}

MeshData quad() {
  MeshData m;
  addQuad(m, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0},
          Vector3::back());
  // A quad reads left to right from the camera's side.
  for (MeshVertex& v : m.vertices)
    v.uv = {v.position.x + 0.5f, v.position.y + 0.5f};
  return withUv2(std::move(m));
}

namespace {

// Sample positions 0, step, 2 step, ... up to `span` (which is always one).
std::vector<int> coarseLine(int span, int step) {
  std::vector<int> out;
  for (int i = 0; i < span; i += step)
    out.push_back(i);
  out.push_back(span);
  return out;
}

// The triangles of a block of `spanC` x `spanR` cells taking every `step`-th sample inside and
// every sample of its rim (the rim joins the inner grid in a strip on each side). `at` gives a
// sample's vertex. False (nothing added) when the block is too small for that step.
template <typename At>
bool coarseBlock(std::vector<uint32_t>& indices, int spanC, int spanR, int step, At at) {
  const std::vector<int> cs = coarseLine(spanC, step), rs = coarseLine(spanR, step);
  if (cs.size() < 4 || rs.size() < 4) return false;
  const size_t nc = cs.size() - 1, nr = rs.size() - 1;
  struct P {
    int c, r;
  };
  auto tri = [&](P a, P b, P d) {
    // Up-facing triangles turn clockwise seen from above (x right, z down the rows).
    const int turn = (b.c - a.c) * (d.r - a.r) - (b.r - a.r) * (d.c - a.c);
    if (turn == 0) return;
    if (turn > 0) std::swap(b, d);
    indices.insert(indices.end(), {at(a.c, a.r), at(b.c, b.r), at(d.c, d.r)});
  };
  // Inside: the coarse grid between the first and last inner lines.
  for (size_t j = 1; j + 1 < nr; ++j)
    for (size_t i = 1; i + 1 < nc; ++i) {
      P a{cs[i], rs[j]}, b{cs[i + 1], rs[j]}, d{cs[i], rs[j + 1]}, e{cs[i + 1], rs[j + 1]};
      tri(a, d, b);
      tri(b, d, e);
    }
  // The rim: each side zips its every sample to the inner grid's nearest line.
  auto zip = [&](std::vector<P> outer, std::vector<P> inner, bool alongC) {
    auto pos = [alongC](P p) { return alongC ? p.c : p.r; };
    size_t i = 0, j = 0;
    while (i + 1 < outer.size() || j + 1 < inner.size()) {
      const bool outerNext =
          j + 1 >= inner.size() || (i + 1 < outer.size() && pos(outer[i + 1]) <= pos(inner[j + 1]));
      if (outerNext) {
        tri(outer[i], outer[i + 1], inner[j]);
        ++i;
      } else {
        tri(outer[i], inner[j + 1], inner[j]);
        ++j;
      }
    }
  };
  for (int side = 0; side < 4; ++side) {
    const bool alongC = side < 2;
    const int edge = side == 0 ? 0 : (side == 1 ? spanR : (side == 2 ? 0 : spanC));
    const int innerLine =
        side == 0 ? rs[1] : (side == 1 ? rs[nr - 1] : (side == 2 ? cs[1] : cs[nc - 1]));
    std::vector<P> outer, inner;
    for (int k = 0; k <= (alongC ? spanC : spanR); ++k)
      outer.push_back(alongC ? P{k, edge} : P{edge, k});
    const std::vector<int>& line = alongC ? cs : rs;
    for (size_t k = 1; k < line.size() - 1; ++k)
      inner.push_back(alongC ? P{line[k], innerLine} : P{innerLine, line[k]});
    zip(std::move(outer), std::move(inner), alongC);
  }
  return true;
}

}  // namespace

MeshData heightfield(const HeightGrid& g, int levels) {
  MeshData m;
  if (g.columns < 2 || g.rows < 2) return m;
  if (g.heights.size() < static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows)) return m;
  auto h = [&](int c, int r) {
    return g.at(std::clamp(c, 0, g.columns - 1), std::clamp(r, 0, g.rows - 1));
  };
  m.vertices.reserve(static_cast<size_t>(g.columns * g.rows));
  const bool coloured =
      g.colors.size() >= static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows);
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < g.columns; ++c) {
      // Central differences (one-sided at the edges) give the slope along x and z.
      float dx =
          (h(c + 1, r) - h(c - 1, r)) /
          (static_cast<float>(std::min(c + 1, g.columns - 1) - std::max(c - 1, 0)) * g.spacingX);
      float dz =
          (h(c, r + 1) - h(c, r - 1)) /
          (static_cast<float>(std::min(r + 1, g.rows - 1) - std::max(r - 1, 0)) * g.spacingZ);
      Vector3 n = Vector3{-dx, 1.0f, -dz}.normalized();
      m.vertices.push_back(
          {{static_cast<float>(c) * g.spacingX, g.at(c, r), static_cast<float>(r) * g.spacingZ},
           n,
           {static_cast<float>(c), static_cast<float>(r)},
           coloured ? g.colors[static_cast<size_t>(r) * static_cast<size_t>(g.columns) +
                               static_cast<size_t>(c)]
                    : Color::white()});
      // The lightmap spans the whole grid once.
      m.vertices.back().uv2 = {static_cast<float>(c) / static_cast<float>(g.columns - 1),
                               static_cast<float>(r) / static_cast<float>(g.rows - 1)};
    }
  }
  // Triangles go in blocks of cells so a large terrain can be culled a block at a time.
  const int block = 32;
  uint32_t cols = static_cast<uint32_t>(g.columns);
  for (int br = 0; br + 1 < g.rows; br += block) {
    for (int bc = 0; bc + 1 < g.columns; bc += block) {
      MeshChunk chunk;
      chunk.firstIndex = static_cast<uint32_t>(m.indices.size());
      Vector3 lo = m.vertices[static_cast<size_t>(br) * cols + static_cast<size_t>(bc)].position;
      Vector3 hi = lo;
      for (int r = br; r < std::min(br + block, g.rows - 1); ++r) {
        for (int c = bc; c < std::min(bc + block, g.columns - 1); ++c) {
          uint32_t a = static_cast<uint32_t>(r) * cols + static_cast<uint32_t>(c);
          uint32_t b = a + 1, d = a + cols, e = d + 1;
          // +x then +z: (b - a) x (d - a) = x x z = -y, so a, d, b faces up.
          m.indices.insert(m.indices.end(), {a, d, b, b, d, e});
          for (uint32_t v : {a, e, b, d}) {
            lo = Vector3::min(lo, m.vertices[v].position);
            hi = Vector3::max(hi, m.vertices[v].position);
          }
        }
      }
      chunk.indexCount = static_cast<uint32_t>(m.indices.size()) - chunk.firstIndex;
      chunk.bounds.setMinMax(lo, hi);
      m.chunks.push_back(chunk);
      const int spanC = std::min(block, g.columns - 1 - bc);
      const int spanR = std::min(block, g.rows - 1 - br);
      for (int level = 1; level < levels; ++level) {
        MeshChunk coarse = chunk;
        coarse.level = level;
        coarse.firstIndex = static_cast<uint32_t>(m.indices.size());
        auto at = [&](int c, int r) {
          return static_cast<uint32_t>(br + r) * cols + static_cast<uint32_t>(bc + c);
        };
        if (!coarseBlock(m.indices, spanC, spanR, 1 << level, at)) break;
        coarse.indexCount = static_cast<uint32_t>(m.indices.size()) - coarse.firstIndex;
        m.chunks.push_back(coarse);
      }
    }
  }
  if (levels > 1) {
    // A coarse cell at most about 20 pixels across.
    m.levelPixels.clear();
    for (int level = 1; level < levels; ++level)
      m.levelPixels.push_back(20.0f / static_cast<float>(1 << (level - 1)));
    m.detailSize = std::max(g.spacingX, g.spacingZ);
  }
  return m;
}

bool byName(std::string_view name, MeshData& out) {
  if (name == "box" || name == "cube") {
    out = box();
  } else if (name == "sphere") {
    out = sphere();
  } else if (name == "capsule") {
    out = capsule();
  } else if (name == "cylinder") {
    out = cylinder();
  } else if (name == "plane") {
    out = plane();
  } else if (name == "quad") {
    out = quad();
  } else {
    return false;
  }
  return true;
}

}  // namespace drovan::ProceduralMesh
