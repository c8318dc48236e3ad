#include <gtest/gtest.h>

#include <optional>
#include <type_traits>
#include <vector>

#include "NavFixture.h"

namespace drovan::test {
namespace {

using NavQuery = NavWorld;

// The 20 x 20 floor shrinks by the agent radius (0.5) at its rim: it ends at |x|, |z| = 9.5.
TEST_F(NavQuery, SamplePositionFindsTheNearestPointOnlyWithinTheRadius) {
  ground();
  struct Case {
    Vector3 point;
    float radius;
    bool found;
    Vector3 expected;
  };
  const Case cases[] = {
      {{2, 1, 3}, 2.0f, true, {2, 0, 3}},          // straight below
      {{2, 1.1f, 3}, 1.0f, false, {}},             // just too high above
      {{2, 0.9f, 3}, 1.0f, true, {2, 0, 3}},       // just within reach
      {{12, 0, 0}, 3.0f, true, {9.5f, 0, 0}},      // beside the rim
      {{12, 0, 0}, 2.0f, false, {}},               //
      {{100, 0, -4}, 95.0f, true, {9.5f, 0, -4}},  // far out: the search keeps widening
      {{100, 0, -4}, 80.0f, false, {}},            //
      {{0, -0.3f, 0}, 0.5f, true, {0, 0, 0}},      // just under the floor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y << "," << c.point.z
                                    << " radius " << c.radius);
    std::optional<NavMeshHit> hit = nav.samplePosition(c.point, c.radius);
    ASSERT_EQ(hit.has_value(), c.found);
    if (!hit) continue;
    EXPECT_NEAR(hit->position.x, c.expected.x, 0.3f);
    EXPECT_NEAR(hit->position.y, c.expected.y, 0.01f) << "on the floor itself, not a voxel above";
    EXPECT_NEAR(hit->position.z, c.expected.z, 0.3f);
    EXPECT_NEAR(hit->distance, Vector3::distance(c.point, hit->position), 1e-3f);
    EXPECT_LE(hit->distance, c.radius);
    EXPECT_GT(hit->normal.y, 0.99f);
  }
}

TEST_F(NavQuery, SamplePositionRejectsBadInput) {
  ground();
  EXPECT_FALSE(nav.samplePosition({0, 0, 0}, -1.0f));
  EXPECT_FALSE(nav.samplePosition({NAN, 0, 0}, 10.0f));
  EXPECT_FALSE(nav.samplePosition({0, 0, 0}, NAN));
  EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 0.2f));
}

// Two floors side by side: walkable ground on x < 0, character ground (area 2) on x > 0.
TEST_F(NavQuery, SamplePositionKeepsToTheAreasOfTheMask) {
  ground({10, 10}, {-5, 0, 0}, NavArea::Walkable, "plain");
  ground({10, 10}, {5, 0, 0}, NavArea::Character, "character");
  const Vector3 p{5, 0.5f, 0};
  struct Case {
    NavAreaMask mask;
    bool found;
    int area;
    float x;  // expected x of the hit
  };
  const Case cases[] = {
      {NavArea::AllAreas, true, NavArea::Character, 5.0f},
      {NavArea::mask(NavArea::Character), true, NavArea::Character, 5.0f},
      {NavArea::mask(NavArea::Walkable), true, NavArea::Walkable, 0.0f},
      {NavArea::mask(7), false, 0, 0.0f},
      {NavArea::mask(NavArea::NotWalkable), false, 0, 0.0f},
      {NavArea::CharacterMask, true, NavArea::Character, 5.0f},
      {NavArea::maskNamed({"Characters"}), true, NavArea::Character, 5.0f},
      // Raw bits 2 are area 1, not the characters' area 2: nothing is found there.
      {NavAreaMask::fromBits(2), false, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask.bits());
    auto hit = nav.samplePosition(p, 20.0f, c.mask);
    ASSERT_EQ(hit.has_value(), c.found);
    if (!hit) continue;
    EXPECT_EQ(hit->area, c.area);
    EXPECT_EQ(hit->mask, NavArea::mask(c.area));
    EXPECT_NEAR(hit->position.x, c.x, 0.3f);
  }
}

// A bare number cannot stand for a mask: "area mask 2" must be said as an area.
static_assert(!std::is_convertible_v<int, NavAreaMask>);
static_assert(!std::is_convertible_v<uint32_t, NavAreaMask>);
static_assert(NavArea::CharacterMask.bits() == 4u);
static_assert(NavArea::maskNamed({"Walkable", "Character"}) ==
              (NavArea::WalkableMask | NavArea::CharacterMask));
static_assert(NavArea::maskNamed({"Saloon"}).empty());
static_assert(NavArea::mask(40).empty());

// The characters' ground (area 2) beside plain ground, joined: every query a walking
// character makes with the characters' mask keeps to their ground.
TEST_F(NavQuery, TheCharactersMaskFindsTheirGroundInEveryQuery) {
  ground({10, 10}, {-5, 0, 0}, NavArea::Walkable, "plain");
  ground({10, 10}, {5, 0, 0}, NavArea::Character, "character");
  const NavAreaMask characters = NavArea::CharacterMask;

  auto hit = nav.samplePosition({5, 0.5f, 2}, 2.0f, characters);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->area, NavArea::Character);
  EXPECT_TRUE(hit->mask == characters);

  NavMeshPath path = nav.calculatePath({2, 0, -3}, {8, 0, 3}, characters);
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  for (const Vector3& c : path.corners)
    EXPECT_GT(c.x, -0.01f);
  // A path onto the plain ground stops at the characters' edge.
  NavMeshPath across = nav.calculatePath({5, 0, 0}, {-5, 0, 0}, characters);
  EXPECT_NE(across.status, NavMeshPathStatus::Complete);

  NavMeshRayResult ray = nav.raycast({5, 0, 0}, {-5, 0, 0}, characters);
  EXPECT_TRUE(ray.hit);
  EXPECT_NEAR(ray.position.x, 0.0f, 0.3f) << "stops where their ground ends";
  EXPECT_FALSE(nav.raycast({3, 0, 0}, {7, 0, 0}, characters).hit);

  auto edge = nav.findClosestEdge({1, 0, 0}, characters);
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge->position.x, 0.0f, 0.3f);
}

TEST_F(NavQuery, NotWalkableGeometryCutsAHoleInTheGroundBelow) {
  ground();
  ground({4, 4}, {0, 0, 0}, NavArea::NotWalkable, "pond");
  EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 1.0f));
  auto hit = nav.samplePosition({0, 0, 0}, 4.0f);
  ASSERT_TRUE(hit);
  // The hole is 4 wide and agents keep 0.5 from it.
  EXPECT_NEAR(hit->distance, 2.5f, 0.3f);
}

TEST_F(NavQuery, ARayAlongTheSurfaceStopsAtTheFirstEdge) {
  ground();
  obstacle({0, 1, 0}, {2, 2, 2});  // carves |x|, |z| < 1 (+ 0.5 clearance)
  struct Case {
    Vector3 from, to;
    bool hit;
    Vector3 where;
    Vector3 normal;
  };
  const Case cases[] = {
      {{-5, 0, 0}, {5, 0, 0}, true, {-1.5f, 0, 0}, {-1, 0, 0}},  // into the obstacle
      {{-5, 0, -5}, {5, 0, -5}, false, {5, 0, -5}, {0, 0, 0}},   // beside it: clear
      {{0, 0, 5}, {0, 0, 30}, true, {0, 0, 9.5f}, {0, 0, -1}},   // off the rim
      {{3, 0.4f, 3}, {6, 5, 3}, false, {6, 0, 3}, {0, 0, 0}},    // ends placed on the ground
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.x << "," << c.from.z);
    NavMeshRayResult r = nav.raycast(c.from, c.to);
    EXPECT_TRUE(r.startOnMesh);
    EXPECT_EQ(r.hit, c.hit);
    EXPECT_NEAR(r.position.x, c.where.x, 0.3f);
    EXPECT_NEAR(r.position.y, c.where.y, 0.01f);
    EXPECT_NEAR(r.position.z, c.where.z, 0.3f);
    // The carved outline is simplified to within a voxel or so: its edges lean a little.
    EXPECT_NEAR(r.normal.x, c.normal.x, 0.15f);
    EXPECT_NEAR(r.normal.z, c.normal.z, 0.15f);
    EXPECT_NEAR(r.distance, Vector3::distance({c.from.x, 0, c.from.z}, r.position), 0.2f);
  }
}

TEST_F(NavQuery, ARayFromOffTheMeshReportsAHitAtItsStart) {
  ground();
  NavMeshRayResult r = nav.raycast({50, 0, 0}, {0, 0, 0});
  EXPECT_FALSE(r.startOnMesh);
  EXPECT_TRUE(r.hit);
  EXPECT_EQ(r.position, Vector3(50, 0, 0));
  EXPECT_EQ(r.distance, 0.0f);
}

TEST_F(NavQuery, ARayMeetsTheBorderOfAnAreaOutsideItsMask) {
  ground({10, 10}, {-5, 0, 0}, NavArea::Walkable, "plain");
  ground({10, 10}, {5, 0, 0}, NavArea::Character, "character");
  NavMeshRayResult r = nav.raycast({-3, 0, 0}, {3, 0, 0}, NavArea::mask(NavArea::Walkable));
  EXPECT_TRUE(r.hit);
  EXPECT_NEAR(r.position.x, 0.0f, 0.3f);
  EXPECT_FALSE(nav.raycast({-3, 0, 0}, {3, 0, 0}).hit);
}

TEST_F(NavQuery, PathsGoRoundObstaclesAndReportUnreachableEnds) {
  ground();
  obstacle({0, 1, 0}, {1, 2, 14});  // a wall across the middle, open at both ends
  NavMeshPath path = nav.calculatePath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(flatDistance(path.corners.front(), {-5, 0, 0}), 0.0f, 0.1f);
  EXPECT_NEAR(flatDistance(path.corners.back(), {5, 0, 0}), 0.0f, 0.1f);
  EXPECT_GT(path.length(), 14.0f);  // round the wall end at |z| >= 7.5
  for (const Vector3& c : path.corners)
    EXPECT_FALSE(std::abs(c.x) < 0.9f && std::abs(c.z) < 7.4f) << c.x << "," << c.z;

  // Separate islands: the far one cannot be reached, the path ends at the near rim.
  ground({4, 4}, {30, 0, 0}, NavArea::Walkable, "island");
  NavMeshPath partial = nav.calculatePath({-5, 0, -8}, {30, 0, 0});
  EXPECT_EQ(partial.status, NavMeshPathStatus::Partial);
  ASSERT_FALSE(partial.corners.empty());
  EXPECT_NEAR(partial.corners.back().x, 9.5f, 0.3f);

  EXPECT_EQ(nav.calculatePath({-5, 0, 0}, {60, 0, 0}).status, NavMeshPathStatus::Invalid);
}

TEST_F(NavQuery, ClosestEdgeIsTheNearestRim) {
  ground();
  auto edge = nav.findClosestEdge({8, 0, 2});
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge->position.x, 9.5f, 0.3f);
  EXPECT_NEAR(edge->position.z, 2.0f, 0.3f);
  EXPECT_NEAR(edge->distance, 1.5f, 0.3f);
  EXPECT_NEAR(edge->normal.x, -1.0f, 0.05f);
  EXPECT_FALSE(nav.findClosestEdge({8, 0, 2}, NavArea::AllAreas, 1.0f));
  EXPECT_FALSE(nav.findClosestEdge({40, 0, 0}));
}

// A box stands on the floor: its top is walkable but out of a step's reach, its sides block.
TEST_F(NavQuery, BoxesAreWalkableOnTopOnly) {
  ground();
  engine.createObject("crate").addComponent<NavMeshSource>().addBox({4, 1, 4}, {4, 2, 4});
  auto top = nav.samplePosition({4, 2.5f, 4}, 1.0f);
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->position.y, 2.0f, 0.01f);
  auto beside = nav.samplePosition({4, 0.2f, 5}, 0.5f);
  EXPECT_FALSE(beside) << "the box's footprint (and clearance) is no floor";
  EXPECT_EQ(nav.calculatePath({-5, 0, -5}, {4, 2, 4}).status, NavMeshPathStatus::Partial);
}

TEST_F(NavQuery, TerrainGridsFollowTheirHeights) {
  NavHeightfieldShape hf;
  hf.origin = {-20, 0, -20};
  hf.columns = 41;
  hf.rows = 41;
  for (int r = 0; r < hf.rows; ++r)
    for (int c = 0; c < hf.columns; ++c)
      hf.heights.push_back(0.1f * static_cast<float>(c));  // rises 1 in 10 along x
  engine.createObject("terrain").addComponent<NavMeshSource>().addHeightfield(hf);
  auto hit = nav.samplePosition({0, 5, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->position.x, 0.0f, 0.3f);
  EXPECT_NEAR(hit->position.y, 2.0f, 0.01f);
  // Normal of a 1-in-10 slope rising along +x.
  EXPECT_NEAR(hit->normal.x, -0.0995f, 0.03f);
  EXPECT_NEAR(hit->normal.y, 0.995f, 0.01f);
  EXPECT_EQ(nav.calculatePath({-15, 0.5f, 0}, {15, 3.5f, 0}).status, NavMeshPathStatus::Complete);
}

TEST(NavGeometry, ShapesFaceUpAndMirroringKeepsTheirFacing) {
  auto upFacing = [](const NavTriangleSoup& s) {
    int up = 0, down = 0;
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
      Vector3 a = s.vertices[static_cast<size_t>(s.indices[i])];
      Vector3 b = s.vertices[static_cast<size_t>(s.indices[i + 1])];
      Vector3 c = s.vertices[static_cast<size_t>(s.indices[i + 2])];
      float ny = Vector3::cross(b - a, c - a).y;
      if (ny > 1e-6f) ++up;
      if (ny < -1e-6f) ++down;
    }
    return std::pair{up, down};
  };
  NavHeightfieldShape hf;
  hf.columns = 3;
  hf.rows = 2;
  hf.heights = {0, 1, 0, 1, 0, 1};
  struct Case {
    const char* name;
    NavMeshShape shape;
    int up, down;
  };
  const Case cases[] = {
      {"box", NavBoxShape{{0, 0, 0}, {1, 1, 1}}, 2, 2},
      {"plane", NavPlaneShape{{0, 0, 0}, {2, 2}}, 2, 0},
      {"heightfield", hf, 4, 0},
  };
  const Matrix4x4 plain = Matrix4x4::TRS({1, 2, 3}, Quaternion::euler(0, 30, 0), {2, 1, 2});
  const Matrix4x4 mirrored = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {-1, 1, 1});
  for (const Case& c : cases) {
    for (const Matrix4x4* m : {&plain, &mirrored}) {
      SCOPED_TRACE(testing::Message() << c.name << (m == &mirrored ? " mirrored" : ""));
      NavTriangleSoup soup;
      ASSERT_TRUE(appendShapeTriangles(c.shape, *m, soup));
      auto [up, down] = upFacing(soup);
      EXPECT_EQ(up, c.up);
      EXPECT_EQ(down, c.down);
    }
  }
}

TEST(NavGeometry, MalformedShapesAreRefused) {
  NavTriangleSoup soup;
  NavHeightfieldShape shortGrid;
  shortGrid.columns = 3;
  shortGrid.rows = 3;
  shortGrid.heights = {0, 0, 0};
  EXPECT_FALSE(appendShapeTriangles(shortGrid, Matrix4x4::identity(), soup));
  EXPECT_FALSE(appendShapeTriangles(NavTriangleShape{{{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}},
                                    Matrix4x4::identity(), soup));
  EXPECT_FALSE(appendShapeTriangles(NavTriangleShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}},
                                    Matrix4x4::identity(), soup));
  EXPECT_TRUE(soup.vertices.empty());
  EXPECT_TRUE(soup.indices.empty());
}

TEST_F(NavQuery, CostlyAreasAreWalkedRound) {
  // Plain ground with a band of area 5 across the straight line, open beyond z = 5.
  ground({20, 20}, {0, 0, 0}, NavArea::Walkable, "plain");
  ground({2, 15}, {0, 0, -2.5f}, 5, "mud");
  EXPECT_NEAR(nav.calculatePath({-5, 0, 0}, {5, 0, 0}).length(), 10.0f, 0.1f);
  nav.setAreaCost(5, 50.0f);
  EXPECT_EQ(nav.areaCost(5), 50.0f);
  NavMeshPath round = nav.calculatePath({-5, 0, 0}, {5, 0, 0});
  EXPECT_EQ(round.status, NavMeshPathStatus::Complete);
  EXPECT_GT(round.length(), 14.0f);
  nav.setAreaCost(5, 0.2f);
  EXPECT_EQ(nav.areaCost(5), 1.0f) << "costs below 1 would break the path search";
}

}  // namespace
}  // namespace drovan::test
