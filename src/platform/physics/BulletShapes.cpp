// Bullet shapes from collider descriptions (internal to the physics service).

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletWorld.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/TerrainData.h"

namespace drovan::physics_detail {

namespace {

constexpr float kTiny = 1e-4f;
// Bullet keeps convex shapes this far apart; hulls grow by it, so it stays small.
constexpr float kHullMargin = 0.01f;
// Rays cut long height-field rows into chunks of this many cells, each with its height range.
constexpr int kTerrainChunk = 16;

float positive(float v) {
  return std::isfinite(v) ? std::max(std::fabs(v), kTiny) : kTiny;
}

// Bullet's height field hands every triangle within one cell more than a box's reach, on each
// side, to the narrow phase. This one hands over only the cells the box covers and, of their
// triangles, only those whose heights reach into it: the same triangles in the same order and
// split, far fewer of them.
class TerrainShape : public btHeightfieldTerrainShape {
 public:
  TerrainShape(int width, int length, const float* heights, float lo, float hi)
      : btHeightfieldTerrainShape(width, length, heights, lo, hi, 1, false), heights_(heights) {}

  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override {
    const btVector3 lo = aabbMin / m_localScaling + m_localOrigin;
    const btVector3 hi = aabbMax / m_localScaling + m_localOrigin;
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x())));
    const int z0 = std::max(0, static_cast<int>(std::floor(lo.z())));
    const int x1 = std::min(m_heightStickWidth - 2, static_cast<int>(std::floor(hi.x())));
    const int z1 = std::min(m_heightStickLength - 2, static_cast<int>(std::floor(hi.z())));
    const float ylo = lo.y(), yhi = hi.y();
    auto h = [&](int x, int z) { return heights_[z * m_heightStickWidth + x]; };
    auto outside = [&](float a, float b, float c) {
      return std::max({a, b, c}) < ylo || std::min({a, b, c}) > yhi;
    };
    btVector3 v[3];
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const float h00 = h(x, z), h10 = h(x + 1, z), h01 = h(x, z + 1), h11 = h(x + 1, z + 1);
        if (!outside(h00, h01, h10)) {
          getVertex(x, z, v[0]);
          getVertex(x, z + 1, v[1]);
          getVertex(x + 1, z, v[2]);
          callback->processTriangle(v, 2 * x, z);
        }
        if (!outside(h10, h01, h11)) {
          getVertex(x + 1, z, v[0]);
          getVertex(x, z + 1, v[1]);
          getVertex(x + 1, z + 1, v[2]);
          callback->processTriangle(v, 2 * x + 1, z);
        }
      }
    }
  }

 private:
  const float* heights_;
};

}  // namespace

BuiltShape buildBulletShape(const ColliderShape& d, Vector3 s, bool hull) {
  BuiltShape out;
  out.offset = d.center;
  switch (d.kind) {
    case ColliderShapeKind::Box: {
      btVector3 half(positive(d.size.x * s.x) * 0.5f, positive(d.size.y * s.y) * 0.5f,
                     positive(d.size.z * s.z) * 0.5f);
      auto box = std::make_unique<btBoxShape>(half);
      // The margin lies inside a box; thin boxes need a thinner one.
      box->setMargin(std::min(CONVEX_DISTANCE_MARGIN, half[half.minAxis()] * 0.5f));
      out.shape = std::move(box);
      break;
    }
    case ColliderShapeKind::Sphere: {
      float scale = std::max({s.x, s.y, s.z});
      out.shape = std::make_unique<btSphereShape>(positive(d.radius * scale));
      break;
    }
    case ColliderShapeKind::Capsule: {
      int axis = std::clamp(d.direction, 0, 2);
      float along = s[axis];
      float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float r = positive(d.radius * across);
      float cylinder = std::max(positive(d.height * along) - 2.0f * r, 0.0f);
      if (axis == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2)
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderShapeKind::Mesh: {
      out.offset = Vector3::zero();
      if (!d.mesh || d.mesh->vertices.empty()) break;
      const CollisionMesh& m = *d.mesh;
      auto scaled = [&](uint32_t i) {
        Vector3 v = m.vertices[i];
        return btVector3(v.x * s.x, v.y * s.y, v.z * s.z);
      };
      if (hull) {
        auto h = std::make_unique<btConvexHullShape>();
        for (uint32_t i = 0; i < m.vertices.size(); ++i)
          h->addPoint(scaled(i), false);
        h->recalcLocalAabb();
        h->optimizeConvexHull();
        h->setMargin(kHullMargin);
        out.shape = std::move(h);
        out.hull = true;
        break;
      }
      auto tris = std::make_unique<btTriangleMesh>(true, false);
      const size_t n = m.vertices.size();
      for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        btVector3 va = scaled(a), vb = scaled(b), vc = scaled(c);
        if ((vb - va).cross(vc - va).length2() <= 1e-12f) continue;  // degenerate
        tris->addTriangle(va, vb, vc, false);
      }
      if (tris->getNumTriangles() == 0) break;
      out.shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true, true);
      out.triangles = std::move(tris);
      out.concave = true;
      break;
    }
    case ColliderShapeKind::Terrain: {
      if (!d.terrain || !d.terrain->valid()) break;
      const TerrainData& t = *d.terrain;
      float lo = t.minHeight(), hi = t.maxHeight();
      // A perfectly flat field would have a box of no height.
      if (hi - lo < 0.01f) {
        lo -= 0.005f;
        hi += 0.005f;
      }
      auto field = std::make_unique<TerrainShape>(t.samplesX, t.samplesZ, t.heights.data(), lo, hi);
      field->setLocalScaling(
          btVector3(t.sizeX / static_cast<float>(t.samplesX - 1) * positive(s.x), positive(s.y),
                    t.sizeZ / static_cast<float>(t.samplesZ - 1) * positive(s.z)));
      field->buildAccelerator(kTerrainChunk);
      // Bullet centres the field on its box; the terrain's origin is its corner at height 0.
      out.offset = Vector3(t.sizeX * 0.5f, (lo + hi) * 0.5f, t.sizeZ * 0.5f);
      out.shape = std::move(field);
      out.concave = true;
      break;
    }
  }
  return out;
}

}  // namespace drovan::physics_detail
