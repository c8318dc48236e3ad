/*
 * Checks how the sprite library loads an icon atlas, made of a PNG and a text index, and how it
 * takes sprites added from raw pixels. Each atlas test writes its files, points the library at
 * their common base path and queries names, sizes and alpha; bad input must give missing sprites
 * and few log lines, not a failure. The define has to precede the stb include and may appear in
 * only one source file of a program, since it emits the function bodies.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/SpriteLibrary.h"

namespace drovan {
namespace {

namespace fs = std::filesystem;

// A 4 x 2 atlas: "left" is the left 2 x 2 block, "right" the right one. Alpha 255 except the
// top-left pixel of "right" (alpha 0) and the bottom-right pixel of "left" (alpha 128).
struct AtlasFiles {
  // The tag keeps the files of different tests apart.
  explicit AtlasFiles(const std::string& tag)
      : base((fs::temp_directory_path() /
              ("drovan-sprites-" + tag + "-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed())))
                 .string()) {}
  ~AtlasFiles() {
    // The error_code overload keeps remove from throwing inside a destructor.
    std::error_code ec;
    fs::remove(base + ".png", ec);
    fs::remove(base + ".index", ec);
  }
  void write(const std::string& index) {
    // Four bytes per pixel with alpha last, so pixel (x, y) has its alpha at (y * 4 + x) * 4 + 3:
    // byte 11 for the first change below and 23 for the second.
    std::vector<uint8_t> px(4 * 2 * 4, 255);
    px[(0 * 4 + 2) * 4 + 3] = 0;    // row 0 (top), x 2: top-left of "right"
    px[(1 * 4 + 1) * 4 + 3] = 128;  // row 1 (bottom), x 1: bottom-right of "left"
    // The last argument is the row stride, 4 pixels of 4 bytes. A failed assertion leaves only
    // this function, and the calling test goes on.
    ASSERT_TRUE(stbi_write_png((base + ".png").c_str(), 4, 2, 4, px.data(), 16));
    // The temporary stream closes at the end of the statement, so the index is complete on disk
    // before the library reads it.
    std::ofstream(base + ".index") << index;
  }
  std::string base;
};

TEST(SpriteLibrary, ReadsIconsFromTheAtlasWithTheirSizesAndAlpha) {
  Engine engine;
  AtlasFiles files("read");
  files.write("atlas 4 2\nleft 0 0 2 2\nright 2 0 2 2\n");
  auto& sprites = engine.service<SpriteLibrary>();
  sprites.setIconAtlas(files.base);
  EXPECT_TRUE(sprites.hasSprite("icon:left"));
  EXPECT_TRUE(sprites.hasSprite("icon:right"));
  EXPECT_FALSE(sprites.hasSprite("left")) << "icons answer only with their prefix";
  EXPECT_EQ(sprites.iconNames(), (std::vector<std::string>{"left", "right"}));
  ASSERT_TRUE(sprites.spriteSize("icon:right"));
  EXPECT_EQ(*sprites.spriteSize("icon:right"), (Vector2{2, 2}));
  const SpriteFrame* right = sprites.find("icon:right");
  ASSERT_NE(right, nullptr);
  // Coordinates run 0..1 with y upwards while PNG rows run downwards, so y 0.75 in a 2 x 2 icon is
  // the centre of the top row.
  EXPECT_FLOAT_EQ(right->alphaAt({0.25f, 0.75f}), 0.0f);  // top left of "right"
  EXPECT_FLOAT_EQ(right->alphaAt({0.75f, 0.75f}), 1.0f);
  const SpriteFrame* left = sprites.find("icon:left");
  ASSERT_NE(left, nullptr);
  EXPECT_NEAR(left->alphaAt({0.75f, 0.25f}), 128.0f / 255.0f, 1e-6f);  // bottom right
  EXPECT_FLOAT_EQ(left->alphaAt({0.25f, 0.25f}), 1.0f);
}

TEST(SpriteLibrary, AMissingAtlasIsOneNoticeAndNoIcons) {
  Engine engine;
  auto& sprites = engine.service<SpriteLibrary>();
  sprites.setIconAtlas((fs::temp_directory_path() / "drovan-no-such-atlas").string());
  EXPECT_FALSE(sprites.hasSprite("icon:horse-head"));
  // A second name and a size query must not add another notice: the missing atlas is reported
  // once, not per lookup.
  EXPECT_FALSE(sprites.hasSprite("icon:revolver"));
  EXPECT_FALSE(sprites.spriteSize("icon:horse-head"));
  EXPECT_FALSE(sprites.iconsLoaded());
  int notices = 0;
  for (const LogLine& l : engine.log().lines())
    if (l.text.find("no icon atlas") != std::string::npos) ++notices;
  EXPECT_EQ(notices, 1);
}

TEST(SpriteLibrary, AnUnknownIconIsNoticedOncePerName) {
  Engine engine;
  AtlasFiles files("unknown");
  files.write("atlas 4 2\nleft 0 0 2 2\n");
  auto& sprites = engine.service<SpriteLibrary>();
  sprites.setIconAtlas(files.base);
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(sprites.hasSprite("icon:nope"));
  int notices = 0;
  for (const LogLine& l : engine.log().lines())
    if (l.text.find("\"nope\"") != std::string::npos) ++notices;
  EXPECT_EQ(notices, 1);
}

TEST(SpriteLibrary, IndexLinesOutsideTheSheetOrWithOddNamesAreLeftOut) {
  Engine engine;
  AtlasFiles files("bad");
  // Only "ok" fits: "wide" ends at x 2 + 3 = 5 on a sheet 4 wide, "neg" starts left of it, "empty"
  // has no width and "short" lacks its size. "../x" and "BIG" have valid rects and fall on their
  // names alone.
  files.write(
      "atlas 4 2\nok 0 0 2 2\nwide 2 0 3 2\nneg -1 0 2 2\nempty 0 0 0 2\n../x 0 0 1 1\n"
      "short 0 0\nBIG 0 0 1 1\n");
  auto& sprites = engine.service<SpriteLibrary>();
  sprites.setIconAtlas(files.base);
  EXPECT_EQ(sprites.iconNames(), (std::vector<std::string>{"ok"}));
}

TEST(SpriteLibrary, AnIndexThatDoesNotMatchItsPictureReadsNothing) {
  Engine engine;
  AtlasFiles files("mismatch");
  // The rect of "left" would fit the real 4 x 2 picture, but the wrong sheet size in the header
  // rejects the whole atlas.
  files.write("atlas 8 8\nleft 0 0 2 2\n");
  auto& sprites = engine.service<SpriteLibrary>();
  sprites.setIconAtlas(files.base);
  EXPECT_FALSE(sprites.hasSprite("icon:left"));
  EXPECT_FALSE(sprites.iconsLoaded());
}

TEST(SpriteLibrary, AddedSpritesNeedMatchingPixelsAndBumpTheVersion) {
  Engine engine;
  auto& sprites = engine.service<SpriteLibrary>();
  uint64_t v = sprites.version();
  // A 2 x 2 sprite needs 2 * 2 * 4 = 16 bytes, so 15 is refused and leaves nothing under the name.
  EXPECT_FALSE(sprites.addSprite("dot", 2, 2, std::vector<uint8_t>(15, 255)));
  EXPECT_FALSE(sprites.hasSprite("dot"));
  EXPECT_TRUE(sprites.addSprite("dot", 2, 2, std::vector<uint8_t>(16, 255)));
  EXPECT_TRUE(sprites.hasSprite("dot"));
  EXPECT_GT(sprites.version(), v);
}

}  // namespace
}  // namespace drovan
