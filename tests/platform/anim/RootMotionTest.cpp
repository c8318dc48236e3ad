/*
 * Checks the movement and turning that animator states produce, and who gets to apply them. The
 * scenes use one horse controller whose states move at set rates, and the tests compare the
 * transform or the animator's per-step delta with rate times time. The delta is computed on each
 * step; it reaches the transform only if applyRootMotion is on and no enabled component takes it
 * through OnAnimatorMove.
 */
#include <gtest/gtest.h>

#include "AnimTestScene.h"

namespace drovan {
namespace {

using animtest::MoveTaker;
using animtest::Scene;

std::shared_ptr<const AnimatorController> horse() {
  return AnimatorControllerBuilder("horse")
      .floatParam("speed", 1.0f)
      .floatParam("Turn")
      .floatParam("mult", 1.0f)
      .state("MOTION")
      .length(1.0f)
      .loop()
      .speedParameter("mult")
      .forward(ParamExpr::param("speed", 4.0f))
      .turnRate(ParamExpr::param("Turn", 90.0f))
      .state("JUMP")
      .length(0.5f)
      .forward(6.0f)
      .vertical(2.0f)
      .state("SHIFT")
      .length(1.0f)
      .loop()
      .sideways(-3.0f)
      .state("STAND")
      .loop()
      .build();
}

TEST(RootMotion, AppliedToTheTransformWhenNobodyTakesIt) {
  Scene s(horse());
  s.run(60);
  EXPECT_NEAR(s.object.transform().position().z, 4.0f, 1e-3f) << "4 units a second at speed 1";
  EXPECT_NEAR(s.anim.deltaPosition().z, 4.0f / 60.0f, 1e-5f);
  EXPECT_NEAR(s.anim.velocity().z, 4.0f, 1e-3f);
  // Half a second at 2 * 4 units a second adds 4 to the 4 already covered.
  s.anim.setFloat("speed", 2.0f);
  s.run(30);
  EXPECT_NEAR(s.object.transform().position().z, 8.0f, 1e-3f) << "a linear form of a parameter";
}

TEST(RootMotion, ScalesWithPlaybackSpeedStateSpeedParameterAndNotWithFrozenTime) {
  struct Case {
    float playback;
    float mult;
    float expected;
  };
  // Playback speed and the state's multiplier both scale the distance of one second: 2.2 * 4 = 8.8
  // and 1.5 * 4 = 6.
  for (Case k : {Case{1.0f, 1.0f, 4.0f}, Case{2.2f, 1.0f, 8.8f}, Case{0.5f, 1.0f, 2.0f},
                 Case{1.0f, 1.5f, 6.0f}, Case{0.0f, 1.0f, 0.0f}}) {
    Scene s(horse());
    s.anim.speed = k.playback;
    s.anim.setFloat("mult", k.mult);
    s.run(60);
    EXPECT_NEAR(s.object.transform().position().z, k.expected, 1e-3f)
        << "playback " << k.playback << " multiplier " << k.mult;
  }
  Scene paused(horse());
  paused.engine.time().timeScale = 0.0f;
  paused.run(60);
  EXPECT_FLOAT_EQ(paused.object.transform().position().z, 0.0f);
}

TEST(RootMotion, FollowsTheObjectsHeadingAndTurns) {
  Scene s(horse());
  // Motion is taken relative to the object's heading, so forward motion of 4 * 0.25 = 1 shows up
  // on x instead of z.
  s.object.transform().setRotation(Quaternion::euler(0.0f, 90.0f, 0.0f));  // facing +x
  s.engine.step(0.25f);
  EXPECT_NEAR(s.object.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(s.object.transform().position().z, 0.0f, 1e-4f);

  s.anim.setFloat("speed", 0.0f);
  s.anim.setFloat("Turn", 1.0f);
  // 90 degrees a second for 0.25 seconds is 22.5, added to the heading of 90 to give 112.5.
  s.engine.step(0.25f);
  EXPECT_NEAR(s.anim.angularVelocity(), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::angle(s.anim.deltaRotation(), Quaternion::identity()), 22.5f, 1e-2f);
  EXPECT_NEAR(s.object.transform().eulerAngles().y, 112.5f, 1e-2f);
}

TEST(RootMotion, RoutedToOnAnimatorMoveInsteadOfBeingApplied) {
  Scene s(horse());
  auto& taker = s.object.addComponent<MoveTaker>();
  taker.anim = &s.anim;
  s.run(30);
  EXPECT_EQ(s.object.transform().position(), Vector3::zero()) << "the taker decides";
  ASSERT_EQ(taker.deltas.size(), 30u);
  EXPECT_NEAR(taker.deltas.back().z, 4.0f / 60.0f, 1e-5f);
  // The taker never moves the object, so its position is still zero and rootPosition equals a
  // single step's delta.
  EXPECT_NEAR(s.anim.rootPosition().z, 4.0f / 60.0f, 1e-5f)
      << "rootPosition = position + deltaPosition";

  taker.setEnabled(false);  // nobody takes it now: applied
  // The 30 steps the taker received are not made up later; only these 30 count, and half a second
  // at 4 gives 2.
  s.run(30);
  EXPECT_NEAR(s.object.transform().position().z, 2.0f, 1e-3f);
  s.anim.applyRootMotion = false;
  s.run(30);
  EXPECT_NEAR(s.object.transform().position().z, 2.0f, 1e-3f);
  EXPECT_NEAR(s.anim.deltaPosition().z, 4.0f / 60.0f, 1e-5f) << "still computed";
}

TEST(RootMotion, OnAnimatorMoveIsCalledEvenOnAnEmptyStep) {
  Scene s(horse());
  auto& taker = s.object.addComponent<MoveTaker>();
  taker.anim = &s.anim;
  // With time frozen the callback must still come on each step, carrying a zero delta.
  s.engine.time().timeScale = 0.0f;
  s.run(3);
  ASSERT_EQ(taker.deltas.size(), 3u);
  EXPECT_EQ(taker.deltas[0], Vector3::zero());
  EXPECT_EQ(s.anim.velocity(), Vector3::zero());
}

TEST(RootMotion, NonLoopingStateStopsMovingAtItsEnd) {
  Scene s(horse());
  s.anim.play("JUMP", 0, 0.0f);
  // Motion counts only for the state's own 0.5 seconds: 6 * 0.5 = 3 forward and 2 * 0.5 = 1 up.
  s.run(60);  // one second of a half-second state
  EXPECT_NEAR(s.object.transform().position().z, 3.0f, 1e-3f);
  EXPECT_NEAR(s.object.transform().position().y, 1.0f, 1e-3f);
  EXPECT_EQ(s.anim.deltaPosition(), Vector3::zero());
}

TEST(RootMotion, BlendsAcrossACrossFade) {
  Scene s(horse());
  s.anim.crossFadeInFixedTime("SHIFT", 1.0f);
  s.engine.step(0.25f);  // weight of SHIFT at the end of the step: 0.25
  // Each state's motion is scaled by its weight: forward 0.75 * 4 * 0.25 = 0.75, and sideways 0.25
  // * -3 * 0.25 = -0.1875.
  Vector3 d = s.anim.deltaPosition();
  EXPECT_NEAR(d.z, 0.75f * 4.0f * 0.25f, 1e-4f);
  EXPECT_NEAR(d.x, 0.25f * -3.0f * 0.25f, 1e-4f);
  // The cross-fade is over by now, so a step carries SHIFT's motion alone: -3 * 0.25 = -0.75.
  s.run(4, 0.25f);
  EXPECT_NEAR(s.anim.deltaPosition().z, 0.0f, 1e-5f);
  EXPECT_NEAR(s.anim.deltaPosition().x, -0.75f, 1e-4f);
}

TEST(RootMotion, StandingStateLeavesTheTransformAlone) {
  Scene s(horse());
  s.object.transform().setPosition({1, 2, 3});
  // STAND has no motion, so the position set by hand must survive exactly, without drift.
  s.anim.play("STAND");
  s.run(10);
  EXPECT_EQ(s.object.transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(s.anim.rootPosition(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace drovan
