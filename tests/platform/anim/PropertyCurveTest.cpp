/*
 * Checks that keyed curves in animator states are evaluated properly and written to the objects
 * they name. The first test evaluates a bare curve; the others build a controller, step the engine
 * by chosen amounts and read the animated component back. Key times are fractions of the state's
 * length, so the expected values follow from elapsed time divided by that length. Several tests
 * share a fader scene whose idle state has no curves, which shows what happens to a value that
 * nothing is animating.
 */
#include <gtest/gtest.h>

#include "AnimTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan {
namespace {

using animtest::Scene;

TEST(PropertyCurve, EvaluatesLinearAndConstantKeysAndHoldsOutsideThem) {
  PropertyCurve c;
  // The first key is at 0.2 and the last at 1.0, so the cases at 0.0 and 1.5 fall outside the keys
  // and take the nearest one's value.
  c.keys = {{0.2f, 1.0f}, {0.6f, 3.0f}, {1.0f, -1.0f}};
  struct Case {
    float t;
    float linear;
    float constant;
  };
  // Between keys, linear at 0.4 is halfway from 1 to 3, giving 2, while constant still holds 1.
  // Exactly on a key, constant already takes the new value, as at 0.6.
  for (Case k : {Case{0.0f, 1.0f, 1.0f}, Case{0.2f, 1.0f, 1.0f}, Case{0.4f, 2.0f, 1.0f},
                 Case{0.6f, 3.0f, 3.0f}, Case{0.8f, 1.0f, 3.0f}, Case{1.0f, -1.0f, -1.0f},
                 Case{1.5f, -1.0f, -1.0f}}) {
    c.interpolation = CurveInterpolation::Linear;
    EXPECT_NEAR(c.evaluate(k.t), k.linear, 1e-5f) << "t=" << k.t;
    c.interpolation = CurveInterpolation::Constant;
    EXPECT_NEAR(c.evaluate(k.t), k.constant, 1e-5f) << "t=" << k.t;
  }
  // A curve without keys evaluates to 0.
  EXPECT_FLOAT_EQ(PropertyCurve{}.evaluate(0.5f), 0.0f);
}

// A full-screen fader: a black image under a canvas group, faded by two states.
struct Fader : Scene {
  // The references are bound in the constructor's initialiser list, after the Scene base has
  // created the engine and the root object.
  CanvasGroup& group;
  Image& black;
  static std::shared_ptr<const AnimatorController> controller() {
    return AnimatorControllerBuilder("fader")
        .state("idle")
        .loop()
        .state("fade_in")
        .length(1.0f)
        .canvasAlpha("", {{0.0f, 1.0f}, {1.0f, 0.0f}})
        .state("fade_out")
        .length(1.0f)
        .canvasAlpha("", {{0.0f, 0.0f}, {1.0f, 1.0f}})
        .state("flash")
        .length(1.0f)
        .imageAlpha("black", {{0.0f, 0.0f}, {0.5f, 1.0f}}, true)
        .build();
  }
  Fader()
      : Scene(controller(), "fader"),
        group(object.addComponent<CanvasGroup>()),
        black(engine.createObject("black", &object.transform()).addComponent<Image>()) {
    black.color = Color::black();
  }
};

// Follows one value through three situations: a state without curves, a running fade, and a return
// to the state without curves. The last must not restore the 0.3 that was there before the fade.
TEST(PropertyCurve, FadeOutDrivesTheCanvasGroupAlphaByNormalizedTime) {
  Fader f;
  f.group.alpha = 0.3f;
  f.engine.step(0.25f);
  EXPECT_FLOAT_EQ(f.group.alpha, 0.3f) << "a state without curves leaves it alone";
  f.anim.play("fade_out", 0, 0.0f);
  f.engine.step(0.25f);
  EXPECT_NEAR(f.group.alpha, 0.25f, 1e-5f);
  f.engine.step(0.25f);
  EXPECT_NEAR(f.group.alpha, 0.5f, 1e-5f);
  // Four more quarter steps bring the total to 1.5 seconds in a one-second state that does not
  // loop.
  f.run(4, 0.25f);
  EXPECT_FLOAT_EQ(f.group.alpha, 1.0f) << "holds the last key past the end";
  EXPECT_GE(f.anim.getCurrentAnimatorStateInfo().normalizedTime, 1.0f);
  f.anim.play("idle");
  f.engine.step(0.25f);
  EXPECT_FLOAT_EQ(f.group.alpha, 1.0f) << "keeps the last written value";
}

TEST(PropertyCurve, FaderRunsOnRealTimeWhileTheGameIsPaused) {
  Fader f;
  f.anim.updateMode = AnimatorUpdateMode::UnscaledTime;
  // Speed multiplies the unscaled time: 0.25 * 2.2 = 0.55 of the one-second fade.
  f.anim.speed = 2.2f;  // the loading screen's fader
  f.engine.time().timeScale = 0.0f;
  f.anim.play("fade_out", 0, 0.0f);
  f.engine.step(0.25f);
  EXPECT_NEAR(f.group.alpha, 0.55f, 1e-5f);
}

TEST(PropertyCurve, CrossFadeBlendsTheTwoStatesCurves) {
  Fader f;
  f.anim.play("fade_in", 0, 0.5f);  // alpha 0.5 and falling
  // A step of zero length still writes the curves, so the state's starting value can be checked
  // before time moves.
  f.engine.step(0.0f);
  EXPECT_NEAR(f.group.alpha, 0.5f, 1e-5f);
  // The last argument starts fade_out at 0.5, so both states give alpha 0.5 when the cross-fade
  // begins.
  f.anim.crossFadeInFixedTime("fade_out", 0.5f, 0, 0.5f);
  f.engine.step(0.25f);
  // fade_in at 0.75 gives 0.25, fade_out at 0.75 gives 0.75; weights 0.5 each.
  EXPECT_NEAR(f.group.alpha, 0.5f, 1e-5f);
  // The half-second cross-fade is now complete and fade_out has reached its end, so only its last
  // key counts.
  f.engine.step(0.25f);
  EXPECT_NEAR(f.group.alpha, 1.0f, 1e-5f);
}

TEST(PropertyCurve, StateFadingFromOneWithoutCurvesBlendsWithTheCurrentValue) {
  Fader f;
  f.group.alpha = 1.0f;
  f.anim.crossFadeInFixedTime("fade_out", 1.0f);  // from idle, which has no curves
  f.engine.step(0.5f / 2.0f);
  // fade_out at 0.25 gives 0.25 at weight 0.25; the rest keeps 1.0.
  EXPECT_NEAR(f.group.alpha, 0.25f * 0.25f + 0.75f * 1.0f, 1e-5f);
}

TEST(PropertyCurve, ConstantKeysOnAChildImagesAlpha) {
  Fader f;
  // The keys are constant: 0 holds at 0.25, and the second step reaches 0.55, past the key at 0.5,
  // so alpha jumps to 1 with no values between.
  f.anim.play("flash", 0, 0.0f);
  f.engine.step(0.25f);
  EXPECT_FLOAT_EQ(f.black.color.a, 0.0f);
  EXPECT_FLOAT_EQ(f.black.color.r, 0.0f) << "other channels untouched";
  f.engine.step(0.3f);
  EXPECT_FLOAT_EQ(f.black.color.a, 1.0f);
}

TEST(PropertyCurve, ButtonPopScalesAndFlashesAndBannerSlides) {
  // One state drives many kinds of property on two objects, mixing linear and constant curves, so
  // a single step checks them side by side.
  auto c = AnimatorControllerBuilder("button")
               .state("idle")
               .loop()
               .state("press")
               .length(0.2f)
               .localScale("", {{0.0f, {0.9f, 0.9f, 1.0f}}, {1.0f, {1.0f, 1.0f, 1.0f}}})
               .imageColor("", {{0.0f, Color::black()}, {0.5f, Color::white()}}, true)
               .textColor("label", {{0.0f, Color::white()}, {0.5f, Color::black()}}, true)
               .localEulerAngles("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 90}}})
               .anchoredPosition("", {{0.0f, {-900, 0}}, {1.0f, {0, 40}}})
               .localPosition("label", {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}})
               .build();
  // Stops here and prints the first problem if the controller is malformed, before the animator
  // uses it.
  ASSERT_TRUE(c->problems().empty()) << c->problems().front();
  Engine engine;
  GameObject& btn = engine.createObject("btn");
  auto& rt = btn.addComponent<RectTransform>();
  auto& img = btn.addComponent<Image>();
  GameObject& label = engine.createObject("label", &btn.transform());
  auto& text = label.addComponent<Text>();
  auto& anim = btn.addComponent<Animator>(c);
  anim.play("press", 0, 0.0f);
  // At a quarter of the way, x scale is 0.9 + 0.1 * 0.25 = 0.925, the angle is 90 * 0.25 = 22.5
  // and the anchored x is -900 * 0.75 = -675. The colour curves are constant and still hold their
  // first key.
  engine.step(0.05f);  // 0.25 of the press
  EXPECT_NEAR(btn.transform().localScale().x, 0.925f, 1e-5f);
  EXPECT_FLOAT_EQ(btn.transform().localScale().z, 1.0f);
  EXPECT_EQ(img.color, Color::black());
  EXPECT_EQ(text.color, Color::white());
  EXPECT_NEAR(btn.transform().localEulerAngles().z, 22.5f, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition.x, -675.0f, 1e-3f);
  EXPECT_NEAR(rt.anchoredPosition.y, 10.0f, 1e-3f);
  EXPECT_NEAR(label.transform().localPosition().y, 0.5f, 1e-5f);
  // 0.15 of 0.2 seconds is 0.75, past the colour keys at 0.5.
  engine.step(0.1f);
  EXPECT_EQ(img.color, Color::white());
  EXPECT_EQ(text.color, Color::black());
  // Now past the state's end, so the scale must rest exactly on its last key.
  engine.step(0.1f);
  EXPECT_EQ(btn.transform().localScale(), Vector3::one());
}

TEST(PropertyCurve, ActiveFlagsAParameterCurveAndMissingTargets) {
  auto c = AnimatorControllerBuilder("panel")
               .floatParam("gallop")
               .state("show")
               .length(1.0f)
               .active("notice", {{0.0f, false}, {0.5f, true}})
               .parameterCurve("gallop", {{0.0f, 0.0f}, {1.0f, 0.6f}})
               .canvasAlpha("missing", {{0.0f, 1.0f}})
               .canvasAlpha("plain", {{0.0f, 1.0f}})
               .build();
  // "missing" is never created and "plain" is created without a CanvasGroup, so each of the two
  // curves fails for a different reason.
  Scene s(c, "panel");
  GameObject& notice = s.engine.createObject("notice", &s.object.transform());
  s.engine.createObject("plain", &s.object.transform());
  // At 0.25 the flag curve still holds false, and the parameter is 0.6 * 0.25 = 0.15.
  s.engine.step(0.25f);
  EXPECT_FALSE(notice.activeSelf());
  EXPECT_NEAR(s.anim.getFloat("gallop"), 0.15f, 1e-5f) << "a curve can drive a parameter";
  s.engine.step(0.3f);
  EXPECT_TRUE(notice.activeSelf()) << "found by path while inactive";
  // Several more steps meet the same two failures, yet each message must be in the log only once.
  s.run(5);
  EXPECT_EQ(s.engine.log().count("Animator on 'panel': no object 'missing' for its curves"), 1);
  EXPECT_EQ(
      s.engine.log().count("Animator on 'panel': 'plain' lacks the component its curves animate"),
      1);
}

TEST(PropertyCurve, CurveSwitchingTheAnimatorsOwnObjectOffStopsItCleanly) {
  auto c = AnimatorControllerBuilder("self")
               .state("vanish")
               .length(1.0f)
               .active("", {{0.0f, true}, {0.5f, false}})
               .event(0.6f, "late")
               .build();
  Scene s(c);
  auto& rec = s.object.addComponent<animtest::AnimRecorder>();
  // The second step reaches 0.5 and switches the object off. A third step would have reached 0.75
  // and passed the event at 0.6, so an empty event list shows that the animator stopped.
  s.run(3, 0.25f);
  EXPECT_FALSE(s.object.activeSelf());
  EXPECT_TRUE(rec.events.empty());
  s.run(3, 0.25f);
}

}  // namespace
}  // namespace drovan
