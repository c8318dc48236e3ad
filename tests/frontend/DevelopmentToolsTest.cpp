// The development tools of debug builds: the mesh switches and the minimap screenshot key.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixtures/InputDriver.h"
#include "frontend/DevelopmentTools.h"
#include "frontend/RemoveChildMeshes.h"
#include "frontend/minimapRender.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/SpriteRenderer.h"

namespace drovan {
namespace {

// The expected value follows the build type: NDEBUG, the macro that also turns off assert, stands
// for a release build.
TEST(DevelopmentTools, AreOnInDebugBuildsOnly) {
#ifdef NDEBUG
  EXPECT_FALSE(kDevelopmentTools);
#else
  EXPECT_TRUE(kDevelopmentTools);
#endif
}

TEST(RemoveChildMeshes, EachSwitchActsOnceOnEverythingBelowAndSaysHowMany) {
  // GTEST_SKIP returns from the test at once and reports it as skipped, not as passed.
  if (!kDevelopmentTools) GTEST_SKIP() << "a release build has no development tools";
  Engine engine;
  GameObject& root = engine.createObject("town");
  // The root's own renderer counts as well, which is why the log below says 2 objects: town and
  // house. The only sprite is on the inactive sign.
  root.addComponent<MeshRenderer>();
  GameObject& house = engine.createObject("house", &root.transform());
  MeshRenderer& wall = house.addComponent<MeshRenderer>();
  GameObject& sign = engine.createObject("sign", &house.transform());
  SpriteRenderer& board = sign.addComponent<SpriteRenderer>();
  sign.setActive(false);  // hidden ones count too
  RemoveChildMeshes& tool = root.addComponent<RemoveChildMeshes>();
  tool.removeMeshes = true;
  tool.removeSprites = true;
  engine.step();
  EXPECT_FALSE(wall.enabled());
  EXPECT_FALSE(board.enabled());
  EXPECT_TRUE(engine.log().contains("Removed the Mesh Renderer(s) from 2 objects."));
  EXPECT_TRUE(engine.log().contains("Removed the Sprite Renderer(s) from 1 objects."));
  EXPECT_FALSE(tool.removeMeshes) << "one-shot";
  // The remove switches have reset themselves by now, so this frame only adds; a switch left on
  // would work against it.
  tool.addMeshes = true;
  tool.addSprites = true;
  engine.step();
  EXPECT_TRUE(wall.enabled());
  EXPECT_TRUE(board.enabled());
  EXPECT_TRUE(engine.log().contains("Added the Mesh Renderer(s) back on 2 objects."));
  EXPECT_TRUE(engine.log().contains("Added the Sprite Renderer(s) back on 1 objects."));
  // A further frame with no switch set must do nothing, so the line is still in the log once.
  engine.step();
  EXPECT_EQ(engine.log().count("Added the Mesh Renderer(s) back on 2 objects."), 1);
}

TEST(MinimapRender, TheKeyAsksForAShotOfTheSceneInTheMinimapsFolder) {
  if (!kDevelopmentTools) GTEST_SKIP() << "a release build has no development tools";
  const auto dir = std::filesystem::path(DROVAN_BINARY_DIR) / "test_frontend_data" / "minimaps";
  std::filesystem::remove_all(dir);
  // Only the data directory is made here. The Minimaps folder inside it is left out so that the
  // check at the end shows the tool creates it.
  std::filesystem::create_directories(dir);
  EngineConfig config;
  config.dataDir = dir.string();
  Engine engine(config);
  engine.scenes().add("mapScene",
                      [](Engine& e) { e.createObject("mapper").addComponent<minimapRender>(); });
  engine.start(0);
  engine.step();
  const minimapRender* tool = engine.findObjectOfType<minimapRender>();
  ASSERT_NE(tool, nullptr);
  // The file name is the active scene's name with mapTemplate.png added directly, hence
  // mapScenemapTemplate.png.
  EXPECT_EQ(tool->shotPath(), dir.string() + "/Minimaps/mapScenemapTemplate.png");
  test::InputDriver drive(engine);
  // Press and release go to separate frames, so the tool gets a frame in which the key is down.
  drive.keyDown(Key::K);
  engine.step();
  drive.keyUp(Key::K);
  engine.step();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Minimaps"));
  // A headless run has no window to take the picture from: it says so instead.
  EXPECT_TRUE(engine.log().containsPart("no window draws this run"));
  EXPECT_FALSE(engine.log().containsPart("Took screenshot to:"));
}

}  // namespace
}  // namespace drovan
