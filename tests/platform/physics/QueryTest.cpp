/*
 * Checks layer naming and the scene queries: rays, linecasts, sphere casts and overlaps. Most
 * query tests share the Corridor scene, whose faces sit at known distances, so the expected
 * numbers follow from its layout. Queries read the state of the last step or of the last
 * syncTransforms, which is why the tests step a scene after building it and before asking.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"

namespace drovan::test {
namespace {

TEST(LayerNames, BuiltInNamesAreFixedAndOthersCanBeNamedOnce) {
  LayerNames names;
  EXPECT_EQ(names.nameToLayer("Default"), 0);
  EXPECT_EQ(names.nameToLayer("TransparentFX"), 1);
  EXPECT_EQ(names.nameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(names.nameToLayer("Water"), 4);
  EXPECT_EQ(names.nameToLayer("UI"), 5);
  // A name that no layer carries yet gives -1.
  EXPECT_EQ(names.nameToLayer("Ground"), -1);
  EXPECT_FALSE(names.setName(4, "Lake")) << "built-in names stay";
  // A mask has 32 bits, so layers run from 0 to 31 and 32 is out of range.
  EXPECT_FALSE(names.setName(32, "Far"));
  EXPECT_TRUE(names.setName(8, "Ground"));
  EXPECT_FALSE(names.setName(9, "Ground")) << "a name names one layer";
  EXPECT_EQ(LayerMask::nameToLayer(names, "Ground"), 8);
  EXPECT_EQ(LayerMask::layerToName(names, 8), "Ground");
  // The unknown name adds no bit and does not spoil the rest: 256 + 16 = 272.
  EXPECT_EQ(LayerMask::getMask(names, {"Ground", "Water", "Nowhere"}).value, (1u << 8) | (1u << 4));
  EXPECT_FALSE(LayerMask(LayerMask::kDefaultRaycastLayers).contains(2));
  EXPECT_TRUE(LayerMask(LayerMask::kDefaultRaycastLayers).contains(8));
}

// A corridor along +z: a ground, a box on "Ignore Raycast" at z = 3, a wall on layer 8 at z = 5
// and a trigger at z = 1.5. Queries start at (0, 1, 0).
struct Corridor : PhysicsScene {
  // Seen from (0, 1, 0) along +z, the front faces are at 1.0 for the zone, 2.5 for the hidden box
  // and 4.5 for the wall. The ground's top is at y = 0, so level rays at y = 1 pass over it. The
  // constructor does not step; a test does that itself.
  Corridor() {
    ground();
    box("hidden", {0, 1, 3}, Vector3::one(), false, LayerMask::kIgnoreRaycastLayer);
    box("wall", {0, 1, 5}, {4, 4, 1}, false, 8);
    trigger("zone", {0, 1, 1.5f}, {1, 1, 1});
  }
};

TEST(Raycast, SelectsByLayerMaskDistanceAndTriggers) {
  // A row with a null name expects a miss, and its distance is then not read.
  struct Case {
    const char* what;
    float maxDistance;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* hit;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"default mask skips Ignore Raycast, triggers count", Mathf::Infinity,
       LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "zone", 1.0f},
      {"triggers left out", Mathf::Infinity, LayerMask::kDefaultRaycastLayers,
       QueryTriggerInteraction::Ignore, "wall", 4.5f},
      {"a mask naming layer 2 hits it", Mathf::Infinity, LayerMask::bit(2) | LayerMask::bit(8),
       QueryTriggerInteraction::UseGlobal, "hidden", 2.5f},
      {"layer 8 only", Mathf::Infinity, LayerMask::bit(8), QueryTriggerInteraction::UseGlobal,
       "wall", 4.5f},
      {"short of the wall", 4.4f, LayerMask::bit(8), QueryTriggerInteraction::UseGlobal, nullptr,
       0},
      {"just reaching the wall", 4.6f, LayerMask::bit(8), QueryTriggerInteraction::UseGlobal,
       "wall", 4.5f},
      {"a layer with nothing on it", Mathf::Infinity, LayerMask::bit(9),
       QueryTriggerInteraction::UseGlobal, nullptr, 0},
  };
  Corridor s;
  s.steps();
  for (const Case& c : cases) {
    auto hit = s.physics().raycast({0, 1, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers);
    if (!c.hit) {
      EXPECT_FALSE(hit) << c.what;
      continue;
    }
    // Ends the test on a miss, since the lines below dereference the hit.
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->collider->gameObject().name, c.hit) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
    // The ray starts at z = 0 and runs along +z, so the hit's z equals its distance.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f) << c.what;
    // Nothing in the corridor has a Rigidbody, so the hit must not name one.
    EXPECT_FALSE(hit->rigidbody) << c.what;
  }
}

TEST(Raycast, GlobalTriggerSettingAppliesWhenTheQueryDoesNotSay) {
  Corridor s;
  s.steps();
  // The first ray leaves the trigger choice to this setting and passes through the zone. The
  // second asks for Collide, which overrides the setting.
  s.physics().queriesHitTriggers = false;
  auto hit = s.physics().raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "wall");
  hit = s.physics().raycast({0, 1, 0}, {0, 0, 1}, Mathf::Infinity, LayerMask::kDefaultRaycastLayers,
                            QueryTriggerInteraction::Collide);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "zone");
}

TEST(Raycast, AllHitsComeNearestFirstOncePerCollider) {
  Corridor s;
  s.steps();
  auto hits =
      s.physics().raycastAll({0, 1, -20}, {0, 0, 1}, Mathf::Infinity, LayerMask::kAllLayers);
  // kAllLayers lets the ray see the box on layer 2, which the default mask would skip.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject().name, "zone");
  EXPECT_EQ(hits[1].collider->gameObject().name, "hidden");
  EXPECT_EQ(hits[2].collider->gameObject().name, "wall");
  // From z = -20 to the zone's front at z = 1 is 21 units, and to the wall's at 4.5 it is 24.5.
  EXPECT_NEAR(hits[0].distance, 21.0f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 24.5f, 1e-3f);
}

TEST(Raycast, LinecastStopsAtItsEnd) {
  Corridor s;
  s.steps();
  // The default mask leaves out the hidden box, so the next solid face is the wall at 4.5, well
  // past the end at 2.4. The zone, whose back face is at the start point, must not be reported
  // either.
  EXPECT_FALSE(s.physics().linecast({0, 1, 2}, {0, 1, 2.4f}));
  auto hit = s.physics().linecast({0, 1, 2}, {0, 1, 10}, LayerMask::kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "hidden");
  EXPECT_NEAR(hit->distance, 0.5f, 1e-3f);
  // Straight down at a spot clear of the corridor's boxes, so the ground is what it meets.
  auto down = s.physics().linecast({7, 3, 7}, {7, -3, 7});
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);
}

TEST(Raycast, UnlimitedRaysFromFarAwayStayExact) {
  PhysicsScene s;
  s.ground();
  s.box("post", {0, 1, 40}, Vector3::one());
  // Something far off stretches the world's extent.
  s.box("far", {0, 1, 9000}, Vector3::one());
  s.steps();
  auto hit = s.physics().raycast({0, 1, -5000}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "post");
  // The post's front face is 5039.5 units from the origin, and the hit must still be within 0.01
  // of it.
  EXPECT_NEAR(hit->point.z, 39.5f, 0.01f);
  EXPECT_FALSE(s.physics().raycast({0, 1, -5000}, {0, 0, -1})) << "nothing behind the origin";
  EXPECT_FALSE(s.physics().raycast({0, 1, 0}, {0, 0, 0})) << "no direction, no hit";
}

TEST(Raycast, TerrainHitsMatchTheSampledSurfaceAndMissFromBelow) {
  PhysicsScene s;
  // 65 samples over 64 units put the samples one unit apart. The origin shifts the field, so world
  // x = 0 falls on sample 32, and heights are lowered by 5.
  GameObject& t =
      s.terrain(65, 64.0f, [](int x, int z) { return 0.25f * x + 2.0f * std::sin(z * 0.3f); },
                {-32, -5, -32});
  s.steps();
  auto* tc = t.getComponent<TerrainCollider>();
  const Vector3 probes[] = {{0.3f, 0, 0.7f}, {-20.5f, 0, 11.2f}, {25.1f, 0, -30.6f}};
  for (Vector3 p : probes) {
    auto hit = s.physics().raycast({p.x, 100, p.z}, Vector3::down());
    ASSERT_TRUE(hit);
    // The probes' own y is 0, yet sampleHeight is compared directly with the world height of the
    // hit, so it has to include the terrain's offset.
    EXPECT_NEAR(hit->point.y, tc->sampleHeight(p), 1e-3f);
    EXPECT_GT(hit->normal.y, 0.5f);
    EXPECT_EQ(hit->collider.get(), tc);
  }
  EXPECT_FALSE(s.physics().raycast({0.3f, -100, 0.7f}, Vector3::up())) << "terrain is one-sided";
  // A long slanting ray across the field finds the first rise.
  auto slant = s.physics().raycast({-31, 30, 0}, Vector3(1, -0.4f, 0).normalized());
  ASSERT_TRUE(slant);
  EXPECT_NEAR(slant->point.y, tc->sampleHeight(slant->point), 1e-2f);
  // A level ray meets the rising field dozens of cells away, past its first stretch.
  auto level = s.physics().raycast({-31.5f, 3.5f, 0.5f}, Vector3::right());
  ASSERT_TRUE(level);
  // The ground under this ray starts near y = -5.5 and climbs 0.25 per unit, so it reaches 3.5
  // only after about 36 units.
  EXPECT_GT(level->distance, 32.0f);
  EXPECT_NEAR(level->point.y, 3.5f, 1e-4f);
  EXPECT_NEAR(tc->sampleHeight(level->point), 3.5f, 1e-2f);
  // A ball rolled along a shallow slant lands on the surface, its centre a radius off it.
  auto cast = s.physics().sphereCast({-31, 12, -20}, 0.5f, Vector3(1, -0.2f, 0.9f).normalized());
  ASSERT_TRUE(cast);
  // The reported point is the contact on the surface, not the centre of the ball.
  EXPECT_NEAR(cast->point.y, tc->sampleHeight(cast->point), 0.02f);
  EXPECT_GT(cast->normal.y, 0.5f);
}

TEST(Overlap, SphereFindsTouchingCollidersByMask) {
  Corridor s;
  s.steps();
  auto near = s.physics().overlapSphere({0, 1, 2.2f}, 0.5f);
  // The sphere covers z from 1.7 to 2.7, reaching the zone, which ends at 2, and the hidden box,
  // which starts at 2.5. Unlike a raycast, the overlap includes the Ignore Raycast layer by
  // default.
  ASSERT_EQ(near.size(), 2u);
  // The order is not by distance: the zone is 0.2 away and the hidden box 0.3. It matches the
  // order in which Corridor builds them.
  EXPECT_EQ(near[0]->gameObject().name, "hidden");
  EXPECT_EQ(near[1]->gameObject().name, "zone");
  // Layer 0 without triggers leaves just the ground, which is 0.5 below the sphere.
  EXPECT_EQ(
      s.physics()
          .overlapSphere({0, 1, 2.2f}, 0.5f, LayerMask::bit(0), QueryTriggerInteraction::Ignore)
          .size(),
      0u);
  EXPECT_TRUE(s.physics().checkSphere({0, 0.2f, 10}, 0.3f)) << "touches the ground";
  // The lowest point of the sphere is at y = 0.1, just clear of the ground.
  EXPECT_FALSE(s.physics().checkSphere({0, 0.4f, 10}, 0.3f));
}

TEST(Overlap, SphereCastReportsWhatItRunsInto) {
  Corridor s;
  s.steps();
  auto hit =
      s.physics().sphereCast({0, 1, 0}, 0.25f, {0, 0, 1}, Mathf::Infinity, LayerMask::bit(8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "wall");
  // Distance is how far the centre travels, 4.5 - 0.25, while the point lies on the wall's face.
  EXPECT_NEAR(hit->distance, 4.25f, 0.02f);
  EXPECT_NEAR(hit->point.z, 4.5f, 0.02f);
  // Starting inside the ground, the cast reports only what lies ahead.
  auto ahead = s.physics().sphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, 10.0f, LayerMask::bit(0),
                                      QueryTriggerInteraction::Ignore);
  // The mask and the trigger setting leave the ground as the one candidate, and overlapping it at
  // the start does not count as a hit.
  EXPECT_FALSE(ahead);
}

TEST(Queries, SeeTransformMovesAfterSyncTransforms) {
  PhysicsScene s;
  GameObject& post = s.box("post", {0, 1, 5}, Vector3::one());
  s.steps();
  post.transform().setPosition({0, 1, 8});
  EXPECT_NEAR(s.physics().raycast({0, 1, 0}, {0, 0, 1})->distance, 4.5f, 1e-3f)
      << "until synced, queries see the last step";
  s.physics().syncTransforms();
  EXPECT_NEAR(s.physics().raycast({0, 1, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f);

  GameObject& crate = s.box("crate", {0, 1, 20}, Vector3::one(), true);
  // Without gravity the crate keeps its height, so the result depends on the teleport alone.
  crate.getComponent<Rigidbody>()->useGravity = false;
  s.steps();
  crate.transform().setPosition({0, 1, 3});
  s.physics().syncTransforms();
  auto hit = s.physics().raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "crate");
  // The crate's front face is now at 3 - 0.5 = 2.5, ahead of the post's at 7.5.
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  // The step must carry on from the new position and not put the body back at z = 20.
  s.steps();
  EXPECT_NEAR(crate.transform().position().z, 3.0f, 1e-4f) << "the teleport holds through the step";
}

TEST(Queries, RaycastHitsReadNullOnceTheColliderIsDestroyed) {
  PhysicsScene s;
  GameObject& post = s.box("post", {0, 1, 5}, Vector3::one());
  s.steps();
  auto hit = s.physics().raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hit && hit->collider);
  s.engine.destroy(post);
  // The hit outlives the object, and its collider handle reads null right after destroy, before
  // another step runs.
  EXPECT_FALSE(hit->collider);
  s.steps();
  EXPECT_FALSE(s.physics().raycast({0, 1, 0}, {0, 0, 1}));
}

}  // namespace
}  // namespace drovan::test
