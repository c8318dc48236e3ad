// The clock, weather, music and map hooked into the real overworld hub and rider.

#include "OwHubFixture.h"
#include "content/OverworldAmbience.h"
#include "overworld/owMinimap.h"
#include "overworld/owMusicTrans.h"
#include "overworld/owWeather.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace drovan::test {
namespace {

struct AmbientOverworld : OverworldScene {
  explicit AmbientOverworld(std::function<void(GlobalSave&)> before = {})
      : OverworldScene(
            false, joystickStyle::DpadLarge,
            [](Engine& e, OverworldRig& rig) { buildOverworldAmbience(e, rig.hub); },
            std::move(before)) {
    amb.weather = engine.findObjectOfType<owWeather>();
    amb.music = engine.findObjectOfType<owMusicTrans>();
    amb.map = engine.findObjectOfType<owMinimap>();
    seconds(0.5f);
  }
  std::string playing() const {
    AudioSource* s = amb.music->aSource.get();
    return s && s->clip ? s->clip->name : "";
  }
  OverworldAmbience amb;
};

TEST(AmbienceHubTest, TheTownsThemeGreetsKeldAndAPursuitKeepsItsOwnThemeInTown) {
  AmbientOverworld s([](GlobalSave& g) { g.loc = "InesOutskirts"; });
  ASSERT_EQ(s.amb.music, s.hub->OMT.get());
  EXPECT_EQ(s.playing(), "theme_Ines");
  EXPECT_EQ(s.hub->CityWP[1].theme->name, "theme_Pau");
  s.seconds(1.0f);
  s.hub->pursuitCount = 100.0f;  // lawmen give chase
  s.seconds(2.5f);
  EXPECT_EQ(s.playing(), "theme_pursuit");
  // Keld gallops into Pau with the law behind him.
  s.rider->transform().setPosition(kPauTown);
  s.seconds(3.0f);
  EXPECT_EQ(s.gs->loc, "Pau");
  EXPECT_EQ(s.playing(), "theme_pursuit");
  s.hub->pursuitCount = 0.0f;  // they lose him: the pursuit theme dies away, Pau's comes in
  s.seconds(4.0f);
  EXPECT_EQ(s.playing(), "theme_Pau");
}

// The pursuit theme wins whenever a lawman pursues: a pursuit that begins while the arrival's
// tune is still fading in gets it once that change is done, and riding into snow does not
// fade it out.
TEST(AmbienceHubTest, APursuitGetsItsThemeEvenMidChangeAndKeepsItInTheSnow) {
  AmbientOverworld s([](GlobalSave& g) { g.loc = "InesOutskirts"; });
  s.amb.music->arrived("Pau");  // a change that runs a while
  ASSERT_TRUE(s.amb.music->changeActive);
  s.hub->pursuitCount = 100.0f;
  s.seconds(3.0f);
  EXPECT_EQ(s.playing(), "theme_pursuit");
  s.amb.music->snowEntered();
  s.seconds(2.0f);
  EXPECT_EQ(s.playing(), "theme_pursuit");
  EXPECT_GT(s.amb.music->aSource->volume, 0.0f);
}

TEST(AmbienceHubTest, TheHubsSnowAndDeparturesDriveTheWeather) {
  AmbientOverworld s([](GlobalSave& g) { g.loc = "Pau"; });
  s.amb.weather->rainTimeout = 30.0f;
  s.engine.step();
  EXPECT_FLOAT_EQ(s.hub->rainTimeout, s.amb.weather->rainTimeout);
  EXPECT_EQ(s.gs->SkyType, owWeather::skyFor(s.amb.weather->timeOfDay(), true, false));
  s.hub->snowTimeout = 3.0f;  // what the rider does in a snow area
  s.engine.step();
  EXPECT_TRUE(s.amb.weather->snowing());
  EXPECT_FALSE(s.amb.weather->raining());
  s.hub->snowTimeout = 0.0f;  // a departure clears both
  s.hub->rainTimeout = 0.0f;
  s.engine.step();
  EXPECT_FALSE(s.amb.weather->snowing());
}

TEST(AmbienceHubTest, TheRigsMapSeesTheWholeCountryAndHidesWhileThePauseMenuIsOpen) {
  AmbientOverworld s;
  owMinimap& map = *s.amb.map;
  ASSERT_EQ(&map, s.hub->owMM.get());
  EXPECT_EQ(s.hub->HUD.minimapMask.get(), map.maskRect.get());
  EXPECT_EQ(map.rider.get(), &s.rider->gameObject());
  EXPECT_GT(map.bigMapPosition.y, 500.0f);  // fitted to this world
  EXPECT_EQ(map.set, 1);
  s.hub->_pause->setActive(true);
  s.seconds(0.2f);
  EXPECT_EQ(map.set, 0);
  EXPECT_FALSE(map.miniMAP->gameObject().activeInHierarchy());
  s.hub->_pause->setActive(false);
  s.seconds(0.2f);
  EXPECT_EQ(map.set, 1);
  // Toggling the dash flashes the speed indicator.
  s.hub->flashSpeedIcon();
  EXPECT_FLOAT_EQ(map._dashRef.radialBar->fillAmount, 1.0f);
}

}  // namespace
}  // namespace drovan::test
