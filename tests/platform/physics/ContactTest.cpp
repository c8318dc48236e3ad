/*
 * Follows contacts from the physics step to the callbacks that components receive. ContactLog
 * records the enter, stay and exit calls as strings, and collisions with their details, so a test
 * moves things, runs steps and counts entries. The main rule is one enter, then one stay per fixed
 * step, then one exit; a pair that ends because a collider is disabled or an object goes away gets
 * its exit without waiting for a step. The rest covers what decides whether a pair may touch at
 * all, namely body kind, ignored pairs and layers, and how contacts of child colliders are passed
 * on to the body that owns them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PhysicsScene.h"

namespace drovan::test {
namespace {

// A static trigger at the origin and a kinematic sphere placed by the test.
struct TriggerScene : PhysicsScene {
  // Members are initialised in the order they are declared, so the two objects must come before
  // the logs that are added to them. The zone spans -1 to 1 on each axis and the ball starts well
  // outside.
  GameObject& zone = trigger("zone", {0, 0, 0}, {2, 2, 2});
  GameObject& ball = sphere("ball", {-5, 0, 0}, 0.5f, true, true);
  ContactLog& zoneLog = zone.addComponent<ContactLog>();
  ContactLog& ballLog = ball.addComponent<ContactLog>();
};

TEST(Triggers, EnterOnceStayEachStepExitOnce) {
  TriggerScene s;
  s.steps(2);
  EXPECT_TRUE(s.zoneLog.events.empty());
  s.ball.transform().setPosition({0, 0, 0});
  s.steps();
  // The whole list is compared, so a stay in the same step as the enter would fail.
  EXPECT_EQ(s.zoneLog.events, (std::vector<std::string>{"triggerEnter ball"}));
  EXPECT_EQ(s.ballLog.events, (std::vector<std::string>{"triggerEnter zone"}));
  s.steps(3);
  EXPECT_EQ(s.zoneLog.count("triggerEnter ball"), 1);
  EXPECT_EQ(s.zoneLog.count("triggerStay ball"), 3);
  EXPECT_EQ(s.ballLog.count("triggerStay zone"), 3);
  s.ball.transform().setPosition({5, 0, 0});
  s.steps(3);
  EXPECT_EQ(s.zoneLog.count("triggerExit ball"), 1);
  EXPECT_EQ(s.ballLog.count("triggerExit zone"), 1);
  // One enter, three stays and one exit make 5, although two more steps ran after the ball had
  // left.
  EXPECT_EQ(s.zoneLog.events.size(), 5u) << "nothing after the exit";
}

TEST(Triggers, StaysAreReportedOncePerFixedStepWhateverTheFrameRate) {
  TriggerScene s;
  s.ball.transform().setPosition({0, 0, 0});
  s.steps();
  // Drops the enter, so that only stays are counted below.
  s.zoneLog.clear();
  s.engine.step(0.1f);  // five fixed steps in one frame
  EXPECT_EQ(s.zoneLog.count("triggerStay ball"), 5);
  // Five steps in 0.1 s make a fixed step of 0.02 s, and a frame of 0.01 s is too short to
  // complete another. Callbacks follow fixed steps, not frames.
  s.engine.step(0.01f);  // none
  EXPECT_EQ(s.zoneLog.count("triggerStay ball"), 5);
}

TEST(Triggers, StaticTriggerAndStaticColliderDoNotReport) {
  PhysicsScene s;
  GameObject& zone = s.trigger("zone", {0, 0, 0}, {2, 2, 2});
  auto& log = zone.addComponent<ContactLog>();
  // The crate overlaps the zone fully but has no Rigidbody, and neither does the zone. A trigger
  // pair is reported only if a body is involved; a kinematic one is enough, as in TriggerScene.
  s.box("crate", {0, 0, 0}, Vector3::one());
  s.steps(3);
  EXPECT_TRUE(log.events.empty());
}

TEST(Triggers, DisablingAColliderInsideReportsItsExitAtOnce) {
  TriggerScene s;
  s.ball.transform().setPosition({0, 0, 0});
  s.steps();
  ASSERT_EQ(s.zoneLog.count("triggerEnter ball"), 1);
  // No step runs before the next two checks, so the exits must be sent from within this call.
  s.ball.getComponent<SphereCollider>()->setEnabled(false);
  EXPECT_EQ(s.zoneLog.count("triggerExit ball"), 1) << "before any further step";
  EXPECT_EQ(s.ballLog.count("triggerExit zone"), 1) << "the ball's object is still active";
  s.steps(2);
  EXPECT_EQ(s.zoneLog.count("triggerExit ball"), 1);
  s.ball.getComponent<SphereCollider>()->setEnabled(true);
  s.steps();
  // Disabling ended the pair for good, so coming back is a second enter and not a stay.
  EXPECT_EQ(s.zoneLog.count("triggerEnter ball"), 2);
}

TEST(Triggers, DestroyedObjectExitsWhenItGoesAndInactiveObjectsHearNothing) {
  TriggerScene s;
  s.ball.transform().setPosition({0, 0, 0});
  s.steps();
  s.engine.destroy(s.ball);
  s.engine.step(0.0f);  // the destroy happens at the end of this frame, with no fixed step
  EXPECT_EQ(s.zoneLog.count("triggerExit ball"), 1);
  // The ended pair must also leave the world's records, or it would be reported again or refer to
  // an object that no longer exists.
  EXPECT_EQ(s.physics().touchingPairCount(), 0);

  GameObject& other = s.sphere("other", {0, 0, 0}, 0.5f, true, true);
  auto& otherLog = other.addComponent<ContactLog>();
  s.steps();
  ASSERT_EQ(s.zoneLog.count("triggerEnter other"), 1);
  // Both sides lose the contact, but only the side that is still active is told.
  s.zone.setActive(false);
  EXPECT_EQ(otherLog.count("triggerExit zone"), 1);
  EXPECT_EQ(s.zoneLog.count("triggerExit other"), 0) << "an inactive object is told nothing";
}

// On entering, destroys every object that enters after the first, and itself counts.
// A walker (a kinematic capsule, the way townsfolk are built) crosses a large trigger along
// the trigger's own x axis: it is reported inside exactly while the shapes overlap, deep
// inside as at the edges, and not a step longer once it has left. Steps within Bullet's
// collision margin of an edge may go either way.
TEST(Triggers, AWalkerIsInsideALargeTriggerExactlyWhileTheyOverlap) {
  struct Case {
    const char* name;
    bool sphere;  // a round trigger of radius half.x, else a box
    float yaw;
  };
  const Case cases[] = {{"box", false, 0.0f}, {"turned box", false, 35.0f}, {"sphere", true, 0.0f}};
  // The sphere's radius and the box's half width are both 12, so one edge formula serves all three
  // cases.
  const Vector3 half{12, 6, 12};
  const float radius = 0.45f;
  for (const Case& c : cases) {
    PhysicsScene s;
    s.engine.beginBuild();
    GameObject& zone = s.engine.createObject("zone");
    zone.transform().setRotation(Quaternion::euler(0, c.yaw, 0));
    if (c.sphere) {
      auto& round = zone.addComponent<SphereCollider>();
      round.radius = half.x;
      round.isTrigger = true;
    } else {
      auto& box = zone.addComponent<BoxCollider>();
      box.size = half * 2.0f;
      box.isTrigger = true;
    }
    GameObject& walker = s.engine.createObject("walker");
    walker.addComponent<Rigidbody>().isKinematic = true;
    auto& cap = walker.addComponent<CapsuleCollider>();
    cap.radius = radius;
    cap.height = 1.9f;
    // The capsule reaches from the walker's origin up to 1.9, so its middle is 0.95 above the
    // origin. The position set in the loop takes that off again, which keeps the middle level with
    // the trigger's centre, where a sphere is widest.
    cap.center = {0, 0.95f, 0};
    s.engine.endBuild();
    ContactLog& log = zone.addComponent<ContactLog>();
    // Walking along the zone's own x axis crosses a turned box face on, so the overlap still
    // begins and ends at the same distance from its centre.
    const Vector3 along = zone.transform().rotation() * Vector3::right();
    std::string wrong;
    int insideSteps = 0, exits = 0;
    for (float x = -16.0f; x <= 16.0f; x += 0.1f) {
      walker.transform().setPosition(along * x + Vector3{0, -0.95f, 0});
      // Cleared before every step, so the counts below speak of that step alone.
      log.clear();
      s.steps();
      const bool inside = log.count("triggerEnter walker") + log.count("triggerStay walker") > 0;
      // Negative while the shapes overlap, which happens up to |x| = 12 + 0.45. At x = 12 the gap
      // is -0.45, so the walker is inside; at x = 14 it is 1.55, so it is outside.
      const float gap = std::fabs(x) - (half.x + radius);
      insideSteps += inside ? 1 : 0;
      exits += log.count("triggerExit walker");
      // Steps within 0.1 of an edge are not judged. Positions are collected rather than asserted
      // one by one, so that a failure shows the whole stretch that went wrong.
      if (std::fabs(gap) > 0.1f && inside != (gap < 0.0f))
        wrong += " " + std::to_string(x) + (inside ? " in" : " out");
    }
    EXPECT_EQ(wrong, "") << c.name << ": wrongly reported at x";
    // The overlap is 24.9 units long, about 249 steps of 0.1. The check guards against a walk that
    // was hardly ever inside.
    EXPECT_GT(insideSteps, 200) << c.name;
    // More than one exit would mean that the contact flickered on the way across.
    EXPECT_EQ(exits, 1) << c.name << ": left once, at the far edge";
  }
}

struct Destroyer : Component {
  int entered = 0;
  void onTriggerEnter(Collider& other) override {
    // The count goes up first, so the first arrival is spared. Destroying takes effect at the end
    // of the frame, so the object is still there while the other callbacks of this step are
    // delivered.
    if (++entered > 1) engine().destroy(other.gameObject());
  }
};

TEST(Triggers, DestroyingObjectsInsideCallbacksLeavesThePassIntact) {
  PhysicsScene s;
  GameObject& zone = s.trigger("zone", {0, 0, 0}, {4, 4, 4});
  auto& destroyer = zone.addComponent<Destroyer>();
  std::vector<ContactLog*> logs;
  std::vector<Ref<GameObject>> balls;
  for (int i = 0; i < 4; ++i) {
    // The centres lie at -0.9, -0.3, 0.3 and 0.9. With a radius of 0.2 the balls are all inside
    // the zone and do not touch each other, so they enter in the same step.
    GameObject& b =
        s.sphere("ball" + std::to_string(i), {-0.9f + 0.6f * i, 0, 0}, 0.2f, true, true);
    logs.push_back(&b.addComponent<ContactLog>());
    balls.push_back(b);
  }
  s.steps();
  EXPECT_EQ(destroyer.entered, 4) << "every enter of the step is delivered";
  EXPECT_TRUE(balls[0]);
  // A Ref turns false once its object is destroyed. The raw log pointers give no such sign, so
  // only logs[0], whose ball survives, is used from here on.
  for (int i = 1; i < 4; ++i)
    EXPECT_FALSE(balls[static_cast<size_t>(i)]);
  EXPECT_EQ(logs[0]->count("triggerEnter zone"), 1);
  s.steps(2);
  EXPECT_EQ(destroyer.entered, 4);
  // Only the surviving ball and the zone still form a pair.
  EXPECT_EQ(s.physics().touchingPairCount(), 1);
}

TEST(Collisions, ContactPointNormalAndImpulseSeenFromEachSide) {
  PhysicsScene s;
  GameObject& ground = s.ground();
  auto& groundLog = ground.addComponent<ContactLog>();
  GameObject& ball = s.sphere("ball", {0, 2, 0});
  auto& ballLog = ball.addComponent<ContactLog>();
  // Stops at the step that brings the first contact, so that the three steps further down give
  // exactly three stays. The limit of 100 keeps a missed contact from looping for ever.
  for (int i = 0; i < 100 && ballLog.collisions.empty(); ++i)
    s.steps();
  ASSERT_FALSE(ballLog.collisions.empty());
  // Refers into the log's own list, which grows as more contacts are reported, so everything about
  // this hit is read before the next steps.
  const Collision& hit = ballLog.collisions.front();
  EXPECT_EQ(ballLog.events.front(), "collisionEnter ground");
  EXPECT_EQ(hit.gameObject.get(), &ground);
  // The ground has a collider but no Rigidbody, so this reference is empty.
  EXPECT_FALSE(hit.rigidbody);
  ASSERT_FALSE(hit.contacts.empty());
  const ContactPoint& p = hit.contacts.front();
  EXPECT_NEAR(p.point.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.point.z, 0.0f, 1e-3f);
  EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
  EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "the ground's surface normal, towards the ball";
  EXPECT_LE(p.separation, 0.01f);
  EXPECT_EQ(p.thisCollider.get(), ball.getComponent<Collider>());
  EXPECT_EQ(p.otherCollider.get(), ground.getComponent<Collider>());
  EXPECT_LT(hit.relativeVelocity.y, -4.0f) << "the ball was falling at about 5.4 units/s";
  EXPECT_GT(hit.impulse.y, 0.0f) << "the ground pushed the ball up";

  ASSERT_FALSE(groundLog.collisions.empty());
  const Collision& seen = groundLog.collisions.front();
  EXPECT_EQ(seen.gameObject.get(), &ball);
  EXPECT_EQ(seen.rigidbody.get(), ball.getComponent<Rigidbody>());
  // The same contact seen from the ground: this and thisCollider belong to the other side, and
  // both the normal and the relative velocity change sign.
  EXPECT_NEAR(seen.contacts.front().normal.y, -1.0f, 1e-3f);
  EXPECT_EQ(seen.contacts.front().thisCollider.get(), ground.getComponent<Collider>());
  EXPECT_GT(seen.relativeVelocity.y, 4.0f);

  s.steps(3);
  EXPECT_EQ(ballLog.count("collisionEnter ground"), 1);
  EXPECT_EQ(ballLog.count("collisionStay ground"), 3);
  ball.transform().setPosition({0, 5, 0});
  s.steps();
  EXPECT_EQ(ballLog.count("collisionExit ground"), 1);
  EXPECT_EQ(groundLog.count("collisionExit ball"), 1);
  // An exit has no points of contact left to report.
  EXPECT_TRUE(ballLog.collisions.back().contacts.empty());
}

TEST(Collisions, RestingBodyKeepsReportingStayWhileAsleep) {
  PhysicsScene s;
  s.ground();
  GameObject& crate = s.box("crate", {0, 0.5f, 0}, Vector3::one(), true);
  auto& log = crate.addComponent<ContactLog>();
  s.steps(200);
  // The physics engine stops simulating a body at rest. Stays must still arrive once per step, so
  // they cannot depend on fresh contacts for an awake body.
  EXPECT_TRUE(crate.getComponent<Rigidbody>()->isSleeping());
  log.clear();
  s.steps(5);
  EXPECT_EQ(log.count("collisionStay ground"), 5);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

TEST(Collisions, KinematicAndStaticBodiesDoNotCollideWithEachOther) {
  PhysicsScene s;
  GameObject& ground = s.ground();
  auto& groundLog = ground.addComponent<ContactLog>();
  // With radius 0.5 and its centre at 0.3, the ghost reaches 0.2 below the ground's surface, so
  // silence here is not for want of overlap.
  GameObject& ghost = s.sphere("ghost", {0, 0.3f, 0}, 0.5f, true, true);
  auto& ghostLog = ghost.addComponent<ContactLog>();
  s.steps(3);
  EXPECT_TRUE(groundLog.events.empty());
  EXPECT_TRUE(ghostLog.events.empty());
}

TEST(IgnoredPairs, NeverCollideNorReport) {
  PhysicsScene s;
  GameObject& ground = s.ground();
  auto& groundLog = ground.addComponent<ContactLog>();
  GameObject& ball = s.sphere("ball", {0, 2, 0});
  auto& ballLog = ball.addComponent<ContactLog>();
  GameObject& zone = s.trigger("zone", {0, -3, 0}, {4, 2, 4});
  auto& zoneLog = zone.addComponent<ContactLog>();
  s.physics().ignoreCollision(*ball.getComponent<Collider>(), *ground.getComponent<Collider>());
  s.physics().ignoreCollision(*zone.getComponent<Collider>(), *ball.getComponent<Collider>());
  // The pair was registered as ball and ground and is asked for the other way round: order must
  // not matter.
  EXPECT_TRUE(s.physics().isCollisionIgnored(*ground.getComponent<Collider>(),
                                             *ball.getComponent<Collider>()));
  s.steps(60);
  // 60 steps are 1.2 s, in which the ball falls about 7 units from y = 2. That takes it through
  // the ground at 0 and the zone between -2 and -4.
  EXPECT_LT(ball.transform().position().y, -5.0f) << "fell through the ground and the zone";
  EXPECT_TRUE(ballLog.events.empty());
  EXPECT_TRUE(groundLog.events.empty());
  EXPECT_TRUE(zoneLog.events.empty());
}

TEST(IgnoredPairs, IgnoringATouchingPairEndsItAndLettingItGoResumes) {
  PhysicsScene s;
  GameObject& ground = s.ground();
  GameObject& crate = s.box("crate", {0, 0.5f, 0}, Vector3::one(), true);
  auto& log = crate.addComponent<ContactLog>();
  s.steps(5);
  ASSERT_EQ(log.count("collisionEnter ground"), 1);
  Collider& a = *crate.getComponent<Collider>();
  Collider& b = *ground.getComponent<Collider>();
  s.physics().ignoreCollision(a, b);
  s.steps();
  // The pair was touching when it was ignored, so it still gets its exit, at the next step.
  EXPECT_EQ(log.count("collisionExit ground"), 1);
  s.steps(2);
  EXPECT_LT(crate.transform().position().y, 0.5f) << "sinking";
  s.physics().ignoreCollision(a, b, false);
  // The crate has sunk in the meantime. Putting it back on the surface gives a clean new contact
  // and so a second enter.
  crate.transform().setPosition({0, 0.5f, 0});
  s.steps();
  EXPECT_EQ(log.count("collisionEnter ground"), 2);
}

TEST(LayerMatrix, LayersSwitchedOffPassThroughEachOther) {
  PhysicsScene s;
  s.ground();
  GameObject& ball = s.sphere("ball", {0, 2, 0});
  ball.layer = 8;
  s.physics().setLayerCollision(8, 0, false);
  // Asked with the layers swapped: one setting covers both directions.
  EXPECT_FALSE(s.physics().layerCollision(0, 8));
  s.steps(60);
  EXPECT_LT(ball.transform().position().y, -2.0f);
  s.physics().setLayerCollision(8, 0, true);
  // The first ball is far below the ground by now, so a fresh one is needed to show that the
  // layers collide again.
  GameObject& ball2 = s.sphere("ball2", {3, 2, 0});
  ball2.layer = 8;
  s.steps(60);
  EXPECT_NEAR(ball2.transform().position().y, 0.5f, 0.05f);
}

TEST(LayerMatrix, MovingAnObjectToAnotherLayerTakesEffectAtTheNextStep) {
  PhysicsScene s;
  s.ground();
  s.physics().setLayerCollision(9, 0, false);
  GameObject& crate = s.box("crate", {0, 0.5f, 0}, Vector3::one(), true);
  s.steps(10);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  // The layer is a plain field with no call to announce the change, so the world has to notice it
  // at the next step. After 20 steps, 0.4 s, the crate has fallen roughly 0.8 from 0.5, to below
  // zero.
  crate.layer = 9;
  s.steps(20);
  EXPECT_LT(crate.transform().position().y, 0.0f);
}

TEST(Compound, ChildColliderContactsReachTheBodysObject) {
  PhysicsScene s;
  GameObject& ground = s.ground();
  auto& groundLog = ground.addComponent<ContactLog>();
  s.engine.beginBuild();
  GameObject& rider = s.engine.createObject("rider");
  rider.transform().setPosition({0, 3, 0});
  auto& rb = rider.addComponent<Rigidbody>();
  // The rider stands on a single small sphere and would topple if it could turn.
  rb.constraints = RigidbodyConstraints::FreezeRotation;
  GameObject& foot = s.engine.createObject("foot", &rider.transform());
  foot.transform().setLocalPosition({0, -1, 0});
  auto& footCollider = foot.addComponent<SphereCollider>();
  footCollider.radius = 0.25f;
  s.engine.endBuild();
  auto& riderLog = rider.addComponent<ContactLog>();
  auto& footLog = foot.addComponent<ContactLog>();
  EXPECT_EQ(footCollider.attachedRigidbody(), &rb);

  for (int i = 0; i < 100 && riderLog.collisions.empty(); ++i)
    s.steps();
  ASSERT_EQ(riderLog.count("collisionEnter ground"), 1);
  // Both objects hear of the contact: the rider, which owns the body, and the foot, which owns the
  // collider.
  EXPECT_EQ(footLog.count("collisionEnter ground"), 1);
  EXPECT_EQ(riderLog.collisions.front().contacts.front().thisCollider.get(), &footCollider);
  const Collision& seen = groundLog.collisions.front();
  EXPECT_EQ(seen.collider.get(), &footCollider);
  EXPECT_EQ(seen.rigidbody.get(), &rb);
  EXPECT_EQ(seen.gameObject.get(), &rider) << "the other side is the body's object";
  s.steps(100);
  EXPECT_NEAR(foot.transform().position().y, 0.25f, 0.03f) << "rests on its foot";
  EXPECT_NEAR(rider.transform().position().y, 1.25f, 0.05f);
}

// A body with two feet, one unit either side of its centre.
struct TwoFeet : PhysicsScene {
  // The qualified call is needed because this member hides the function of the same name.
  GameObject& ground = PhysicsScene::ground();
  GameObject* rider = nullptr;
  SphereCollider* left = nullptr;
  SphereCollider* right = nullptr;
  // The feet hang one unit below the rider with radius 0.25, so standing on either foot, or both,
  // puts the rider at y = 1.25. Frozen rotation keeps it upright on one foot alone, which the
  // tests below rely on.
  TwoFeet(int leftLayer = 0) {
    engine.beginBuild();
    rider = &engine.createObject("rider");
    rider->transform().setPosition({0, 2, 0});
    rider->addComponent<Rigidbody>().constraints = RigidbodyConstraints::FreezeRotation;
    for (int side : {-1, 1}) {
      GameObject& foot = engine.createObject(side < 0 ? "left" : "right", &rider->transform());
      foot.transform().setLocalPosition({static_cast<float>(side), -1, 0});
      foot.layer = side < 0 ? leftLayer : 0;
      auto& c = foot.addComponent<SphereCollider>();
      c.radius = 0.25f;
      (side < 0 ? left : right) = &c;
    }
    engine.endBuild();
  }
};

TEST(Compound, EachChildColliderKeepsItsOwnLayer) {
  TwoFeet s(9);
  // The ground is on layer 0, so the left foot on layer 9 can no longer touch it. The right foot
  // has to carry the body by itself.
  s.physics().setLayerCollision(9, 0, false);
  auto& log = s.rider->addComponent<ContactLog>();
  s.steps(100);
  EXPECT_NEAR(s.rider->transform().position().y, 1.25f, 0.05f) << "held up by the right foot";
  // Without this an empty log would pass the loop below unchecked.
  ASSERT_FALSE(log.collisions.empty());
  for (const Collision& c : log.collisions)
    EXPECT_EQ(c.contacts.front().thisCollider.get(), s.right);
  // Rays pick the foot by its own layer.
  auto leftHit = s.physics().raycast({-1, 5, 0}, Vector3::down(), 10.0f, LayerMask::bit(9));
  ASSERT_TRUE(leftHit);
  EXPECT_EQ(leftHit->collider.get(), s.left);
  // The ray meets the right foot and then the ground, both on layer 0, so a mask of layer 9 alone
  // finds nothing.
  auto over = s.physics().raycast({1, 5, 0}, Vector3::down(), 10.0f, LayerMask::bit(9));
  EXPECT_FALSE(over) << "the right foot is on layer 0";
}

TEST(Compound, IgnoringOneChildsPairLeavesTheOthers) {
  TwoFeet s;
  // Only the right foot's pair with the ground is ignored, not that of the body as a whole, so the
  // left foot still lands.
  s.physics().ignoreCollision(*s.right, *s.ground.getComponent<Collider>());
  auto& log = s.rider->addComponent<ContactLog>();
  s.steps(100);
  EXPECT_NEAR(s.rider->transform().position().y, 1.25f, 0.05f) << "held up by the left foot";
  ASSERT_FALSE(log.collisions.empty());
  for (const Collision& c : log.collisions)
    EXPECT_EQ(c.contacts.front().thisCollider.get(), s.left);
}

TEST(Compound, RemovingTheBodyLeavesItsCollidersStatic) {
  PhysicsScene s;
  GameObject& crate = s.box("crate", {0, 5, 0}, Vector3::one(), true);
  auto* rb = crate.getComponent<Rigidbody>();
  auto* c = crate.getComponent<BoxCollider>();
  EXPECT_EQ(c->attachedRigidbody(), rb);
  // Destroys the component and not its object: the collider must stay in the world, now without a
  // body.
  s.engine.destroy(*rb);
  s.steps(10);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  EXPECT_TRUE(c->inWorld());
  auto hit = s.physics().raycast({0, 10, 0}, Vector3::down());
  ASSERT_TRUE(hit);
  // The top of a unit box centred at y = 5; a crate that was still falling would be found lower
  // after ten steps.
  EXPECT_NEAR(hit->point.y, 5.5f, 1e-3f) << "it stayed where it was";
}

}  // namespace
}  // namespace drovan::test
