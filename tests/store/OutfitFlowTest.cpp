// The way a player buys an outfit: from the title's OUTFITS into the outfit screen, buying and
// wearing the long duster, riding a chase in it, and finding it bought and worn after a restart,
// on a desktop (the binary save file) and on a phone (the JSON preference).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chase/controlCenter.h"
#include "content/BuildList.h"
#include "content/OutfitScreenScene.h"
#include "content/TitleScreenScene.h"
#include "fixtures/InputDriver.h"
#include "platform/core/Engine.h"
#include "platform/media/MeshRenderer.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

std::filesystem::path freshDataDir(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(DROVAN_BINARY_DIR) / "test_store_data" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The game from its title on one data folder.
struct Game {
  Game(bool phone, const std::filesystem::path& dir)
      : engine([&] {
          EngineConfig c;
          c.mobile = phone;
          c.dataDir = dir.string();
          return c;
        }()),
        drive(engine) {
    registerBuildList(engine);
    engine.start(engine.scenes().indexOf("TitleScreen"));
    engine.run(60);
    gs = GlobalSave::GSinstance(engine);
  }
  std::string scene() { return engine.scenes().activeScene().name; }
  void press(const CanvasBox& box) {
    if (engine.input().isMobile())
      drive.tap(box.screenPoint());
    else
      drive.click(box.screenPoint());
    engine.run(25);
  }
  bool runUntil(const std::string& name, int frames) {
    for (int i = 0; i < frames && scene() != name; ++i)
      engine.step();
    return scene() == name;
  }
  Engine engine;
  test::InputDriver drive;
  GlobalSave* gs = nullptr;
};

class OutfitFlow : public ::testing::TestWithParam<bool> {};

TEST_P(OutfitFlow, TheDusterBoughtFromTheTitleIsWornInAChaseAndAfterARestart) {
  const bool phone = GetParam();
  const auto dir = freshDataDir(phone ? "flow_phone" : "flow_desktop");
  {
    Game game(phone, dir);
    ASSERT_NE(game.gs, nullptr);
    game.gs->_loot = 400;
    game.gs->saveData();
    game.press({{0.0f, 0.0f}, {10.0f, 10.0f}});  // any press opens the main menu
    game.engine.run(40);
    game.press(titleLayout::outfits);
    ASSERT_TRUE(game.runUntil("Outfits", 200));
    game.engine.run(30);
    game.press(outfitLayout::skinElement(1));
    game.press(outfitLayout::buySkinBtn);
    EXPECT_EQ(game.gs->_loot, 150);
    game.press(outfitLayout::btn_confirm);
    ASSERT_TRUE(game.runUntil("TitleScreen", 200));

    // A lawman's touch later: the chase of Ines.
    game.gs->loc = "Ines";
    game.gs->tutorial2 = true;
    game.engine.scenes().loadScene("chase_ines");
    game.engine.run(3);
    GameObject* rider = game.engine.find("KeldRider");
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->getComponent<MeshRenderer>()->mesh, "figure:rider-duster");
    const controlCenter* cc = game.engine.findObjectOfType<controlCenter>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->skinBonus(), 4) << "the duster smashes obstacles";
  }
  Game restarted(phone, dir);
  EXPECT_EQ(restarted.gs->outfit_current, 1);
  EXPECT_TRUE(restarted.gs->ownsOutfit(1));
  EXPECT_EQ(restarted.gs->_loot, 150);
}

INSTANTIATE_TEST_SUITE_P(BothStores, OutfitFlow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "phone" : "desktop";
                         });

}  // namespace
}  // namespace drovan
