/*
 * Drives animators on small controllers built in code and checks which state plays, how far its
 * clock has got and whether a fade is under way. A test attaches an animator through Scene or a
 * bare Engine, calls play, a cross-fade or a parameter setter, and steps time by hand. A parameter
 * acts on the state at the next step, while play and the cross-fades show as soon as they return.
 * The expected times follow from step sizes and state lengths, so changing either means working
 * them out again.
 */
#include <gtest/gtest.h>

#include "AnimTestScene.h"

namespace drovan {
namespace {

using animtest::Scene;

// CLEAR is declared first and is therefore the state an animator starts in. Its only way out needs
// the go trigger, which the tests on this controller leave unset. PROMPT and MOTION have no
// transition out; PROMPT END returns to CLEAR by itself once its 0.5 s are over.
std::shared_ptr<const AnimatorController> banner() {
  return AnimatorControllerBuilder("banner")
      .trigger("go")
      .boolParam("v")
      .intParam("set")
      .floatParam("speed")
      .state("CLEAR")
      .length(1.0f)
      .loop()
      .tag("idle")
      .state("PROMPT")
      .length(2.0f)
      .tag("shown")
      .state("PROMPT END")
      .length(0.5f)
      .state("MOTION")
      .length(1.0f)
      .loop()
      .transition("CLEAR", "PROMPT")
      .ifTrue("go")
      .duration(0.5f)
      .transition("PROMPT END", "CLEAR")
      .exitTime(1.0f)
      .fixedDuration(0.0f)
      .build();
}

TEST(AnimatorState, StartsInTheDefaultStateWithNameTagAndTime) {
  Scene s(banner());
  EXPECT_TRUE(s.anim.controller()->problems().empty());
  s.engine.step(0.25f);
  AnimatorStateInfo info = s.anim.getCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.isName("CLEAR"));
  EXPECT_FALSE(info.isName("PROMPT"));
  EXPECT_TRUE(info.isTag("idle"));
  EXPECT_FALSE(info.isTag(""));
  EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_EQ(info.fullPathHash, animatorHash("Base Layer.CLEAR"));
  EXPECT_EQ(s.anim.currentStateName(), "CLEAR");
}

// Normalized time is the time played divided by the state's length, with completed passes in the
// whole part. It is not held at 1 for a state that does not loop: PROMPT after 2.5 s of its 2 s
// reads 1.25.
TEST(AnimatorState, NormalizedTimeKeepsCountingPastOneOnEveryState) {
  Scene s(banner());
  s.run(13, 0.25f);  // 3.25 s of a 1 s loop
  EXPECT_NEAR(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 3.25f, 1e-4f);
  // A death pose that does not loop still counts its passes ("has run four times its length").
  s.anim.play("PROMPT END", 0, 0.0f);
  s.run(2, 0.25f);  // reaches its end, where its exit-time transition leaves
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("CLEAR"))
      << "PROMPT END leaves at its end";
  s.anim.play("PROMPT", 0, 0.0f);
  s.run(10, 0.25f);  // 2.5 s of a 2 s state without a way out
  EXPECT_NEAR(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 1.25f, 1e-4f);
}

// The third argument of play is a normalized time. Without it a state that is already current
// carries on and another one begins at 0, so only an explicit time rewinds a running state.
TEST(AnimatorState, PlayFromATimeAndPlayWithoutOneKeepsARunningState) {
  Scene s(banner());
  s.anim.play("PROMPT", 0, 0.4f);
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("PROMPT")) << "takes effect at once";
  EXPECT_NEAR(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-6f);
  s.engine.step(0.5f / 3.0f);
  float t = s.anim.getCurrentAnimatorStateInfo().normalizedTime;
  EXPECT_NEAR(t, 0.4f + (0.5f / 3.0f) / 2.0f, 1e-4f);
  s.anim.play("PROMPT");  // already playing: keeps going (called every frame by aiming code)
  EXPECT_FLOAT_EQ(s.anim.getCurrentAnimatorStateInfo().normalizedTime, t);
  s.anim.play("PROMPT", 0, 0.0f);  // an explicit time restarts it
  EXPECT_FLOAT_EQ(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  s.anim.play("MOTION");  // another state starts from its beginning
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("MOTION"));
  EXPECT_FLOAT_EQ(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

TEST(AnimatorState, UnknownStateIsRefusedWithOneWarning) {
  Scene s(banner());
  s.anim.play("NOPE");
  s.anim.play("NOPE");
  s.anim.crossFade("NOPE", 0.2f);
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("CLEAR"));
  EXPECT_EQ(s.engine.log().count("Animator on 'actor': play of unknown state 'NOPE'"), 1);
}

// crossFade takes its duration as a fraction of the current state's length, unlike
// crossFadeInFixedTime, which takes seconds. Until the fade ends, the source stays the current
// state and the destination is reported as the next one.
TEST(AnimatorState, CrossFadeRaisesTheTransitionFlagUntilItEnds) {
  Scene s(banner());
  s.engine.step(0.1f);
  s.anim.crossFade("MOTION", 0.5f);  // half of CLEAR's 1 s length
  EXPECT_TRUE(s.anim.isInTransition());
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("CLEAR"));
  EXPECT_TRUE(s.anim.getNextAnimatorStateInfo().isName("MOTION"));
  s.engine.step(0.25f);
  EXPECT_TRUE(s.anim.isInTransition());
  EXPECT_NEAR(s.anim.transitionProgress(), 0.5f, 1e-5f);
  EXPECT_NEAR(s.anim.getNextAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f)
      << "the destination plays during the fade";
  s.engine.step(0.25f);
  EXPECT_FALSE(s.anim.isInTransition());
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("MOTION"));
  EXPECT_FALSE(s.anim.getNextAnimatorStateInfo().valid());
  // MOTION played through the whole 0.5 s fade and keeps that time when it becomes current;
  // starting over at this point would make the pose jump.
  EXPECT_NEAR(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
}

TEST(AnimatorState, CrossFadeInFixedTimeAndRepeatedCallsDoNotRestart) {
  Scene s(banner());
  s.anim.crossFadeInFixedTime("PROMPT", 0.3f, 0, 0.5f);  // offset 0.5 s of a 2 s state
  EXPECT_NEAR(s.anim.getNextAnimatorStateInfo().normalizedTime, 0.25f, 1e-6f);
  s.engine.step(0.1f);
  s.anim.crossFadeInFixedTime("PROMPT", 0.3f);  // same destination: ignored
  // Progress counts on from the first call, 0.1 s of 0.3 s. Had the second call begun a new fade
  // it would be 0 here, and code calling this every frame would never arrive.
  EXPECT_NEAR(s.anim.transitionProgress(), 1.0f / 3.0f, 1e-4f);
  s.engine.step(0.2f);
  EXPECT_FALSE(s.anim.isInTransition());
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("PROMPT"));
  s.anim.crossFade("MOTION", 0.0f);  // no duration: at once
  EXPECT_FALSE(s.anim.isInTransition());
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("MOTION"));
}

// The cases play, out of the same fade, a state that has no part in it, its destination and its
// source. The played state must be current without a further step.
TEST(AnimatorState, PlayDuringACrossFadeCancelsIt) {
  struct Case {
    const char* state;
    float time;
    float expected;
  };
  // After 0.1 s of a fade from CLEAR (at 0.1 then 0.2) into MOTION (at 0.1).
  for (Case k : {Case{"PROMPT", 0.0f, 0.0f}, Case{"MOTION", Animator::kContinue, 0.1f},
                 Case{"CLEAR", Animator::kContinue, 0.2f}}) {
    Scene s(banner());
    s.engine.step(0.1f);
    s.anim.crossFade("MOTION", 0.5f);
    s.engine.step(0.1f);
    // kContinue keeps the clock a state already has on either side of the fade: MOTION has run 0.1
    // s since the fade began, CLEAR 0.1 s before it and 0.1 s during it. Both last 1 s, which
    // gives 0.1 and 0.2.
    s.anim.play(k.state, 0, k.time);
    EXPECT_FALSE(s.anim.isInTransition()) << k.state;
    EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName(k.state));
    EXPECT_NEAR(s.anim.getCurrentAnimatorStateInfo().normalizedTime, k.expected, 1e-5f) << k.state;
  }
}

// PROMPT END lasts 0.5 s, so the two steps bring it to 0.5 and then 1.0. Reaching the exit time is
// enough, and with a fixed duration of 0 the switch is complete within that step.
TEST(AnimatorState, ExitTimeTransitionLeavesAtTheEnd) {
  Scene s(banner());
  s.anim.play("PROMPT END", 0, 0.0f);
  s.engine.step(0.25f);
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("PROMPT END"));
  s.engine.step(0.25f);  // reaches 1.0
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("CLEAR"));
}

// On a looping state an exit time below 1 comes round in each pass, here at 0.5, 1.5 and so on.
// The transition is taken in the step that crosses such a point, provided its condition holds
// then.
TEST(AnimatorState, LoopingExitTimeBelowOneGoesAsThePointPasses) {
  auto c = AnimatorControllerBuilder("loops")
               .boolParam("leave")
               .state("A")
               .length(1.0f)
               .loop()
               .state("B")
               .transition("A", "B")
               .exitTime(0.5f)
               .ifTrue("leave")
               .fixedDuration(0.0f)
               .build();
  Scene s(c);
  s.engine.step(0.25f);
  s.anim.setBool("leave", true);
  s.engine.step(0.2f);  // 0.45: not yet at the exit point
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("A"));
  s.engine.step(0.1f);  // passes 0.5
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("B"));

  // Set after the point: waits for the next loop's point.
  Scene late(c);
  late.engine.step(0.3f);
  late.engine.step(0.3f);  // 0.6
  late.anim.setBool("leave", true);
  late.engine.step(0.3f);  // 0.9
  late.engine.step(0.3f);  // 1.2
  // The condition has held since 0.6, but no exit point lies between 0.6 and 1.2, so A stays
  // current.
  EXPECT_TRUE(late.anim.getCurrentAnimatorStateInfo().isName("A"));
  late.engine.step(0.3f);  // 1.5 passes
  EXPECT_TRUE(late.anim.getCurrentAnimatorStateInfo().isName("B"));
}

struct ConditionCase {
  const char* name;
  void (*set)(Animator&);
  bool goes;
};

// Transitions out of a state are tried in the order they were added, and the first whose
// conditions all hold wins. The table relies on it: f = 0.6 with b false satisfies both GT and
// NOTB and goes to GT, and i = 5 satisfies both EQ and NE and goes to EQ.
TEST(AnimatorState, ConditionModesOnEachParameterKind) {
  auto c = AnimatorControllerBuilder("conds")
               .floatParam("f")
               .intParam("i", 3)
               .boolParam("b")
               .state("IDLE")
               .loop()
               .state("GT")
               .state("LT")
               .state("EQ")
               .state("NE")
               .state("NOTB")
               .transition("IDLE", "GT")
               .greater("f", 0.5f)
               .fixedDuration(0)
               .transition("IDLE", "LT")
               .less("f", -0.5f)
               .fixedDuration(0)
               .transition("IDLE", "EQ")
               .equals("i", 5)
               .fixedDuration(0)
               .transition("IDLE", "NE")
               .notEquals("i", 3)
               .fixedDuration(0)
               .transition("IDLE", "NOTB")
               .ifFalse("b")
               .greater("f", 0.1f)
               .fixedDuration(0)
               .build();
  // The text after << is evaluated only when the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(c->problems().empty()) << c->problems().front();
  struct Case {
    const char* expect;
    float f;
    int i;
    bool b;
  };
  // f = 0.5 stays in IDLE because greater is strict; b is true in that row to keep NOTB closed,
  // which would accept f above 0.1. The last two rows differ in b alone. Rows not about i leave it
  // at 3, the one value that keeps NE closed.
  const Case cases[] = {
      {"IDLE", 0.0f, 3, false}, {"GT", 0.6f, 3, false},  {"IDLE", 0.5f, 3, true},
      {"LT", -0.6f, 3, false},  {"EQ", 0.0f, 5, false},  {"NE", 0.0f, 4, false},
      {"NOTB", 0.2f, 3, false}, {"IDLE", 0.2f, 3, true},
  };
  for (const Case& k : cases) {
    // Each row needs a new scene, because only IDLE has transitions out and an animator that has
    // left it cannot serve the next row.
    Scene s(c);
    s.anim.setFloat("f", k.f);
    s.anim.setInteger("i", k.i);
    s.anim.setBool("b", k.b);
    s.engine.step();
    EXPECT_EQ(s.anim.currentStateName(), k.expect) << "f=" << k.f << " i=" << k.i << " b=" << k.b;
  }
}

// Taking a transition clears the trigger it tested, so one setTrigger gives one trip to ALERT.
// Until then the trigger reads as true through getBool.
TEST(AnimatorState, TriggerIsConsumedOnceByTheTransitionThatUsesIt) {
  auto c = AnimatorControllerBuilder("alert")
               .trigger("alert")
               .state("MOTION")
               .loop()
               .state("ALERT")
               .length(0.5f)
               .transition("MOTION", "ALERT")
               .ifTrue("alert")
               .fixedDuration(0.1f)
               .transition("ALERT", "MOTION")
               .exitTime(1.0f)
               .fixedDuration(0.1f)
               .build();
  Scene s(c);
  s.anim.setTrigger("alert");
  EXPECT_TRUE(s.anim.getBool("alert"));
  s.engine.step();
  EXPECT_TRUE(s.anim.getNextAnimatorStateInfo().isName("ALERT"));
  EXPECT_FALSE(s.anim.getBool("alert")) << "consumed when the transition was taken";
  s.run(60);  // ALERT plays out and returns to MOTION; nothing retriggers it
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("MOTION"));
  EXPECT_FALSE(s.anim.isInTransition());

  // A trigger reset before the step never fires.
  s.anim.setTrigger("alert");
  s.anim.resetTrigger("alert");
  s.engine.step();
  EXPECT_FALSE(s.anim.isInTransition());
}

// B's own transitions are not tried while the fade from A is running, so the trigger has to stay
// set until B is current.
TEST(AnimatorState, TriggerSetDuringAFadeWaitsForItsEnd) {
  auto c = AnimatorControllerBuilder("t")
               .trigger("hit")
               .state("A")
               .loop()
               .state("B")
               .loop()
               .state("C")
               .transition("B", "C")
               .ifTrue("hit")
               .fixedDuration(0)
               .build();
  Scene s(c);
  s.anim.crossFadeInFixedTime("B", 0.2f);
  s.anim.setTrigger("hit");
  s.engine.step(0.1f);
  EXPECT_TRUE(s.anim.isInTransition());
  EXPECT_TRUE(s.anim.getBool("hit")) << "kept until a transition can use it";
  // The 0.25 s in all pass the end of the 0.2 s fade. The same step makes B current and takes its
  // transition, which has no duration, so C is current when the step returns.
  s.engine.step(0.15f);
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("C"));
  EXPECT_FALSE(s.anim.getBool("hit"));
}

// An Any State transition is tried whatever state is current. By default it is skipped when it
// leads to the current state, since a condition that stays true, such as dead here, would
// otherwise restart that state in every step.
TEST(AnimatorState, AnyStateGoesFromEveryStateButNotIntoItselfByDefault) {
  auto c = AnimatorControllerBuilder("any")
               .boolParam("dead")
               .intParam("set")
               .state("WALK")
               .loop()
               .state("RUN")
               .loop()
               .state("DIE FAST")
               .tag("dead")
               .state("MENU")
               .loop()
               .anyState("DIE FAST")
               .ifTrue("dead")
               .fixedDuration(0.0f)
               .anyState("MENU")
               .equals("set", 2)
               .fixedDuration(0.0f)
               .canTransitionToSelf()
               .transition("WALK", "RUN")
               .greater("set", -100)
               .fixedDuration(0)
               .build();
  Scene s(c);
  s.anim.setBool("dead", true);
  s.engine.step(0.25f);
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("DIE FAST"))
      << "Any State is tried before the state's own transitions";
  s.engine.step(0.25f);
  s.engine.step(0.25f);
  EXPECT_NEAR(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f)
      << "does not restart the state it leads to";

  // dead has to be cleared first: left set, it would lead from MENU back to DIE FAST in the step
  // after MENU is entered.
  s.anim.setBool("dead", false);
  s.anim.setInteger("set", 2);
  s.engine.step(0.25f);
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("MENU"));
  s.engine.step(0.25f);
  EXPECT_FLOAT_EQ(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 0.0f)
      << "canTransitionToSelf restarts it every step";
}

// duration counts in lengths of the source state and offset in lengths of the destination. B comes
// in at 0.3 and plays 0.5 s of its 1 s length during the fade, which makes the final 0.8.
TEST(AnimatorState, TransitionOffsetAndNormalizedDuration) {
  auto c = AnimatorControllerBuilder("o")
               .trigger("go")
               .state("A")
               .length(2.0f)
               .loop()
               .state("B")
               .length(1.0f)
               .loop()
               .transition("A", "B")
               .ifTrue("go")
               .duration(0.25f)
               .offset(0.3f)
               .build();
  Scene s(c);
  s.anim.setTrigger("go");
  s.engine.step(0.1f);
  // The step that takes the transition only places B at its offset; its 0.1 s are not added to B's
  // clock.
  EXPECT_NEAR(s.anim.getNextAnimatorStateInfo().normalizedTime, 0.3f, 1e-5f);
  s.engine.step(0.25f);  // half of the 0.5 s fade
  EXPECT_TRUE(s.anim.isInTransition());
  s.engine.step(0.25f);
  EXPECT_FALSE(s.anim.isInTransition()) << "0.25 of A's 2 s is 0.5 s";
  EXPECT_NEAR(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 0.8f, 1e-5f);
}

TEST(AnimatorState, SpeedAndSpeedParameterScaleTime) {
  auto c = AnimatorControllerBuilder("sp")
               .floatParam("mult", 2.0f)
               .state("RUN")
               .length(1.0f)
               .loop()
               .speed(1.5f)
               .speedParameter("mult")
               .build();
  Scene s(c);
  s.anim.speed = 0.5f;
  s.engine.step(0.2f);
  AnimatorStateInfo info = s.anim.getCurrentAnimatorStateInfo();
  // The animator's speed, the state's speed and the parameter multiply: 0.2 s x 0.5 x 1.5 x 2 =
  // 0.3 s of a 1 s state. The info reports the last two separately and leaves the animator's own
  // speed out.
  EXPECT_NEAR(info.normalizedTime, 0.2f * 0.5f * 1.5f * 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(info.speed, 1.5f);
  EXPECT_FLOAT_EQ(info.speedMultiplier, 2.0f);
  s.anim.speed = 0.0f;  // a tutorial overlay stops on its page
  s.engine.step(0.2f);
  EXPECT_NEAR(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 0.3f, 1e-5f);
}

// Both animators share one engine and so one time scale, which leaves updateMode as the only
// setting that differs between them.
TEST(AnimatorState, UnscaledAnimatorRunsAtTimeScaleZeroAndNormalOneFreezes) {
  auto c = AnimatorControllerBuilder("fader").state("fade_out").length(1.0f).build();
  Engine engine;
  auto& a = engine.createObject("ui").addComponent<Animator>(c);
  auto& b = engine.createObject("world").addComponent<Animator>(c);
  a.updateMode = AnimatorUpdateMode::UnscaledTime;
  engine.time().timeScale = 0.0f;
  engine.step(0.25f);
  engine.step(0.25f);
  EXPECT_NEAR(a.getCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(b.getCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  engine.time().timeScale = 0.5f;
  engine.step(0.25f);
  EXPECT_NEAR(a.getCurrentAnimatorStateInfo().normalizedTime, 0.75f, 1e-5f);
  EXPECT_NEAR(b.getCurrentAnimatorStateInfo().normalizedTime, 0.125f, 1e-5f);
}

// Without the flag, switching the object off and on brings back the default state at time 0 and
// the parameters' declared values.
TEST(AnimatorState, DisabledAnimatorResetsUnlessAskedToKeepItsState) {
  auto c = AnimatorControllerBuilder("k")
               .floatParam("speed", 1.0f)
               .state("A")
               .loop()
               .state("B")
               .loop()
               .build();
  for (bool keep : {false, true}) {
    Scene s(c);
    s.anim.keepAnimatorStateOnDisable = keep;
    s.anim.play("B");
    s.anim.setFloat("speed", 7.0f);
    s.engine.step(0.25f);
    s.object.setActive(false);
    s.engine.step(0.25f);  // a disabled animator does not advance
    // The checks follow without a step, so the reset or the kept state must be in place as soon as
    // the object is active again.
    s.object.setActive(true);
    if (keep) {
      EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("B"));
      EXPECT_NEAR(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);
      EXPECT_FLOAT_EQ(s.anim.getFloat("speed"), 7.0f);
    } else {
      EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("A"));
      EXPECT_FLOAT_EQ(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 0.0f);
      EXPECT_FLOAT_EQ(s.anim.getFloat("speed"), 1.0f);
    }
  }
}

// idle is declared first and would be current after a plain reset, so finding fade_out shows that
// the play made while inactive outlasts the activation.
TEST(AnimatorState, PlayWhileTheObjectIsInactiveSurvivesActivation) {
  // The loading screen activates its fader and plays "fade_out"; either order must work.
  auto c = AnimatorControllerBuilder("fader").state("idle").loop().state("fade_out").build();
  Scene s(c);
  s.object.setActive(false);
  s.anim.play("fade_out", 0, 0.0f);
  s.object.setActive(true);
  s.engine.step(0.25f);
  EXPECT_TRUE(s.anim.getCurrentAnimatorStateInfo().isName("fade_out"));
  EXPECT_NEAR(s.anim.getCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);
}

// Queries without a controller answer with an invalid info or false. The first command is named in
// the warning and the later setFloat adds none.
TEST(AnimatorState, NoControllerAnswersEmptyAndWarnsOnce) {
  Engine engine;
  auto& a = engine.createObject("bare").addComponent<Animator>();
  engine.step();
  EXPECT_FALSE(a.getCurrentAnimatorStateInfo().valid());
  EXPECT_FALSE(a.getCurrentAnimatorStateInfo().isName(""));
  EXPECT_FALSE(a.isInTransition());
  a.play("X");
  a.setFloat("speed", 1.0f);
  EXPECT_EQ(engine.log().count("Animator on 'bare' has no controller (play 'X')"), 1);
  EXPECT_FALSE(engine.log().containsPart("setFloat")) << "one warning for the missing controller";
}

TEST(AnimatorState, DestroyedAnimatorLeavesThePhase) {
  auto c = AnimatorControllerBuilder("d").state("A").loop().build();
  Engine engine;
  auto& o = engine.createObject("a");
  o.addComponent<Animator>(c);
  engine.step();
  ASSERT_EQ(engine.service<AnimationService>().animatorCount(), 1u);
  engine.destroy(o);
  // The count is read after a step that follows destroy, and o must not be used from there on. The
  // last step runs with no animator registered.
  engine.step();
  EXPECT_EQ(engine.service<AnimationService>().animatorCount(), 0u);
  engine.step();
}

}  // namespace
}  // namespace drovan
