/*
 * Makes textures from id strings and checks their size, repeat flag and bytes, then samples single
 * pixels to see where the cut-out shapes are clear and where they are opaque.
 */
#include <gtest/gtest.h>

#include "platform/scene/ProceduralTexture.h"

namespace drovan {
namespace {

// Pixels lie row by row, 4 bytes each with alpha last: in a 64 wide image, pixel (2, 1) starts at
// byte 264 and its alpha is byte 267. x and y must lie inside the image.
int alphaAt(const TextureImage& t, int x, int y) {
  return t.rgba[static_cast<size_t>((y * t.width + x) * 4 + 3)];
}

TEST(ProceduralTexture, KeywordsPickPatternsAndOtherIdsArePlainWhite) {
  struct {
    const char* id;
    bool patterned;
    bool repeat;
  } cases[] = {
      {"ground_grass", true, true}, {"DesertSand", true, true}, {"wood_planks", true, true},
      {"brick", true, true},        {"checker", true, true},    {"spark", true, false},
      {"ui_ring", true, false},     {"", false, true},          {"icon_gun", false, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.id);
    TextureImage t = makeTexture(c.id);
    ASSERT_EQ(t.rgba.size(), static_cast<size_t>(t.width * t.height * 4));
    // Size tells the two kinds apart: a plain texture is one white pixel.
    EXPECT_EQ(t.width > 1, c.patterned);
    if (!c.patterned) {
      EXPECT_EQ(t.rgba, (std::vector<uint8_t>{255, 255, 255, 255}));
      continue;
    }
    EXPECT_EQ(t.repeat, c.repeat);
    // A pattern has some variation in it.
    uint8_t lo = 255, hi = 0;
    // Alpha bytes count too, so a shape that varies only in alpha passes.
    for (size_t i = 0; i < t.rgba.size(); ++i) {
      lo = std::min(lo, t.rgba[i]);
      hi = std::max(hi, t.rgba[i]);
    }
    EXPECT_GT(hi - lo, 20);
  }
}

TEST(ProceduralTexture, ShapesAreCutOutByAlpha) {
  TextureImage dot = makeTexture("dot"), ring = makeTexture("ring"), vig = makeTexture("vignette");
  int c = dot.width / 2;
  EXPECT_GT(alphaAt(dot, c, c), 200);
  EXPECT_EQ(alphaAt(dot, 0, 0), 0);
  EXPECT_EQ(alphaAt(ring, ring.width / 2, ring.height / 2), 0);
  EXPECT_EQ(alphaAt(vig, vig.width / 2, vig.height / 2), 0);
  EXPECT_GT(alphaAt(vig, 0, 0), 200);
}

}  // namespace
}  // namespace drovan
