// The story's boss chase (Cadena's, where cutscene 4 leads) is ridden in the snow at night.

#include <gtest/gtest.h>

#include "content/SceneRegistry.h"
#include "platform/core/Engine.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

// Hands a GlobalSave to Cadena's chase and reads the sky back once the scene has run. Snow is
// forced in each row: GeneralDay becomes SnowDay and StormNight becomes SnowNight, while the boss
// stage turns even GeneralDay into SnowNight. The save must exist before the chase starts.
TEST(BossChase, CadenasChaseForcesSnowAndTheBossRidesAtNight) {
  struct Case {
    bool boss;
    skyTypes handed;
    skyTypes expected;
  };
  for (const Case& c : {Case{true, skyTypes::GeneralDay, skyTypes::SnowNight},
                        Case{false, skyTypes::GeneralDay, skyTypes::SnowDay},
                        Case{false, skyTypes::StormNight, skyTypes::SnowNight}}) {
    Engine engine;
    registerChaseScenes(engine.scenes());
    GlobalSave& gs = engine.createObject("GlobalSave").addComponent<GlobalSave>();
    engine.step();
    gs.bossStage = c.boss;
    gs.SkyType = c.handed;
    ASSERT_TRUE(engine.start(engine.scenes().indexOf("chase_cadena")));
    engine.run(3);
    EXPECT_EQ(GlobalSave::GSinstance(engine)->SkyType, c.expected) << c.boss;
  }
}

}  // namespace
}  // namespace drovan
