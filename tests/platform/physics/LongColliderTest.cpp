/*
 * Checks that ray queries stay right on boxes far longer than they are wide, in the middle as well
 * as close to the ends. LongRail supplies two such rails on separate layers, and the mask of a
 * query picks which one it can hit. The last test builds its own scene, to cover raycastAll and a
 * collider that belongs to a body.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace drovan::test {
namespace {

// A 2000-unit rail along x (4 wide, 2 high, top at y = 2) centred at the origin, the way the
// chase courses lay their long ground slabs, and a copy of it turned a quarter about y and
// lifted out of the way on layer 8.
struct LongRail : PhysicsScene {
  // The quarter turn is set after the box is built, so the closing step is what brings it to the
  // queries. The turned rail then runs along z with its top at y = 52.
  LongRail() {
    box("rail", {0, 1, 0}, {2000, 2, 4});
    GameObject& turned = box("turned", {0, 51, 0}, {2000, 2, 4}, false, 8);
    turned.transform().setRotation(Quaternion::euler(0, 90, 0));
    steps();
  }
};

TEST(LongColliders, RaysHitALongBoxInItsMiddleAndNearItsEnds) {
  // One ray and the surface point and normal it should report.
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    uint32_t mask;
    Vector3 point, normal;
  };
  const Vector3 down = Vector3::down();
  const uint32_t rail = LayerMask::bit(0), turned = LayerMask::bit(8);
  // The slant case passes a direction that is not of unit length. From (-800, 402) it falls 400 to
  // the top at y = 2 and so moves 400 along x, to -400.
  const Case cases[] = {
      {"straight down onto the middle",
       {0.3f, 10, 0.2f},
       down,
       Mathf::Infinity,
       rail,
       {0.3f, 2, 0.2f},
       {0, 1, 0}},
      {"straight down a unit from the near end",
       {-999, 10, 1},
       down,
       Mathf::Infinity,
       rail,
       {-999, 2, 1},
       {0, 1, 0}},
      {"straight down a unit from the far end",
       {999, 10, -1.5f},
       down,
       Mathf::Infinity,
       rail,
       {999, 2, -1.5f},
       {0, 1, 0}},
      {"a short ray down near the far end",
       {998.5f, 2.5f, 0},
       down,
       1.0f,
       rail,
       {998.5f, 2, 0},
       {0, 1, 0}},
      {"across the side in the middle",
       {0, 1, -30},
       {0, 0, 1},
       Mathf::Infinity,
       rail,
       {0, 1, -2},
       {0, 0, -1}},
      {"across the side near an end",
       {-990, 1.5f, 30},
       {0, 0, -1},
       Mathf::Infinity,
       rail,
       {-990, 1.5f, 2},
       {0, 0, 1}},
      {"along its length onto the end face",
       {-1500, 1, 0},
       {1, 0, 0},
       Mathf::Infinity,
       rail,
       {-1000, 1, 0},
       {-1, 0, 0}},
      {"a long slant from far above",
       {-800, 402, 0},
       Vector3(1, -1, 0),
       Mathf::Infinity,
       rail,
       {-400, 2, 0},
       {0, 1, 0}},
      {"the turned rail, in its middle",
       {0.5f, 60, 0.5f},
       down,
       Mathf::Infinity,
       turned,
       {0.5f, 52, 0.5f},
       {0, 1, 0}},
      {"the turned rail, near an end",
       {1, 60, 998},
       down,
       Mathf::Infinity,
       turned,
       {1, 52, 998},
       {0, 1, 0}},
  };
  LongRail s;
  for (const Case& c : cases) {
    auto hit = s.physics().raycast(c.origin, c.direction, c.maxDistance, c.mask);
    // Records the failure and goes on, so that one missed ray does not hide the results of the
    // remaining cases.
    if (!hit) {
      ADD_FAILURE() << "no hit: " << c.what;
      continue;
    }
    EXPECT_NEAR(hit->point.x, c.point.x, 0.01f) << c.what;
    EXPECT_NEAR(hit->point.y, c.point.y, 0.01f) << c.what;
    EXPECT_NEAR(hit->point.z, c.point.z, 0.01f) << c.what;
    // For unit vectors the dot product is 1 when they point the same way.
    EXPECT_NEAR(Vector3::dot(hit->normal, c.normal), 1.0f, 1e-3f) << c.what;
    // Distance is in world units even for an unnormalized direction: the slant case expects about
    // 565.7, not 400.
    EXPECT_NEAR(hit->distance, (hit->point - c.origin).magnitude(), 0.01f) << c.what;
  }
}

TEST(LongColliders, RaysPastALongBoxStillMiss) {
  LongRail s;
  const uint32_t rail = LayerMask::bit(0);
  // The rail ends at x = 1000, so this ray passes half a unit beyond it.
  EXPECT_FALSE(s.physics().raycast({1000.5f, 10, 0}, Vector3::down(), Mathf::Infinity, rail))
      << "just past the far end";
  EXPECT_FALSE(s.physics().raycast({0, 10, 2.5f}, Vector3::down(), Mathf::Infinity, rail))
      << "beside it";
  // The top is 8 units below the origin, so a limit of 7.9 stops 0.1 short.
  EXPECT_FALSE(s.physics().raycast({500, 10, 0}, Vector3::down(), 7.9f, rail)) << "short of it";
  EXPECT_FALSE(s.physics().raycast({0, 1, -30}, {0, 0, -1}, Mathf::Infinity, rail))
      << "pointing away";
}

TEST(LongColliders, AllHitsAndBodiesFindALongBox) {
  PhysicsScene s;
  s.box("slab", {0, -0.5f, 0}, {2000, 1, 2000});
  GameObject& beam = s.box("beam", {0, 5, 0}, {2000, 0.5f, 1}, true);
  // Kinematic, so gravity does not pull the beam down during the step and its top stays at 5 +
  // 0.25 = 5.25.
  beam.getComponent<Rigidbody>()->isKinematic = true;
  s.steps();
  for (float x : {-995.0f, 0.0f, 995.0f}) {
    auto hits =
        s.physics().raycastAll({x, 20, 0}, Vector3::down(), Mathf::Infinity, LayerMask::kAllLayers);
    // The checks below index two hits, so another count has to skip them.
    if (hits.size() != 2u) {
      ADD_FAILURE() << hits.size() << " hits at x = " << x;
      continue;
    }
    // Nearest first: the beam is 14.75 below the origin and the slab 20.
    EXPECT_EQ(hits[0].collider->gameObject().name, "beam") << x;
    EXPECT_NEAR(hits[0].point.y, 5.25f, 0.01f) << x;
    EXPECT_TRUE(hits[0].rigidbody) << x;
    EXPECT_EQ(hits[1].collider->gameObject().name, "slab") << x;
    EXPECT_NEAR(hits[1].point.y, 0.0f, 0.01f) << x;
  }
}

}  // namespace
}  // namespace drovan::test
