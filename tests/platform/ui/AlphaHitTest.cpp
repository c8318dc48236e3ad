/*
 * Decides whether a tap on an image counts by the alpha of the sprite pixel under it as well as by
 * the image's rectangle. The tests give a centred 100 x 100 element a sprite and a threshold, then
 * ask raycastUi which object catches a screen point. The 2 x 2 test sprite is registered with the
 * scene's own engine first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"

namespace drovan {
namespace {

using uitest::UiScene;

// A 2 x 2 sprite: top row opaque, bottom-left half transparent (alpha 100), bottom-right clear.
void addRingSprite(Engine& engine) {
  // Four RGBA pixels, top row first, so byte 2 * 4 + 3 = 11 is the alpha of the third pixel, the
  // bottom left one.
  std::vector<uint8_t> px(16, 255);
  px[2 * 4 + 3] = 100;  // bottom left
  px[3 * 4 + 3] = 0;    // bottom right
  ASSERT_TRUE(engine.service<SpriteLibrary>().addSprite("test:corner", 2, 2, px));
}

struct HitCase {
  const char* name;
  float threshold;
  Vector2 at;  // on a 100 x 100 image at the screen centre: 590..690, 310..410
  bool hitsImage;
};

class ImageAlphaHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(ImageAlphaHit, PassesTapsThroughTheTransparentPartsOfItsSprite) {
  const HitCase& c = GetParam();
  UiScene ui;
  addRingSprite(ui.engine);
  // Anchored from corner to corner, this image fills the screen and lies under the icon, so a tap
  // that passes through the icon lands here.
  RectTransform& back = ui.add("back", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  back.gameObject().addComponent<Image>();
  RectTransform& icon = ui.add("icon");
  Image& image = icon.gameObject().addComponent<Image>();
  image.sprite = "test:corner";
  image.alphaHitTestMinimumThreshold = c.threshold;
  GameObject* hit = raycastUi(ui.engine, c.at);
  EXPECT_EQ(hit, c.hitsImage ? &icon.gameObject() : &back.gameObject());
}

// With y up, {680, 320} is the clear pixel and {600, 320} the half one, whose 100 / 255 is about
// 0.39: below 0.5 but above 0.3. A threshold of 0 turns the pixel test off.
INSTANTIATE_TEST_SUITE_P(Table, ImageAlphaHit,
                         ::testing::Values(HitCase{"offCatchesClear", 0.0f, {680, 320}, true},
                                           HitCase{"clearLetsThrough", 0.5f, {680, 320}, false},
                                           HitCase{"opaqueCatches", 0.5f, {600, 400}, true},
                                           HitCase{"halfBelowThreshold", 0.5f, {600, 320}, false},
                                           HitCase{"halfAtLowThreshold", 0.3f, {600, 320}, true},
                                           HitCase{
                                               "clearAtTinyThreshold", 0.01f, {680, 320}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ImageAlphaHit, SpritesWithoutPixelsCountAsOpaque) {
  UiScene ui;
  RectTransform& icon = ui.add("icon");
  Image& image = icon.gameObject().addComponent<Image>();
  image.alphaHitTestMinimumThreshold = 0.5f;
  image.sprite = "circle";  // a pattern the renderer makes; no pixels here
  EXPECT_EQ(raycastUi(ui.engine, {640, 360}), &icon.gameObject());
  image.sprite.clear();
  EXPECT_EQ(raycastUi(ui.engine, {640, 360}), &icon.gameObject());
}

TEST(ImageAlphaHit, FollowsAMirroredElement) {
  UiScene ui;
  addRingSprite(ui.engine);
  RectTransform& icon = ui.add("icon");
  Image& image = icon.gameObject().addComponent<Image>();
  image.sprite = "test:corner";
  image.alphaHitTestMinimumThreshold = 0.5f;
  // Mirrored on x (as the pause menu shows its equipment icons), the clear corner is on the left.
  icon.setLocalScale({-1, 1, 1});
  // The flip is about the centre at 640, so x 600 reads the pixel that x 680 would read
  // unmirrored.
  EXPECT_EQ(raycastUi(ui.engine, {600, 320}), nullptr);
  EXPECT_EQ(raycastUi(ui.engine, {680, 320}), nullptr) << "half alpha is below 0.5";
  image.alphaHitTestMinimumThreshold = 0.3f;
  EXPECT_EQ(raycastUi(ui.engine, {680, 320}), &icon.gameObject());
  EXPECT_EQ(raycastUi(ui.engine, {600, 320}), nullptr);
}

}  // namespace
}  // namespace drovan
