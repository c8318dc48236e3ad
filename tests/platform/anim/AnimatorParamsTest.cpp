/*
 * Checks the Animator's parameters: defaults, typed setters, damped floats, and what happens with
 * wrong names or kinds. The damping tests run Mathf::smoothDamp alongside the Animator and compare
 * the two. Mistakes are expected to leave values unchanged and to be logged, not to stop the
 * program. The last test applies the same idea to a whole controller, whose faults are gathered
 * while it is built and logged when an Animator starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestScene.h"

namespace drovan {
namespace {

using animtest::Scene;

std::shared_ptr<const AnimatorController> rider() {
  return AnimatorControllerBuilder("rider")
      .floatParam("speed")
      .floatParam("Turn")
      .intParam("set", 1)
      .boolParam("ground", true)
      .trigger("alert")
      .state("MOTION")
      .loop()
      .build();
}

TEST(AnimatorParams, DefaultsAndPlainSetters) {
  Scene s(rider());
  EXPECT_FLOAT_EQ(s.anim.getFloat("speed"), 0.0f);
  EXPECT_EQ(s.anim.getInteger("set"), 1);
  EXPECT_TRUE(s.anim.getBool("ground"));
  // A trigger that has not been set reads as false through getBool().
  EXPECT_FALSE(s.anim.getBool("alert"));
  s.anim.setFloat("Turn", -0.5f);
  s.anim.setInteger("set", 3);
  s.anim.setBool("ground", false);
  EXPECT_FLOAT_EQ(s.anim.getFloat("Turn"), -0.5f);
  EXPECT_EQ(s.anim.getInteger("set"), 3);
  EXPECT_FALSE(s.anim.getBool("ground"));
  EXPECT_TRUE(s.anim.hasParameter("Turn"));
  EXPECT_FALSE(s.anim.hasParameter("turn")) << "names are case sensitive";
  AnimatorParams view = s.anim.parameters();
  EXPECT_FLOAT_EQ(view.getFloat("Turn"), -0.5f);
  // The int parameter reads as a float through the view, so 3 comes back as 3.0.
  EXPECT_FLOAT_EQ(view.getFloat("set"), 3.0f);
}

TEST(AnimatorParams, DampedFloatConvergesWithoutOvershootAndMatchesSmoothDamp) {
  Scene s(rider());
  const float dt = 1.0f / 60.0f;
  float expected = 0.0f;
  float velocity = 0.0f;
  float previous = 0.0f;
  // 240 frames make 4 s, or 40 times the smoothing time of 0.1 s, so the value has all but arrived
  // at 2.
  for (int frame = 0; frame < 240; ++frame) {
    s.anim.setFloat("speed", 2.0f, 0.1f, dt);
    // smoothDamp updates velocity through its reference, so expected and velocity must carry over
    // from frame to frame, just as the Animator keeps its own pair.
    expected = Mathf::smoothDamp(expected, 2.0f, velocity, 0.1f, dt);
    float now = s.anim.getFloat("speed");
    ASSERT_FLOAT_EQ(now, expected) << "frame " << frame;
    ASSERT_GE(now, previous) << "moves one way toward the target";
    ASSERT_LE(now, 2.0f);
    previous = now;
    if (frame == 1) {
      EXPECT_LT(now, 1.0f) << "not there at once";
    }
  }
  EXPECT_NEAR(s.anim.getFloat("speed"), 2.0f, 1e-3f);

  // The velocity is kept per parameter: easing one does not disturb another.
  s.anim.setFloat("Turn", 1.0f, 0.2f, dt);
  float turn1 = s.anim.getFloat("Turn");
  // Placed between two steps of Turn: if they shared one velocity, the second Turn step would no
  // longer match the reference.
  s.anim.setFloat("speed", 0.0f, 0.4f, dt);
  s.anim.setFloat("Turn", 1.0f, 0.2f, dt);
  float v = 0.0f;
  // This call leaves its velocity in v, which the second reference step below needs, so the two
  // must run in this order.
  float ref = Mathf::smoothDamp(0.0f, 1.0f, v, 0.2f, dt);
  EXPECT_FLOAT_EQ(turn1, ref);
  EXPECT_FLOAT_EQ(s.anim.getFloat("Turn"), Mathf::smoothDamp(ref, 1.0f, v, 0.2f, dt));
}

TEST(AnimatorParams, DampWithZeroFrameTimeHoldsTheValue) {
  Scene s(rider());
  s.anim.setFloat("speed", 1.0f);
  // With no time passed the value may not move, even though the target is 2.
  s.anim.setFloat("speed", 2.0f, 0.2f, 0.0f);
  EXPECT_FLOAT_EQ(s.anim.getFloat("speed"), 1.0f);
}

TEST(AnimatorParams, UnknownNamesAndWrongKindsWarnOnceAndChangeNothing) {
  Scene s(rider());
  // Three rounds of the same mistakes must leave one log line for each, so a bad call made every
  // frame does not flood the log.
  for (int i = 0; i < 3; ++i) {
    s.anim.setFloat("gallop", 1.0f);
    s.anim.setBool("speed", true);
  }
  EXPECT_FLOAT_EQ(s.anim.getFloat("gallop"), 0.0f);
  EXPECT_FLOAT_EQ(s.anim.getFloat("speed"), 0.0f);
  EXPECT_EQ(s.engine.log().count("Animator on 'actor': parameter 'gallop' does not exist"), 1);
  EXPECT_EQ(
      s.engine.log().count("Animator on 'actor': setBool on parameter 'speed' of another type"), 1);
  s.anim.setTrigger("ground");  // a bool is not a trigger
  EXPECT_TRUE(s.anim.getBool("ground"));
  s.anim.setBool("alert", true);  // a trigger may be read and written as a bool
  EXPECT_TRUE(s.anim.getBool("alert"));
}

TEST(AnimatorParams, ControllerProblemsAreReportedOnceWhenTheAnimatorStarts) {
  // Each fault here is matched by a check below. For example, x is a float, so ifTrue() does not
  // fit it, and the move from A to A has no condition. build() still returns a controller that can
  // be played.
  auto c = AnimatorControllerBuilder("broken")
               .floatParam("x")
               .floatParam("x")
               .state("A")
               .length(0.0f)
               .state("A")
               .transition("A", "MISSING")
               .ifTrue("x")
               .anyState("A")
               .ifTrue("nothing")
               .transition("A", "A")
               .tag("orphan")  // no state open
               .build();
  const auto& p = c->problems();
  // Looks for part of a line, so the checks do not depend on the full wording of a problem.
  auto has = [&](const std::string& part) {
    for (auto& line : p)
      if (line.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("parameter 'x' is declared twice"));
  EXPECT_TRUE(has("state 'A' is declared twice"));
  EXPECT_TRUE(has("state 'A' has no length"));
  EXPECT_TRUE(has("no state 'MISSING'"));
  EXPECT_TRUE(has("reads unknown parameter 'nothing'"));
  EXPECT_TRUE(has("tests parameter 'x' in a way its type does not allow"));
  EXPECT_TRUE(has("neither conditions nor an exit time"));
  EXPECT_TRUE(has("tag() needs an open state"));
  // Two animators share the controller, each in an engine with its own log, so the one for s must
  // hold the problem exactly once.
  Scene s(c);
  Scene t(c);
  EXPECT_EQ(s.engine.log().count("Animator on 'actor': controller 'broken': parameter 'x' is "
                                 "declared twice"),
            1);
  s.run(3);
  EXPECT_EQ(s.anim.getCurrentAnimatorStateInfo().length, 1.0f) << "a bad length counts as 1 s";
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("A"))
      << "broken transitions are left out";
}

}  // namespace
}  // namespace drovan
