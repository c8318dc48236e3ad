#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/SpriteLibrary.h"

namespace drovan {
namespace {

std::vector<std::string> iconList() {
  std::ifstream in(std::string(DROVAN_SOURCE_DIR) + "/src/content/icons.txt");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

TEST(IconList, IsSortedWithoutRepeats) {
  std::vector<std::string> names = iconList();
  ASSERT_FALSE(names.empty());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// Only where the build made the atlas (it needs node, rsvg-convert and the icon collection):
// a misspelt name is left out of the atlas with a build message that is easy to miss.
TEST(IconList, EveryListedIconIsInTheBuiltAtlas) {
  Engine engine;
  auto& sprites = engine.service<SpriteLibrary>();
  if (!std::filesystem::exists(sprites.iconAtlas() + ".png"))
    GTEST_SKIP() << "no icon atlas was built";
  ASSERT_TRUE(sprites.iconsLoaded());
  for (const std::string& name : iconList())
    EXPECT_TRUE(sprites.hasSprite("icon:" + name)) << name;
  ASSERT_TRUE(sprites.spriteSize("icon:horse-head"));
  EXPECT_GT(sprites.spriteSize("icon:horse-head")->x, 16.0f);
}

}  // namespace
}  // namespace drovan
