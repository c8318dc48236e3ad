/*
 * Builds meshes with ProceduralMesh and MeshData and compares counts, bounds, normals and colours
 * with values worked out by hand. The primitive table, the sloped heightfield and the appended
 * boxes finish in expectWellFormed, which walks the index list three at a time and checks that
 * winding and vertex normals agree. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/ProceduralMesh.h"

namespace drovan {
namespace {

// Every triangle must wind outwards and every normal be a unit vector that agrees with it.
void expectWellFormed(const MeshData& m, bool closedConvex) {
  // A failed ASSERT leaves only this helper; the calling test carries on.
  ASSERT_EQ(m.indices.size() % 3, 0u);
  Vector3 centre = m.bounds().center;
  for (const MeshVertex& v : m.vertices)
    EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
  int faced = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    ASSERT_LT(m.indices[t + 2], m.vertices.size());
    const MeshVertex& a = m.vertices[m.indices[t]];
    const MeshVertex& b = m.vertices[m.indices[t + 1]];
    const MeshVertex& c = m.vertices[m.indices[t + 2]];
    Vector3 n = Vector3::cross(b.position - a.position, c.position - a.position);
    // Two corners of such a triangle meet, so its cross product has no usable direction. The limit
    // is on the squared length: 1e-12 means a length of 1e-6.
    if (n.sqrMagnitude() < 1e-12f) continue;  // a pole's sliver
    Vector3 avg = a.normal + b.normal + c.normal;
    EXPECT_GT(Vector3::dot(n, avg), 0.0f) << "triangle " << t / 3;
    // Seen from the centre of a convex body, its surface lies outwards, so n must point along mid
    // - centre. On a flat sheet that vector lies in the sheet and the dot product is 0, which is
    // why open meshes pass false.
    if (closedConvex) {
      Vector3 mid = (a.position + b.position + c.position) / 3.0f;
      EXPECT_GT(Vector3::dot(n, mid - centre), 0.0f) << "triangle " << t / 3;
    }
    ++faced;
  }
  // Without this a mesh with no triangles, or with slivers only, would pass.
  EXPECT_GT(faced, 0);
}

struct PrimitiveCase {
  const char* name;
  size_t vertices;
  size_t triangles;
  Vector3 size;
  bool closed;
};

TEST(ProceduralMesh, PrimitivesHaveTheirSizesCountsAndOutwardFaces) {
  // The box does not share corners between faces: 6 faces x 4 corners = 24. A grid needs one more
  // line of vertices than of cells, so the plane's 10 x 10 cells take 11 x 11 = 121 vertices and
  // 10 x 10 x 2 = 200 triangles.
  const PrimitiveCase cases[] = {
      {"box", 24, 12, {1, 1, 1}, true},
      {"sphere", 25 * 17, 24 * 16 * 2, {1, 1, 1}, true},
      {"capsule", 21 * 14, 20 * 13 * 2, {1, 2, 1}, true},
      {"cylinder", 25 * 2 + 2 * 26, 24 * 2 + 2 * 24, {1, 2, 1}, true},
      {"plane", 121, 200, {10, 0, 10}, false},
      {"quad", 4, 2, {1, 1, 0}, false},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    MeshData m;
    ASSERT_TRUE(ProceduralMesh::byName(c.name, m));
    EXPECT_EQ(m.vertices.size(), c.vertices);
    EXPECT_EQ(m.triangleCount(), c.triangles);
    Bounds b = m.bounds();
    EXPECT_NEAR(b.size().x, c.size.x, 1e-3f);
    EXPECT_NEAR(b.size().y, c.size.y, 1e-3f);
    EXPECT_NEAR(b.size().z, c.size.z, 1e-3f);
    EXPECT_NEAR(b.center.magnitude(), 0.0f, 1e-3f);
    expectWellFormed(m, c.closed);
  }
  MeshData none;
  EXPECT_FALSE(ProceduralMesh::byName("teapot", none));
}

TEST(ProceduralMesh, PlaneFacesUpAndQuadFacesTheCamera) {
  MeshData plane = ProceduralMesh::plane(), quad = ProceduralMesh::quad();
  for (const MeshVertex& v : plane.vertices)
    EXPECT_EQ(v.normal, Vector3::up());
  for (const MeshVertex& v : quad.vertices)
    EXPECT_EQ(v.normal, Vector3::back());
  // Texture u runs left to right as seen from -z (x grows to the right there too).
  for (const MeshVertex& v : quad.vertices)
    EXPECT_NEAR(v.uv.x, v.position.x + 0.5f, 1e-6f);
}

TEST(ProceduralMesh, HeightfieldFollowsTheGridAndItsSlope) {
  HeightGrid g;
  g.columns = 3;
  g.rows = 2;
  g.spacingX = 2.0f;
  g.spacingZ = 1.0f;
  // Rises one metre per two metres along x.
  g.heights = {0, 1, 2, 0, 1, 2};
  MeshData m = ProceduralMesh::heightfield(g);
  ASSERT_EQ(m.vertices.size(), 6u);
  EXPECT_EQ(m.triangleCount(), 4u);
  // Index 5 is row 1, column 2: x = 2 * 2, y = heights[5] = 2, z = 1 * 1.
  EXPECT_EQ(m.vertices[5].position, (Vector3{4, 2, 1}));
  // A rise of 1 in 2 leans the normal by -0.5 along x for each 1 up; border vertices must match it
  // too.
  Vector3 expected = Vector3{-0.5f, 1.0f, 0.0f}.normalized();
  for (const MeshVertex& v : m.vertices)
    EXPECT_NEAR(Vector3::dot(v.normal, expected), 1.0f, 1e-5f);
  expectWellFormed(m, false);
}

TEST(ProceduralMesh, HeightfieldTakesEachSamplesColourOnlyWhenEverySampleHasOne) {
  HeightGrid g;
  g.columns = 2;
  g.rows = 2;
  g.heights = {0, 0, 0, 0};
  g.colors = {Color::red(), Color::green(), Color::blue(), Color::black().withAlpha(0.0f)};
  MeshData m = ProceduralMesh::heightfield(g);
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.vertices[1].color, Color::green());
  EXPECT_EQ(m.vertices[3].color, Color::black().withAlpha(0.0f)) << "alpha 0: not tinted";
  g.colors.pop_back();  // one short: the grid is drawn plain
  for (const MeshVertex& v : ProceduralMesh::heightfield(g).vertices)
    EXPECT_EQ(v.color, Color::white());
}

TEST(ProceduralMesh, HeightfieldRefusesGridsItCannotSpan) {
  HeightGrid one;
  one.columns = 1;
  one.rows = 5;
  one.heights.assign(5, 0.0f);
  EXPECT_TRUE(ProceduralMesh::heightfield(one).vertices.empty());
  HeightGrid shortOfHeights;
  shortOfHeights.columns = 3;
  shortOfHeights.rows = 3;
  // One short of the 3 x 3 = 9 samples the grid claims.
  shortOfHeights.heights.assign(8, 0.0f);
  EXPECT_TRUE(ProceduralMesh::heightfield(shortOfHeights).vertices.empty());
}

TEST(MeshData, AppendTransformsPositionsAndKeepsNormalsPerpendicular) {
  MeshData out;
  MeshData box = ProceduralMesh::box();
  out.append(box, Matrix4x4::TRS({10, 0, 0}, Quaternion::euler(0, 90, 0), {2, 1, 4}));
  out.append(box, Matrix4x4::identity());
  EXPECT_EQ(out.vertices.size(), 48u);
  // The second box's indices are shifted by the 24 vertices already there: 23 + 24 = 47.
  EXPECT_EQ(out.indices.back(), 47u);
  // Turned a quarter about y: the box's 4-long z side now runs along x.
  Bounds first;
  first.setMinMax(out.vertices[0].position, out.vertices[0].position);
  for (size_t i = 0; i < 24; ++i)
    first.encapsulate(out.vertices[i].position);
  EXPECT_NEAR(first.size().x, 4.0f, 1e-4f);
  EXPECT_NEAR(first.size().z, 2.0f, 1e-4f);
  EXPECT_NEAR(first.center.x, 10.0f, 1e-4f);
  // The centre of the joint bounds lies between the two boxes, so the outward test for one convex
  // body cannot be used.
  expectWellFormed(out, false);
}

}  // namespace
}  // namespace drovan
