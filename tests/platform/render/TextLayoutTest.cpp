/*
 * Tests the path from UTF-8 bytes to placed glyphs: decoding, glyph metrics from a font atlas,
 * line measuring, wrapping and alignment. Expected widths are mostly measured with the same atlas,
 * so the tests check relations between results rather than fixed pixel numbers. Layout tests share
 * one atlas and are skipped when the font is absent, while decoding and load-failure tests run
 * without it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"

namespace drovan {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The suite owns the atlas through a raw static pointer, freed in TearDownTestSuite; each test
// only borrows it and must not delete it.
class TextLayoutTest : public ::testing::Test {
 protected:
  // Baking the distance fields takes a moment; the tests share one atlas.
  static void SetUpTestSuite() {
    std::string error;
    // A font that exists but fails to load leaves shared null, which SetUp reports as a failure
    // rather than a skip.
    if (std::filesystem::exists(kFont)) shared = GlyphAtlas::load(kFont, error).release();
  }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }
  void SetUp() override {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    ASSERT_NE(shared, nullptr);
    atlas = shared;
  }
  float width(const char* s, float size) { return measureLine(*atlas, decodeUtf8(s), size); }
  static inline GlyphAtlas* shared = nullptr;
  GlyphAtlas* atlas = nullptr;
};

TEST_F(TextLayoutTest, WidthsAreAdvancesWithKerningAndScaleWithSize) {
  EXPECT_LT(width("ii", 20), width("WW", 20));
  const Glyph& a = atlas->glyph(U'A');
  const Glyph& v = atlas->glyph(U'V');
  // Glyph metrics are stored at the atlas's base size, so k scales them to size 20.
  float k = 20.0f / GlyphAtlas::basePixels();
  EXPECT_NEAR(width("AV", 20), (a.advance + atlas->kerning(U'A', U'V') + v.advance) * k, 1e-3f);
  EXPECT_NEAR(width("Sheriff", 40), 2.0f * width("Sheriff", 20), 1e-3f);
  EXPECT_EQ(width("", 20), 0.0f);
  // DejaVu Sans: a digit is a little over half an em wide.
  EXPECT_NEAR(width("0", 100), 63.6f, 1.0f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheBox) {
  TextLayoutOptions o;
  o.fontSize = 20;
  o.wrap = true;
  // One unit too narrow for the first two words, so each word gets its own line. The first line's
  // width equals "gold" alone, so the space at the break is not counted.
  o.boxWidth = width("gold silver", 20) - 1.0f;
  TextLayout lay = layoutText(*atlas, "gold silver copper", o);
  ASSERT_EQ(lay.lineWidths.size(), 3u);
  EXPECT_NEAR(lay.lineWidths[0], width("gold", 20), 1e-3f);
  EXPECT_NEAR(lay.lineWidths[2], width("copper", 20), 1e-3f);
  for (float w : lay.lineWidths)
    EXPECT_LE(w, o.boxWidth);
  EXPECT_NEAR(lay.height, 3.0f * lay.lineHeight, 1e-3f);
  // Two words that fit share a line.
  o.boxWidth = width("gold silver", 20) + 1.0f;
  EXPECT_EQ(layoutText(*atlas, "gold silver copper", o).lineWidths.size(), 2u);
}

TEST_F(TextLayoutTest, BreaksAWordLongerThanTheBoxAndHonoursNewlines) {
  TextLayoutOptions o;
  o.fontSize = 20;
  o.wrap = true;
  // Three letters fit with half a unit to spare, so seven split into 3, 3 and 1.
  o.boxWidth = width("WWW", 20) + 0.5f;
  TextLayout lay = layoutText(*atlas, "WWWWWWW", o);
  ASSERT_EQ(lay.lineWidths.size(), 3u);
  EXPECT_NEAR(lay.lineWidths[2], width("W", 20), 1e-3f);
  TextLayout lines = layoutText(*atlas, "one\ntwo\r\n\nfour", TextLayoutOptions{});
  // "\r\n" counts as one break, and the blank line is kept with width 0.
  EXPECT_EQ(lines.lineWidths.size(), 4u);
  EXPECT_EQ(lines.lineWidths[2], 0.0f);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
  TextLayoutOptions o;
  o.fontSize = 30;
  o.boxWidth = 400;
  for (float align : {0.0f, 0.5f, 1.0f}) {
    o.alignX = align;
    TextLayout lay = layoutText(*atlas, "HIH", o);
    ASSERT_FALSE(lay.glyphs.empty());
    float left = lay.glyphs.front().x0, right = lay.glyphs.back().x1;
    float mid = (left + right) * 0.5f;
    // For line width w the middle should be w / 2, 200 or 400 - w / 2 for the three alignments.
    // The tolerance allows for side bearings that differ between the ends.
    EXPECT_NEAR(mid, align * 400.0f + (0.5f - align) * lay.lineWidths[0], 3.0f) << align;
    // Glyphs sit inside the block (their quads carry the distance field's margin).
    float margin = GlyphAtlas::spread() * lay.scale + 0.5f;
    for (const PlacedGlyph& g : lay.glyphs) {
      // The block starts at y = 0 and extends down to -height.
      EXPECT_LE(g.y1, margin);
      EXPECT_GE(g.y0, -lay.height - margin);
    }
  }
}

TEST_F(TextLayoutTest, UnknownCodePointsDrawAsAQuestionMark) {
  const Glyph& q = atlas->glyph(U'?');
  const Glyph& missing = atlas->glyph(U'\U0010FFFD');
  // A code point the font lacks borrows the metrics of '?', so text keeps a visible mark and a
  // sensible width.
  EXPECT_EQ(missing.advance, q.advance);
  EXPECT_FALSE(atlas->glyph(U'ñ').blank);
  EXPECT_TRUE(atlas->glyph(U' ').blank);
  // A space draws nothing but must still move the pen.
  EXPECT_GT(atlas->glyph(U' ').advance, 0.0f);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  struct {
    std::string in;
    std::u32string out;
  } cases[] = {
      {"abc", U"abc"},
      {"a\xC3\xB1o", U"año"},
      {"\xE2\x82\xAC", U"€"},
      {"\xF0\x9F\x90\x8E", U"\U0001F40E"},
      {"x\xFFy", U"x\uFFFDy"},
      {"\xC3", U"\uFFFD"},
      {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
  };
  // In the last case E2 expects a continuation byte and '(' is not one, so E2 alone is replaced,
  // '(' is decoded normally and the stray A1 is replaced as well.
  for (auto& c : cases)
    EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
}

TEST(GlyphAtlasLoad, ReportsAMissingOrBrokenFont) {
  std::string error;
  EXPECT_EQ(GlyphAtlas::load("/nonexistent/font.ttf", error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
  error.clear();
  // Sixty-four equal bytes are no font, so loading must return null with a message.
  EXPECT_EQ(GlyphAtlas::fromMemory(std::vector<unsigned char>(64, 7), error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace drovan
