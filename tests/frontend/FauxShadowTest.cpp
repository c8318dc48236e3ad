// The blob shadow under a figure: dark and soft on the ground below it, hidden over a gap until
// ground is found again, and cleared while it is hidden on purpose.

#include <gtest/gtest.h>

#include "frontend/fauxShadow.h"
#include "platform/core/Core.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/Physics.h"
#include "platform/scene/ProceduralTexture.h"

namespace drovan {
namespace {

// Two slabs of ground with a gap between x = 4 and x = 8, and a rider standing over the first.
struct ShadowYard {
  ShadowYard() {
    for (float x : {0.0f, 12.0f}) {
      GameObject& slab = engine.createObject("ground");
      slab.layer = 3;
      slab.transform().setPosition({x, -0.5f, 0});
      slab.addComponent<BoxCollider>().size = {8, 1, 8};
    }
    GameObject& wall = engine.createObject("notGround");  // another layer: no shadow on it
    wall.layer = 4;
    wall.transform().setPosition({6, -0.5f, 0});
    wall.addComponent<BoxCollider>().size = {4, 1, 8};
    GameObject& rider = engine.createObject("rider");
    rider.transform().setPosition({0, 1.5f, 0});
    shadow = &rider.addComponent<fauxShadow>();
    shadow->ground = 1u << 3;
    shadow->size = 3.2f;
    engine.run(2);
  }
  GameObject& blob() { return *shadow->shadow; }
  SpriteRenderer& sprite() { return *blob().getComponent<SpriteRenderer>(); }
  void moveTo(Vector3 p) {
    shadow->transform().setPosition(p);
    engine.run(2);
  }
  Engine engine;
  fauxShadow* shadow = nullptr;
};

// Drawn as its texture times its colour: a white tint over a dark texture leaves it dark, its
// middle solid and its rim fading out (a white texture would draw a white halo).
TEST(FauxShadow, IsADarkSoftBlobOnTheGroundUnderTheFigure) {
  ShadowYard y;
  ASSERT_TRUE(y.blob().activeSelf());
  EXPECT_NEAR(y.blob().transform().position().y, y.shadow->heightFromGround, 1e-3f);
  EXPECT_NEAR(y.sprite().color.a, 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(y.sprite().size.x, 3.2f);

  const TextureImage t = makeTexture(y.sprite().sprite);
  auto texel = [&t](float u, float v) {
    const int x = std::min(t.width - 1, static_cast<int>(u * static_cast<float>(t.width)));
    const int row = std::min(t.height - 1, static_cast<int>(v * static_cast<float>(t.height)));
    return &t.rgba[static_cast<size_t>((row * t.width + x) * 4)];
  };
  const uint8_t* middle = texel(0.5f, 0.5f);
  const Color tint = y.sprite().color;
  const float drawn = (static_cast<float>(middle[0]) / 255.0f) * tint.r;
  EXPECT_LT(drawn, 0.15f) << "the shadow draws light";
  EXPECT_GT(middle[3], 240);
  EXPECT_GT(texel(0.5f, 0.72f)[3], 60) << "not solid part of the way out";
  EXPECT_LT(texel(0.5f, 0.72f)[3], 250) << "no soft rim";
  EXPECT_LT(texel(0.5f, 0.99f)[3], 8);
  EXPECT_LT(texel(0.01f, 0.5f)[3], 8);
}

TEST(FauxShadow, OverAGapItHidesUntilGroundIsFoundAgain) {
  ShadowYard y;
  y.moveTo({6, 1.5f, 0});  // over the gap (only ground of another layer below)
  EXPECT_FALSE(y.blob().activeSelf());
  y.moveTo({12, 1.5f, 0});
  EXPECT_TRUE(y.blob().activeSelf());
  EXPECT_NEAR(y.blob().transform().position().x, 12.0f, 1e-3f);
}

TEST(FauxShadow, HiddenOnPurposeItClearsAndComesBack) {
  ShadowYard y;
  y.shadow->hideShadow = true;
  y.engine.run(2);
  EXPECT_FLOAT_EQ(y.sprite().color.a, 0.0f);
  y.shadow->hideShadow = false;
  y.engine.run(2);
  EXPECT_NEAR(y.sprite().color.a, 0.3f, 1e-4f);
}

}  // namespace
}  // namespace drovan
