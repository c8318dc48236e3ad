// The bot's story errands on the real overworld: back from a hunt in the open country, it rides
// where the chapter asks. Weakening towns, it makes for the hunting ground that costs the
// sheriff towns still standing the most health; against the sheriffs, for the office of one
// still standing; with the final mission open, for its gate in the snow.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "fixtures/ReturningPlayer.h"
#include "platform/core/Engine.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

struct Errand {
  const char* name;
  int chapter;
  std::vector<int> sheriffs;  // Los Puercos, Peor, Cazador, Montero, Cadena
  std::vector<float> health;  // the nine towns
  const char* expected;
};

class StoryPlanner : public ::testing::TestWithParam<Errand> {};

TEST_P(StoryPlanner, RidesWhereTheChapterAsks) {
  const Errand& c = GetParam();
  Engine engine;
  registerGameAssets(engine);
  registerBuildList(engine);
  GlobalSave& gs = test::returningPlayer(engine);
  gs.chapter = c.chapter;
  for (size_t k = 0; k < c.sheriffs.size() && k < gs.UL_sheriff.size(); ++k)
    gs.UL_sheriff[k].amountStored = c.sheriffs[k];
  gs.cityHealth = c.health;
  // Back from the plains, at their camp: out in the open country.
  gs.loc = "HUNT_plains";
  gs.saveData();
  std::unique_ptr<Autoplayer> bot = makeGameAutoplayer(engine, 3);
  engine.setInputSource(bot.get());
  ASSERT_TRUE(engine.start(engine.scenes().indexOf("Overworld")));

  const AutoplayJournal& j = bot->journal();
  std::string errand;
  for (int frame = 0; frame < 2400 && errand.empty(); ++frame) {
    engine.step();
    for (const std::string& line : j.lines())
      if (line.find("autoplay: frame") == 0 && j.actionCount("story") > 0 &&
          (line.find("hunt at") != std::string::npos ||
           line.find("to confront") != std::string::npos ||
           line.find("final mission") != std::string::npos))
        errand = line;
  }
  EXPECT_NE(errand.find(c.expected), std::string::npos) << "the errand: " << errand;
  EXPECT_EQ(j.errors(), 0);
  if (::testing::Test::HasFailure())
    for (const std::string& line : j.lines())
      std::printf("%s\n", line.c_str());
}

const std::vector<float> kWhole(9, 100.0f);

INSTANTIATE_TEST_SUITE_P(
    ByChapter, StoryPlanner,
    ::testing::Values(
        // Only Los Puercos standing: the river bend costs it the most.
        Errand{"LosPuercosLeft",
               0,
               {0, 1, 1, 1, 1},
               {100, 100, 100, 100, 60, 0, 0, 0, 0},
               "hunt at RIVER BEND"},
        // Only Cazador standing: the coast (a third of the points) before the desert (a fifth).
        Errand{"CazadorLeft",
               0,
               {1, 1, 0, 1, 1},
               {100, 100, 100, 100, 0, 0, 80, 0, 0},
               "hunt at THE COAST"},
        // Peor and Montero both standing: the desert harms both of them.
        Errand{"PeorAndMonteroLeft",
               0,
               {1, 0, 1, 0, 1},
               {100, 100, 100, 100, 0, 90, 0, 90, 0},
               "hunt at RED DESERT"},
        // The sheriffs: the one still standing.
        Errand{"MonteroSheriffLeft", 1, {2, 2, 2, 1, 2}, kWhole, "confront the sheriff of Montero"},
        // The final mission.
        Errand{"FinalGate", 2, {2, 2, 2, 2, 2}, kWhole, "final mission's gate"}),
    [](const ::testing::TestParamInfo<Errand>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace drovan
