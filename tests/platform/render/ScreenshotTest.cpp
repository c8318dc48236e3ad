#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <filesystem>

#include "platform/render/Screenshot.h"

namespace drovan {
namespace {

TEST(Screenshot, WritesThePictureTopRowFirst) {
  // OpenGL reads rows bottom up: row 0 (red) is the bottom of the picture.
  std::vector<uint8_t> px = {255, 0, 0,   255, 255, 0, 0,   255, 255, 0, 0,   255,
                             0,   0, 255, 255, 0,   0, 255, 255, 0,   0, 255, 255};
  auto path = std::filesystem::temp_directory_path() / "drovan_screenshot_test.png";
  std::string error;
  ASSERT_TRUE(writePng(path.string(), 3, 2, px, error)) << error;
  int w = 0, h = 0, n = 0;
  unsigned char* img = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(img[2], 255);   // first pixel of the file: blue, the top row
  EXPECT_EQ(img[12], 255);  // second row: red
  stbi_image_free(img);
  std::filesystem::remove(path);
}

TEST(Screenshot, ReportsWhatCannotBeWritten) {
  std::string error;
  EXPECT_FALSE(writePng("/nonexistent-dir/shot.png", 1, 1, {0, 0, 0, 255}, error));
  EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
  EXPECT_FALSE(writePng("/tmp/x.png", 2, 2, {0, 0, 0, 255}, error));
  EXPECT_EQ(error, "no pixels to write");
}

}  // namespace
}  // namespace drovan
