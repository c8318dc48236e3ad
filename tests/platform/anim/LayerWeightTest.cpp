/*
 * Checks how a second animator layer mixes with the base layer as its weight changes. A
 * parameterised test sets a weight, steps once and compares the blended alphas, while a second
 * test covers default weights, the fixed base layer, an index with no layer, and disabling. Both
 * build the same two-layer panel, so layer 1 starts at weight 0.5 unless a test sets it.
 */
#include <gtest/gtest.h>

#include <string>

#include "AnimTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace drovan {
namespace {

using animtest::Scene;

// The base layer holds the panel's alpha at 0.2; the "Flash" layer holds it at 1 and also
// fades a child image's alpha that the base layer leaves alone.
std::shared_ptr<const AnimatorController> layered() {
  return AnimatorControllerBuilder("layered")
      .state("dim")
      .length(1.0f)
      .loop()
      .canvasAlpha("", {{0.0f, 0.2f}, {1.0f, 0.2f}})
      .layer("Flash", 0.5f)
      .state("flash")
      .length(1.0f)
      .loop()
      .canvasAlpha("", {{0.0f, 1.0f}, {1.0f, 1.0f}})
      .imageAlpha("glow", {{0.0f, 0.0f}, {1.0f, 0.0f}})
      .build();
}

struct Panel : Scene {
  // These initialisers use object and engine, which exist by then because the Scene base is
  // constructed before the members.
  CanvasGroup& group = object.addComponent<CanvasGroup>();
  Image& glow = engine.createObject("glow", &object.transform()).addComponent<Image>();
  Panel() : Scene(layered(), "panel") {}
};

struct WeightCase {
  const char* name;
  float set;
  float weight;  // as read back
};

class LayerWeight : public ::testing::TestWithParam<WeightCase> {};

TEST_P(LayerWeight, BlendsTheLayersCurvesOverTheLayersBelow) {
  const WeightCase& c = GetParam();
  Panel p;
  p.anim.setLayerWeight(1, c.set);
  // The value read back is the clamped one: 1.7 comes back as 1 and -1 as 0, and the blend below
  // must use that same value.
  EXPECT_FLOAT_EQ(p.anim.getLayerWeight(1), c.weight);
  // Both layers hold constant alphas, so the time reached does not matter. At weight 0.25 the
  // panel gets 0.2 + 0.8 * 0.25 = 0.4 and the glow gets 0.75.
  p.engine.step(0.1f);
  EXPECT_NEAR(p.group.alpha, 0.2f + (1.0f - 0.2f) * c.weight, 1e-5f);
  // Where only this layer animates, it blends with the value already there (1).
  EXPECT_NEAR(p.glow.color.a, 1.0f - c.weight, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, LayerWeight,
                         ::testing::Values(WeightCase{"off", 0.0f, 0.0f},
                                           WeightCase{"quarter", 0.25f, 0.25f},
                                           WeightCase{"full", 1.0f, 1.0f},
                                           WeightCase{"aboveOneClamps", 1.7f, 1.0f},
                                           WeightCase{"negativeClamps", -1.0f, 0.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LayerWeightRules, DefaultsFromTheControllerBaseLayerFixedAndResetOnDisable) {
  Panel p;
  EXPECT_FLOAT_EQ(p.anim.getLayerWeight(1), 0.5f) << "the controller's default";
  EXPECT_FLOAT_EQ(p.anim.getLayerWeight(0), 1.0f);
  p.anim.setLayerWeight(0, 0.3f);
  EXPECT_FLOAT_EQ(p.anim.getLayerWeight(0), 1.0f) << "the base layer always counts fully";
  EXPECT_FLOAT_EQ(p.anim.getLayerWeight(5), 0.0f);
  p.anim.setLayerWeight(5, 0.3f);  // no such layer: ignored
  EXPECT_EQ(p.anim.getLayerIndex("Flash"), 1);
  // The two calls on layers 0 and 5 must leave the blend untouched: 0.2 + 0.8 * 0.5 = 0.6.
  p.engine.step(0.1f);
  EXPECT_NEAR(p.group.alpha, 0.6f, 1e-5f);

  p.anim.setLayerWeight(1, 0.9f);
  p.anim.setEnabled(false);
  p.anim.setEnabled(true);
  EXPECT_FLOAT_EQ(p.anim.getLayerWeight(1), 0.5f) << "a disabled animator returns to defaults";
  // With this flag set, the same disable and enable cycle must keep 0.9 instead of going back to
  // 0.5.
  p.anim.keepAnimatorStateOnDisable = true;
  p.anim.setLayerWeight(1, 0.9f);
  p.anim.setEnabled(false);
  p.anim.setEnabled(true);
  EXPECT_FLOAT_EQ(p.anim.getLayerWeight(1), 0.9f);
}

}  // namespace
}  // namespace drovan
