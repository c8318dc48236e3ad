/*
 * Checks the shape that each kind of collider presents, both through its own bounds and
 * closest-point answers and through the physics world's rays and contacts. Tests place objects
 * through a PhysicsScene and then call steps, because changes to size, scale or parent reach the
 * world at the next fixed step. The expected numbers follow from position, scale and shape, and
 * settling tests run enough steps for a body to come to rest.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace drovan::test {
namespace {

TEST(Colliders, BoundsAndClosestPointFollowTheTransformAndScale) {
  PhysicsScene s;
  s.engine.beginBuild();
  GameObject& o = s.engine.createObject("o");
  o.transform().setPosition({10, 0, 0});
  o.transform().setLocalScale({2, 1, 1});
  auto& box = o.addComponent<BoxCollider>();
  // The centre is in local units and so is scaled too: x = 10 + 0.5 * 2 = 11. The box then spans x
  // 10 to 12, y -1 to 1 and z -2 to 2.
  box.center = {0.5f, 0, 0};
  box.size = {1, 2, 4};
  s.engine.endBuild();
  Bounds b = box.bounds();
  EXPECT_EQ(b.center, Vector3(11, 0, 0));
  EXPECT_EQ(b.size(), Vector3(2, 2, 4));
  EXPECT_EQ(box.closestPoint({20, 0.5f, 0}), Vector3(12, 0.5f, 0));
  EXPECT_EQ(box.closestPoint({11, 0.5f, 1}), Vector3(11, 0.5f, 1)) << "inside";
  EXPECT_EQ(box.closestPointOnBounds({11, 9, 9}), Vector3(11, 1, 2));

  // A quarter turn about y takes local +x to world -z, so the scaled offset of 1 moves the centre
  // to z = -1, and the x and z sizes swap.
  o.transform().setEulerAngles({0, 90, 0});
  b = box.bounds();
  EXPECT_EQ(b.size(), Vector3(4, 2, 2));
  EXPECT_EQ(b.center, Vector3(10, 0, -1));
}

TEST(Colliders, SphereAndCapsuleShapesTakeTheLargestCrossScale) {
  PhysicsScene s;
  s.engine.beginBuild();
  GameObject& o = s.engine.createObject("o");
  // A sphere stays round under uneven scale by taking the largest factor: 0.5 * 3 = 1.5.
  o.transform().setLocalScale({1, 3, 2});
  auto& sphere = o.addComponent<SphereCollider>();
  GameObject& c = s.engine.createObject("c");
  c.transform().setPosition({0, 0, 10});
  c.transform().setLocalScale({1, 1, 2});
  auto& capsule = c.addComponent<CapsuleCollider>();
  // Along x the height is scaled by 1 and stays 4. The radius takes the larger of the y and z
  // factors, 0.5 * 2 = 1, which gives bounds of 4 by 2 by 2.
  capsule.direction = CapsuleCollider::X;
  capsule.height = 4.0f;
  s.engine.endBuild();
  EXPECT_FLOAT_EQ(sphere.worldRadius(), 1.5f);
  EXPECT_FLOAT_EQ(capsule.worldRadius(), 1.0f);
  EXPECT_EQ(capsule.bounds().size(), Vector3(4, 2, 2));
  EXPECT_EQ(capsule.closestPoint({0, 5, 10}), Vector3(0, 1, 10));
  EXPECT_EQ(capsule.closestPoint({9, 0, 10}), Vector3(2, 0, 10));
  s.steps();
  // The physics shapes agree with the components' own idea of them.
  auto down = s.physics().raycast({0, 10, 0}, Vector3::down());
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->point.y, 1.5f, 1e-3f);
  auto side = s.physics().raycast({9, 0, 10}, Vector3::left());
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->point.x, 2.0f, 1e-3f);
  auto top = s.physics().raycast({0, 9, 10}, Vector3::down());
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->point.y, 1.0f, 1e-3f);
}

TEST(Colliders, ShapeChangesApplyAtTheNextStepWithoutEndingContacts) {
  PhysicsScene s;
  GameObject& zone = s.trigger("zone", {0, 0, 0}, {2, 2, 2});
  auto& log = zone.addComponent<ContactLog>();
  // The ball's near side is at x = 1.5 - 0.25 = 1.25 and the zone's edge at 1, so they start 0.25
  // apart. The sizes below put that edge at 2, then at 1.9, both overlapping; halving the scale
  // brings it to 0.95, clear of the ball.
  s.sphere("ball", {1.5f, 0, 0}, 0.25f, true, true);
  s.steps();
  EXPECT_TRUE(log.events.empty());
  zone.getComponent<BoxCollider>()->size = {4, 2, 2};
  s.steps();
  EXPECT_EQ(log.count("triggerEnter ball"), 1);
  zone.getComponent<BoxCollider>()->size = {3.8f, 2, 2};
  s.steps();
  EXPECT_EQ(log.count("triggerEnter ball"), 1);
  EXPECT_EQ(log.count("triggerStay ball"), 1) << "resizing kept the pair";
  zone.transform().setLocalScale({0.5f, 1, 1});
  s.steps();
  EXPECT_EQ(log.count("triggerExit ball"), 1);
}

TEST(Colliders, MeshColliderIsOneSidedForRaysAndSolidForBodies) {
  PhysicsScene s;
  auto mesh = std::make_shared<CollisionMesh>();
  // Four corners of a floor 10 units square. Of the three index triples below, the first two cover
  // it; the third uses index 7, which does not exist, and must not spoil the others.
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // Front faces point up: cross(b - a, c - a) is +y for (a, c, b) ordered this way.
  mesh->indices = {0, 3, 2, 0, 2, 1, 0, 1, 7};  // the last triangle names a missing vertex
  s.engine.beginBuild();
  GameObject& floor = s.engine.createObject("floor");
  floor.addComponent<MeshCollider>().sharedMesh = mesh;
  s.engine.endBuild();
  GameObject& ball = s.sphere("ball", {1, 2, 1});
  // Enough steps for the ball to fall from y = 2 and settle with its centre one radius, 0.5, above
  // the floor.
  s.steps(100);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  auto hit =
      s.physics().raycast({2, 5, 2}, Vector3::down(), Mathf::Infinity, LayerMask::kAllLayers);
  // The ray comes down at (2, 2), clear of the ball resting near (1, 1), so it is the floor that
  // is hit.
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  // From below, the ray meets the back of the triangles and passes through.
  EXPECT_FALSE(s.physics().raycast({-2, -5, -2}, Vector3::up()));
  EXPECT_EQ(floor.getComponent<MeshCollider>()->bounds().size(), Vector3(10, 0, 10));
}

TEST(Colliders, ConvexMeshOnAMovingBody) {
  PhysicsScene s;
  s.ground();
  auto mesh = std::make_shared<CollisionMesh>();
  // The three bits of i choose the signs of x, y and z, which gives the corners of a unit cube; i
  // = 5 is (0.5, -0.5, 0.5). There are no indices, as a hull needs only points.
  for (int i = 0; i < 8; ++i)
    mesh->vertices.push_back(
        {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  s.engine.beginBuild();
  GameObject& rock = s.engine.createObject("rock");
  rock.transform().setPosition({0, 3, 0});
  rock.addComponent<MeshCollider>().sharedMesh = mesh;  // not marked convex: a hull is used
  rock.addComponent<Rigidbody>();
  s.engine.endBuild();
  EXPECT_TRUE(s.engine.log().containsPart("convex hull"));
  s.steps(150);
  EXPECT_NEAR(rock.transform().position().y, 0.5f, 0.05f);
}

TEST(Colliders, TerrainHoldsBodiesAtItsHeight) {
  PhysicsScene s;
  // 33 samples over 32 units lie one unit apart, and the ground rises by 0.1 per sample up to 3.2.
  // The offset of -16 centres it, so world x = 0.2 is 16.2 along the slope, at height 1.62.
  GameObject& t = s.terrain(33, 32.0f, [](int x, int) { return 0.1f * x; }, {-16, 0, -16});
  auto* tc = t.getComponent<TerrainCollider>();
  GameObject& crate = s.box("crate", {0.2f, 5, 0.3f}, {0.5f, 0.5f, 0.5f}, true);
  // Without these the crate would tilt and slide down the slope. Held upright it touches at its
  // uphill edge, a little higher than the ground under its centre, which the 0.05 tolerance
  // covers.
  crate.getComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation |
                                                 RigidbodyConstraints::FreezePositionX |
                                                 RigidbodyConstraints::FreezePositionZ;
  s.steps(150);
  EXPECT_NEAR(crate.transform().position().y,
              tc->sampleHeight(crate.transform().position()) + 0.25f, 0.05f);
  EXPECT_EQ(tc->bounds().min(), Vector3(-16, 0, -16));
  EXPECT_EQ(tc->bounds().max(), Vector3(16, 3.2f, 16));
}

TEST(Colliders, UnusableDataTouchesNothing) {
  PhysicsScene s;
  auto bad = std::make_shared<TerrainData>(TerrainData::flat(1, 5, 10, 10));
  s.engine.beginBuild();
  GameObject& t = s.engine.createObject("t");
  t.addComponent<TerrainCollider>().terrainData = bad;
  // Left without a mesh, the second kind of unusable data next to the invalid terrain.
  t.addComponent<MeshCollider>();
  s.engine.endBuild();
  s.steps();
  EXPECT_FALSE(s.physics().raycast({0, 10, 0}, Vector3::down()));
  EXPECT_FALSE(bad->valid());
  EXPECT_FALSE(t.getComponent<TerrainCollider>()->inWorld());
}

TEST(Colliders, ReparentingUnderABodyAttachesTheCollider) {
  PhysicsScene s;
  GameObject& cart = s.box("cart", {0, 5, 0}, Vector3::one(), true);
  GameObject& sign = s.box("sign", {3, 5, 0}, Vector3::one());
  auto* c = sign.getComponent<BoxCollider>();
  s.steps();
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  // Changing the parent changes which body owns the collider, and this is checked only after a
  // step. Going back to no parent detaches it again.
  sign.transform().setParent(&cart.transform());
  s.steps();
  EXPECT_EQ(c->attachedRigidbody(), cart.getComponent<Rigidbody>());
  sign.transform().setParent(nullptr);
  s.steps();
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
}

TEST(Colliders, ABodyAddedLaterTakesTheCollidersBelowIt) {
  PhysicsScene s;
  s.engine.beginBuild();
  GameObject& cart = s.engine.createObject("cart");
  cart.transform().setPosition({0, 5, 0});
  GameObject& wheel = s.engine.createObject("wheel", &cart.transform());
  wheel.transform().setLocalPosition({1, 0, 0});
  auto& collider = wheel.addComponent<SphereCollider>();
  s.engine.endBuild();
  s.steps();
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  auto& rb = cart.addComponent<Rigidbody>();
  // No step lies between adding the body and this check: a new Rigidbody claims the colliders
  // below it at once.
  EXPECT_EQ(collider.attachedRigidbody(), &rb);
  auto hit = s.physics().raycast({1, 10, 0}, Vector3::down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody.get(), &rb);
  // The ray hits the wheel, not the cart, which has no collider: 5 + 0.5 is the top of the sphere.
  // The hit still names the cart's body as owner.
  EXPECT_NEAR(hit->point.y, 5.5f, 1e-3f);
  s.steps(10);
  EXPECT_LT(cart.transform().position().y, 5.0f) << "falls as one body";
  EXPECT_NEAR(wheel.transform().position().x, 1.0f, 1e-3f);
}

TEST(Colliders, RaysStartingInsideAColliderPassOutOfIt) {
  PhysicsScene s;
  s.box("box", {0, 0, 0}, {2, 2, 2});
  s.sphere("ball", {10, 0, 0}, 1.0f, false);
  s.box("far", {0, 0, 10}, {2, 2, 2});
  s.steps();
  auto fromBox = s.physics().raycastAll({0, 0, 0}, {0, 0, 1});
  // The ray starts at the centre of the first box, which must not be reported even from the
  // inside; "far" is the single hit.
  ASSERT_EQ(fromBox.size(), 1u);
  EXPECT_EQ(fromBox[0].collider->gameObject().name, "far");
  EXPECT_TRUE(s.physics().raycastAll({10, 0, 0}, {0, 0, 1}).empty());
}

TEST(DebugLines, OutlineEveryColliderInTheWorld) {
  PhysicsScene s;
  s.ground();
  s.box("crate", {0, 3, 0}, Vector3::one(), true);
  s.terrain(9, 8.0f, [](int, int) { return 0.0f; }, {20, 0, 0});
  s.steps();
  std::vector<DebugLine> lines;
  s.physics().debugLines(lines);
  // The terrain is drawn as its bounding box like the others, not cell by cell, hence 3 * 12.
  EXPECT_EQ(lines.size(), 36u) << "three boxes of twelve edges";
}

}  // namespace
}  // namespace drovan::test
