/*
 * Checks curves that write through named setters, which let an animation drive values the animator
 * has no built-in property for. A setter is a pair of functions, a reader and a writer, registered
 * with the engine's AnimationService; a curve names the setter and the path of the object to hand
 * to it. The wheel tests register one for a game component, and the others cover two setters on
 * one object, a curve without a name and setters that need no registration. Registration belongs
 * to one engine, so a test that needs the setter registers it for its own scene.
 */
#include <gtest/gtest.h>

#include <optional>

#include "AnimTestScene.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/media/MeshRenderer.h"

namespace drovan {
namespace {

using animtest::Scene;

/// A game value an interface animation sets: the gun the weapon wheel points at.
struct GunChoice : Component {
  float chosen = 0.0f;
};

// The reader returns nullopt when the object has no GunChoice, which is how the animator can tell
// that there is nothing to animate. The value it does return is what a partly weighted curve
// blends with.
void registerGunSetter(Engine& engine) {
  ASSERT_TRUE(engine.service<AnimationService>().registerSetter(
      "gun.chosen", {[](GameObject& o) -> std::optional<float> {
                       if (auto* g = o.getComponent<GunChoice>()) return g->chosen;
                       return std::nullopt;
                     },
                     [](GameObject& o, float v) {
                       if (auto* g = o.getComponent<GunChoice>()) g->chosen = v;
                     }}));
}

std::shared_ptr<const AnimatorController> wheelController() {
  return AnimatorControllerBuilder("wheel")
      .state("idle")
      .loop()
      .state("spin")
      .length(1.0f)
      .setterCurve("hand", "gun.chosen", {{0.0f, 0.0f}, {1.0f, 4.0f}})
      .state("pick")
      .length(1.0f)
      .setterCurve("hand", "gun.chosen", {{0.0f, 1.0f}, {0.5f, 3.0f}}, true)
      .build();
}

struct Wheel : Scene {
  GunChoice& gun;
  Wheel()
      : Scene(wheelController(), "wheel"),
        gun(engine.createObject("hand", &object.transform()).addComponent<GunChoice>()) {}
};

TEST(SetterCurve, DrivesARegisteredFieldOnTheObjectAtItsPath) {
  Wheel w;
  registerGunSetter(w.engine);
  w.anim.play("spin", 0, 0.0f);
  // A quarter of the spin gives 4 * 0.25 = 1, and two more quarters give 3.
  w.engine.step(0.25f);
  EXPECT_NEAR(w.gun.chosen, 1.0f, 1e-5f);
  w.run(2, 0.25f);
  EXPECT_NEAR(w.gun.chosen, 3.0f, 1e-5f);
  w.anim.play("pick", 0, 0.0f);
  w.engine.step(0.25f);
  EXPECT_FLOAT_EQ(w.gun.chosen, 1.0f) << "constant keys hold";
  // The time is now 0.55, past the key at 0.5, so the value jumps to 3.
  w.engine.step(0.3f);
  EXPECT_FLOAT_EQ(w.gun.chosen, 3.0f);
}

TEST(SetterCurve, ACrossFadeFromAStateWithoutTheCurveBlendsWithTheCurrentValue) {
  Wheel w;
  registerGunSetter(w.engine);
  w.gun.chosen = 2.0f;
  w.anim.crossFadeInFixedTime("spin", 1.0f);  // from idle, which has no curves
  w.engine.step(0.25f);
  // spin at 0.25 gives 1 at weight 0.25; the rest keeps 2.
  EXPECT_NEAR(w.gun.chosen, 0.25f * 1.0f + 0.75f * 2.0f, 1e-5f);
}

TEST(SetterCurve, AnUnregisteredSetterOrAMissingFieldIsOneWarningAndNoWrite) {
  // The setter is deliberately not registered here: the 7 must survive three steps, with one
  // warning rather than three.
  Wheel w;
  w.gun.chosen = 7.0f;
  w.anim.play("spin", 0, 0.0f);
  w.run(3, 0.25f);
  EXPECT_FLOAT_EQ(w.gun.chosen, 7.0f);
  EXPECT_EQ(w.engine.log().count("Animator on 'wheel': no setter 'gun.chosen' is registered "
                                 "for its curves"),
            1);

  // The opposite case: the setter is registered, but "hand" has no GunChoice, so the reader
  // returns nullopt.
  Scene bare(wheelController(), "wheel");
  bare.engine.createObject("hand", &bare.object.transform());
  registerGunSetter(bare.engine);
  bare.anim.play("spin", 0, 0.0f);
  bare.run(3, 0.25f);
  EXPECT_EQ(bare.engine.log().count("Animator on 'wheel': 'hand' has nothing for setter "
                                    "'gun.chosen'"),
            1);
}

TEST(SetterCurve, CurvesOnTwoSettersOfOneObjectStaySeparate) {
  // Both curves have the same path and kind and differ only in setter name, so the name must be
  // part of what tells them apart; otherwise one would overwrite or blend with the other.
  Scene s(AnimatorControllerBuilder("two")
              .state("go")
              .length(1.0f)
              .setterCurve("", "a", {{0.0f, 10.0f}, {1.0f, 10.0f}})
              .setterCurve("", "b", {{0.0f, 20.0f}, {1.0f, 20.0f}})
              .build());
  float a = 0.0f, b = 0.0f;
  auto& service = s.engine.service<AnimationService>();
  // The functions capture the locals by reference, so writes made during the step below are
  // visible in a and b.
  service.registerSetter("a", {[&](GameObject&) -> std::optional<float> { return a; },
                               [&](GameObject&, float v) { a = v; }});
  service.registerSetter("b", {[&](GameObject&) -> std::optional<float> { return b; },
                               [&](GameObject&, float v) { b = v; }});
  // A pair with no functions in it is refused.
  EXPECT_FALSE(service.registerSetter("c", {}));
  s.engine.step(0.1f);
  EXPECT_FLOAT_EQ(a, 10.0f);
  EXPECT_FLOAT_EQ(b, 20.0f);
}

TEST(SetterCurve, ASetterCurveWithoutANameIsAControllerProblem) {
  PropertyCurve c;
  c.property = AnimProperty::Setter;
  c.keys = {{0.0f, 1.0f}};
  AnimatorControllerBuilder b("nameless");
  // The curve is passed in directly with its setter name left unset. The builder still returns a
  // controller and reports the fault through problems().
  b.state("s").curve(c);
  auto ctrl = b.build();
  ASSERT_FALSE(ctrl->problems().empty());
  EXPECT_NE(ctrl->problems().back().find("names no setter"), std::string::npos);
}

TEST(SetterCurve, BuiltInSettersDriveAPostProcessWeightAndAFiguresOwnMaterialFloat) {
  // Neither setter is registered by this test. The second name carries the material property after
  // the "material:" prefix.
  Scene s(AnimatorControllerBuilder("knockout")
              .state("out")
              .length(1.0f)
              .setterCurve("", "PostProcessVolume.weight", {{0.0f, 0.0f}, {1.0f, 1.0f}})
              .setterCurve("body", "material:_injSet", {{0.0f, 1.0f}, {1.0f, 1.0f}})
              .build(),
          "lawman");
  PostProcessVolume& volume = s.object.addComponent<PostProcessVolume>();
  volume.weight = 0.0f;
  MaterialPtr shared = Material::create("coat");
  auto& body = s.engine.createObject("body", &s.object.transform()).addComponent<MeshRenderer>();
  body.setSharedMaterial(shared);
  auto& other = s.engine.createObject("other").addComponent<MeshRenderer>();
  // Two renderers share one material, so a write meant for the body could show up on the other if
  // it went to the shared copy.
  other.setSharedMaterial(shared);
  // Half of the one-second state gives a weight of 0.5.
  s.run(2, 0.25f);
  EXPECT_NEAR(volume.weight, 0.5f, 1e-5f);
  ASSERT_TRUE(body.material()->findFloat("_injSet"));
  EXPECT_FLOAT_EQ(*body.material()->findFloat("_injSet"), 1.0f);
  EXPECT_FALSE(shared->findFloat("_injSet")) << "the shared material is left alone";
  EXPECT_FALSE(other.sharedMaterial()->findFloat("_injSet"));
  // The prefix alone, with no property name after it, finds no setter.
  EXPECT_EQ(s.engine.service<AnimationService>().findSetter("material:"), nullptr);
}

}  // namespace
}  // namespace drovan
