/*
 * Advances small physics scenes in fixed steps and compares the resulting poses and velocities
 * with values worked out by hand. A test builds its own PhysicsScene, adds bodies, changes their
 * Rigidbody and then lets time pass, mostly through steps(n) at 0.02 s a step, so 50 steps make
 * one second. Results are read from two sides that have to agree: the Transform that game code
 * sees and the Rigidbody that carries the velocity. Dynamic bodies come first, then kinematic
 * ones, then bodies that are out of the world, not colliding or asleep.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace drovan::test {
namespace {

TEST(Rigidbody, FallsUnderGravityAndRestsOnTheGround) {
  PhysicsScene s;
  s.ground();
  GameObject& ball = s.sphere("ball", {0, 10, 0});
  s.steps(25);  // half a second of free fall
  float fallen = 10.0f - ball.transform().position().y;
  // A step changes the velocity before it moves the body, so 25 steps fall 9.81 x 0.02 x 0.02 x
  // 325 = 1.275, while the formula gives 1.226. The tolerance of 0.05 just covers that difference
  // of 0.049.
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.05f);
  EXPECT_NEAR(ball.getComponent<Rigidbody>()->velocity().y, -9.81f * 0.5f, 0.01f);
  s.steps(200);
  // The ground's top is at y = 0, so a resting ball has its centre one radius, 0.5, above it.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(ball.getComponent<Rigidbody>()->position(), ball.transform().position());
}

TEST(Rigidbody, GravityCanBeSwitchedOffAndChanged) {
  PhysicsScene s;
  GameObject& a = s.sphere("a", {0, 10, 0});
  GameObject& b = s.sphere("b", {5, 10, 0});
  a.getComponent<Rigidbody>()->useGravity = false;
  s.physics().setGravity({0, -2, 0});
  EXPECT_EQ(s.physics().gravity(), Vector3(0, -2, 0));
  // One second of gravity at 2 gives b a downward speed of 2, while a has to keep its height
  // exactly.
  s.steps(50);
  EXPECT_FLOAT_EQ(a.transform().position().y, 10.0f);
  EXPECT_NEAR(b.getComponent<Rigidbody>()->velocity().y, -2.0f, 1e-3f);
}

TEST(Rigidbody, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected;  // x velocity after one step of a 2 kg body pushed with 10
  };
  // With mass 2, step 0.02 and a push of 10, the modes give 0.1, 0.2, 5 and 10: Force uses both
  // mass and step, Acceleration the step, Impulse the mass, VelocityChange neither.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    // A new scene for each mode, so that the velocity starts from zero and no earlier push is left
    // in it.
    PhysicsScene s;
    GameObject& o = s.box("crate", {0, 5, 0}, Vector3::one(), true);
    auto& rb = *o.getComponent<Rigidbody>();
    rb.mass = 2.0f;
    rb.useGravity = false;
    s.steps();
    rb.addForce({10, 0, 0}, c.mode);
    s.steps();
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    s.steps();
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << "a force lasts one step";
  }
}

TEST(Rigidbody, TorqueAndAngularVelocityTurnTheBody) {
  PhysicsScene s;
  GameObject& o = s.box("crate", {0, 5, 0}, Vector3::one(), true);
  auto& rb = *o.getComponent<Rigidbody>();
  rb.useGravity = false;
  // Any angular drag would eat into the 1.5 rad/s and leave the turn below short of its angle.
  rb.angularDrag = 0.0f;
  s.steps();
  rb.addTorque({0, 1.5f, 0}, ForceMode::VelocityChange);
  // Read before any step: a VelocityChange torque shows in the angular velocity at once.
  EXPECT_NEAR(rb.angularVelocity().y, 1.5f, 1e-5f);
  s.steps(50);
  float degrees = Quaternion::angle(Quaternion::identity(), o.transform().rotation());
  // 1.5 rad/s for 50 steps of 0.02 s is 1.5 rad, about 86 degrees.
  EXPECT_NEAR(degrees, 1.5f * Mathf::Rad2Deg, 1.0f);
  rb.maxAngularVelocity = 1.0f;
  rb.setAngularVelocity({0, 20, 0});
  // The limit is checked after a step, with 20 rad/s asked for and 1 allowed.
  s.steps();
  EXPECT_NEAR(rb.angularVelocity().magnitude(), 1.0f, 1e-4f);
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
  PhysicsScene s;
  GameObject& o = s.box("crate", {0, 5, 0}, Vector3::one(), true);
  auto& rb = *o.getComponent<Rigidbody>();
  rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  s.steps();
  // Gravity is still on, so the frozen y axis must hold against it as well as against the upward
  // 3. The free x axis moves 1 x 10 x 0.02 = 0.2.
  rb.setVelocity({1, 3, 0});
  rb.addTorque({5, 5, 5}, ForceMode::Impulse);
  s.steps(10);
  EXPECT_FLOAT_EQ(o.transform().position().y, 5.0f);
  EXPECT_NEAR(o.transform().position().x, 0.2f, 1e-3f);
  EXPECT_EQ(o.transform().rotation(), Quaternion::identity());
}

TEST(Rigidbody, DragSlowsByOneOverOnePlusDragTimesStep) {
  PhysicsScene s;
  GameObject& o = s.box("crate", {0, 5, 0}, Vector3::one(), true);
  auto& rb = *o.getComponent<Rigidbody>();
  rb.useGravity = false;
  rb.drag = 2.0f;
  s.steps();
  rb.setVelocity({10, 0, 0});
  s.steps(10);
  // Each step divides the velocity by 1.04, so ten steps leave 10 / 1.04^10 = 6.756. Smooth
  // exponential decay would give 6.703, which is outside the tolerance, so the test pins this
  // exact formula.
  EXPECT_NEAR(rb.velocity().x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * 0.02f), 10.0f), 0.02f);
}

TEST(Rigidbody, MovingTheTransformTeleportsAndKeepsVelocity) {
  PhysicsScene s;
  GameObject& o = s.box("crate", {0, 50, 0}, Vector3::one(), true);
  auto& rb = *o.getComponent<Rigidbody>();
  s.steps(10);
  float vy = rb.velocity().y;
  o.transform().setPosition({20, 50, 0});
  s.steps();
  EXPECT_NEAR(o.transform().position().x, 20.0f, 1e-4f);
  // The fall goes on from the new place. After ten steps vy is about -1.962; gravity takes it to
  // -2.158 first, and that new velocity moves the body 0.043 down in the step.
  EXPECT_NEAR(o.transform().position().y, 50.0f + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);
  EXPECT_LT(rb.velocity().y, vy);
}

TEST(Rigidbody, WritesItsWorldPoseBackUnderAMovedParent) {
  PhysicsScene s;
  s.ground();
  GameObject& holder = s.engine.createObject("holder");
  holder.transform().setPosition({10, 3, 0});
  holder.transform().setEulerAngles({0, 90, 0});
  holder.transform().setLocalScale({2, 2, 2});
  s.engine.beginBuild();
  GameObject& ball = s.engine.createObject("ball", &holder.transform());
  // The holder's scale makes the offset 2 long and its quarter turn swings it from +z to +x, hence
  // 10 + 2 = 12.
  ball.transform().setLocalPosition({0, 0, 1});        // world (12, 3, 0)
  ball.addComponent<SphereCollider>().radius = 0.25f;  // 0.5 in the world
  ball.addComponent<Rigidbody>();
  s.engine.endBuild();
  EXPECT_NEAR(ball.transform().position().x, 12.0f, 1e-4f);
  s.steps(150);
  EXPECT_NEAR(ball.transform().position().x, 12.0f, 1e-3f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f) << "rests with its scaled radius";
  // The simulation works in world space, so the pose has to be converted back through the parent:
  // (0.5 - 3) / 2 = -1.25 in the holder's units.
  EXPECT_NEAR(ball.transform().localPosition().y, (0.5f - 3.0f) / 2.0f, 0.02f);
}

TEST(Kinematic, MovesByItsVelocityAndIgnoresGravityAndForces) {
  PhysicsScene s;
  GameObject& o = s.sphere("mover", {0, 2, 0}, 0.5f, true, true);
  auto& rb = *o.getComponent<Rigidbody>();
  rb.setVelocity({2, 0, 0});
  rb.setAngularVelocity({0, Mathf::PI, 0});  // half a turn per second
  // On a dynamic body this would show as upward speed. Here neither the height nor the stored
  // velocity may change.
  rb.addForce({0, 100, 0}, ForceMode::Impulse);
  s.steps(50);
  EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(o.transform().position().y, 2.0f);
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), o.transform().rotation()), 180.0f, 0.5f);
  EXPECT_EQ(rb.velocity(), Vector3(2, 0, 0));
}

TEST(Kinematic, GameCodeMovingTheTransformWinsOverVelocityForThatFrame) {
  PhysicsScene s;
  GameObject& o = s.sphere("mover", {0, 2, 0}, 0.5f, true, true);
  auto& rb = *o.getComponent<Rigidbody>();
  rb.setVelocity({1, 0, 0});
  s.steps();
  EXPECT_NEAR(o.transform().position().x, 0.02f, 1e-5f);
  // Root motion style: the transform and the velocity set together each frame.
  for (int i = 0; i < 3; ++i) {
    // Were the velocity applied on top, each frame would add 5 x 0.04 = 0.2 to the 0.1 set here
    // and z would end at 0.9 instead of 0.3. x stays at 0.02 because the new velocity has no x
    // part.
    o.transform().setPosition(o.transform().position() + Vector3(0, 0, 0.1f));
    rb.setVelocity({0, 0, 5});
    s.engine.step(0.04f);  // two fixed steps in the frame
  }
  EXPECT_NEAR(o.transform().position().z, 0.3f, 1e-4f) << "moved once per frame, by the code";
  EXPECT_NEAR(o.transform().position().x, 0.02f, 1e-5f);
}

TEST(Kinematic, PushesDynamicBodiesAndMovePositionReachesItsTarget) {
  PhysicsScene s;
  s.ground();
  GameObject& crate = s.box("crate", {2, 0.5f, 0}, Vector3::one(), true);
  // Its underside hangs 0.1 above the ground, so the paddle meets the crate and not the floor.
  GameObject& paddle = s.box("paddle", {0, 0.6f, 0}, {1, 1, 2}, true);
  auto& prb = *paddle.getComponent<Rigidbody>();
  prb.isKinematic = true;
  prb.useGravity = false;
  s.steps(5);
  for (int i = 0; i < 40; ++i) {
    // The next target is measured from where the paddle really is, so a step that fell short of
    // its target would leave the sum of 40 x 0.05 = 2 short too.
    prb.movePosition(paddle.transform().position() + Vector3(0.05f, 0, 0));
    s.steps();
  }
  EXPECT_NEAR(paddle.transform().position().x, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(paddle.transform().position().y, 0.6f);
  // With half a unit of each box between the centres, the crate belongs near x = 3; 2.9 leaves
  // room for a slight overlap.
  EXPECT_GT(crate.transform().position().x, 2.9f) << "pushed ahead of the paddle";
}

TEST(Kinematic, BecomingKinematicStopsTheBodyAndBackOnItFallsAgain) {
  PhysicsScene s;
  GameObject& o = s.sphere("bird", {0, 10, 0});
  auto& rb = *o.getComponent<Rigidbody>();
  s.steps(10);
  rb.isKinematic = true;
  s.steps();
  float held = o.transform().position().y;
  s.steps(10);
  EXPECT_FLOAT_EQ(o.transform().position().y, held);
  EXPECT_EQ(rb.velocity(), Vector3::zero());
  rb.isKinematic = false;
  s.steps(10);
  // Ten steps from rest fall about 0.216, well past the 0.1 asked for.
  EXPECT_LT(o.transform().position().y, held - 0.1f);
}

TEST(Simulation, BodyOutOfTheWorldLeavesItsTransformToGameCode) {
  PhysicsScene s;
  s.ground();
  GameObject& bottle = s.sphere("bottle", {0, 0.5f, 0}, 0.5f);
  auto& log = bottle.addComponent<ContactLog>();
  auto& rb = *bottle.getComponent<Rigidbody>();
  s.steps(3);
  ASSERT_EQ(log.count("collisionEnter ground"), 1);
  rb.simulated = false;
  s.steps();
  // Leaving the world has to end the contact with an exit event, so that listeners are not left
  // believing it still touches.
  EXPECT_EQ(log.count("collisionExit ground"), 1);
  EXPECT_FALSE(rb.inWorld() && s.physics().raycast({0, 3, 0}, Vector3::down())->collider.get() ==
                                   bottle.getComponent<Collider>());
  bottle.transform().setPosition({0, 4, 0});
  s.steps(10);
  EXPECT_FLOAT_EQ(bottle.transform().position().y, 4.0f);
  rb.simulated = true;
  rb.setVelocity({0, 8, 0});
  s.steps();
  // One step at 8, less a little gravity, lifts it about 0.156 from y = 4.
  EXPECT_GT(bottle.transform().position().y, 4.1f) << "back in, with the velocity it was given";
}

TEST(Simulation, RemovingABodyOutOfTheWorldFreesItsColliders) {
  PhysicsScene s;
  GameObject& crate = s.box("crate", {0, 1, 0}, Vector3::one(), true);
  auto* rb = crate.getComponent<Rigidbody>();
  rb->simulated = false;
  s.steps();
  EXPECT_FALSE(crate.getComponent<Collider>()->inWorld());
  s.engine.destroy(*rb);
  s.steps(2);
  // The collider outlives its body. Once the body is destroyed it must rejoin the world by itself,
  // since nothing else here puts it back.
  EXPECT_TRUE(crate.getComponent<Collider>()->inWorld()) << "static now";
  EXPECT_EQ(crate.getComponent<Collider>()->attachedRigidbody(), nullptr);
  // There is no ground in this scene, so the crate is all the ray can hit.
  EXPECT_TRUE(s.physics().raycast({0, 5, 0}, Vector3::down()));
}

TEST(Simulation, DetectCollisionsOffStillMovesButTouchesNothing) {
  PhysicsScene s;
  s.ground();
  GameObject& ball = s.sphere("ball", {0, 1, 0});
  ball.getComponent<Rigidbody>()->detectCollisions = false;
  auto& log = ball.addComponent<ContactLog>();
  s.steps(60);
  // 60 steps are 1.2 s, a fall of about 7 units, so the ball is far through the ground by then.
  EXPECT_LT(ball.transform().position().y, -1.0f);
  EXPECT_TRUE(log.events.empty());
}

TEST(Sleep, SleepingBodyWakesWhenPushed) {
  PhysicsScene s;
  s.ground();
  GameObject& o = s.box("crate", {0, 0.5f, 0}, Vector3::one(), true);
  auto& rb = *o.getComponent<Rigidbody>();
  s.steps(200);
  ASSERT_TRUE(rb.isSleeping());
  rb.addForce({0, 5, 0}, ForceMode::VelocityChange);
  // The push itself must wake the body, before the next step, or the step would pass it over.
  EXPECT_FALSE(rb.isSleeping());
  s.steps();
  // From 0.5 the body rises (5 - 0.196) x 0.02, about 0.096, in one step.
  EXPECT_GT(o.transform().position().y, 0.55f);
  rb.sleep();
  EXPECT_TRUE(rb.isSleeping());
  rb.wakeUp();
  EXPECT_FALSE(rb.isSleeping());
}

}  // namespace
}  // namespace drovan::test
