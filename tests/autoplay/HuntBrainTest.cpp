// The bot on a real hunting ground, through the input path of each control style: it steps to
// the stand nearest the game, turns to a deer standing well off to one side (the right button
// and the mouse, a finger dragged over the view, a drag begun on the D-pad), shoots it dead and
// takes the hunt home through "END HUNTING", the towns paying for the points.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "autoplay/Autoplayer.h"
#include "autoplay/HuntBrain.h"
#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "fixtures/ReturningPlayer.h"
#include "hunting/AnimalStats.h"
#include "hunting/huntingMaster.h"
#include "hunting/huntingRegion.h"
#include "overworld/owCities.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

bool journalHas(const AutoplayJournal& j, const std::string& text) {
  for (const std::string& line : j.lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(HuntBrain, TheViewAnglesLookAlongTheDirection) {
  // The hunting view counts yaw to the right and pitch upwards from the hunter's rest.
  struct Case {
    Vector3 direction;
    float restYaw;
    Vector2 angles;
  };
  const Case cases[] = {
      {{0, 0, 1}, 0.0f, {0.0f, 0.0f}},
      {{1, 0, 0}, 0.0f, {90.0f, 0.0f}},
      {{-1, 0, 1}, 0.0f, {-45.0f, 0.0f}},
      {{0, 1, 1}, 0.0f, {0.0f, 45.0f}},
      // A hunter resting a quarter turn to the right sees the east straight ahead.
      {{1, 0, 0}, 90.0f, {0.0f, 0.0f}},
      {{0, -1, -1}, 180.0f, {0.0f, -45.0f}},
  };
  for (const Case& c : cases) {
    const Vector2 a = HuntBrain::anglesToward(c.direction, Quaternion::euler(0, c.restYaw, 0));
    EXPECT_NEAR(std::remainder(a.x - c.angles.x, 360.0f), 0.0f, 0.01f) << c.restYaw;
    EXPECT_NEAR(a.y, c.angles.y, 0.01f) << c.restYaw;
  }
}

enum class Control { Desktop, PhoneDrag, PhonePad };

class HuntBot : public ::testing::TestWithParam<Control> {};

TEST_P(HuntBot, TurnsToADeerOffToOneSideShootsItAndEndsTheHunt) {
  EngineConfig config;
  config.mobile = GetParam() != Control::Desktop;
  Engine engine{config};
  registerGameAssets(engine);
  registerBuildList(engine);
  GlobalSave& gs = test::returningPlayer(engine);
  gs.huntRegion = hRegions::plains;
  gs.settings.joystickMode =
      GetParam() == Control::PhoneDrag ? joystickStyle::ScreenBased : joystickStyle::DpadLarge;
  const std::vector<float> healthBefore = gs.cityHealth;
  std::unique_ptr<Autoplayer> bot = makeGameAutoplayer(engine, 11);
  engine.setInputSource(bot.get());
  ASSERT_TRUE(engine.start(engine.scenes().indexOf("hunt_plains")));

  // The stand is chosen and the hunt begins.
  huntingMaster* hm = nullptr;
  for (int i = 0; i < 900 && !(hm && hm->SetLoc); ++i) {
    engine.step();
    hm = engine.findObjectOfType<huntingMaster>();
  }
  ASSERT_TRUE(hm && hm->SetLoc) << "no stand was confirmed";
  const AutoplayJournal& j = bot->journal();
  EXPECT_TRUE(journalHas(j, "nearest the game"));
  engine.run(30);

  // A deer 18 m off, two thirds of a right angle to the right of where the hunter looks.
  GameObject* hunter = hm->hunter();
  ASSERT_NE(hunter, nullptr);
  const Vector3 eye = hunter->transform().position();
  const float yaw = hm->_currentAngles.x + 60.0f;
  const Vector3 along = hm->_initialOrientation * Quaternion::euler(0, yaw, 0) * Vector3::forward();
  Vector3 spot = eye + Vector3{along.x, 0.0f, along.z}.normalized() * 18.0f;
  if (auto ground =
          engine.service<PhysicsWorld>().raycast(spot + Vector3{0, 40, 0}, Vector3::down(), 80.0f))
    spot = ground->point;
  GameObject* deer = engine.instantiate("animal_deer", spot);
  ASSERT_NE(deer, nullptr);
  const Ref<AnimalStats> stats(deer->getComponent<AnimalStats>());
  ASSERT_TRUE(stats);
  // Any hit drops it: what is tested is the turn and the aim, not a revolver's power.
  stats->HP = 1.0f;

  const std::string hunt = engine.scenes().activeScene().name;
  int frame = 0;
  for (; frame < 2400 && stats && !stats->dead; ++frame)
    engine.step();
  ASSERT_TRUE(stats) << "the deer left the scene";
  EXPECT_TRUE(stats->dead) << "the deer still stands after " << frame << " frames";

  // Home through the prompt; the towns the plains harm pay for the points.
  for (int i = 0; i < 7000 && engine.scenes().activeScene().name == hunt; ++i)
    engine.step();
  EXPECT_NE(engine.scenes().activeScene().name, hunt) << "the hunt was never ended";
  EXPECT_TRUE(journalHas(j, "ends the hunt"));
  EXPECT_TRUE(journalHas(j, "kills a Deer"));
  EXPECT_TRUE(journalHas(j, "the hunt costs Ismael health"));
  const GlobalSave* after = GlobalSave::GSinstance(engine);
  ASSERT_NE(after, nullptr);
  EXPECT_LT(after->cityHealth[static_cast<size_t>(owCities::Ismael)],
            healthBefore[static_cast<size_t>(owCities::Ismael)]);
  EXPECT_EQ(j.errors(), 0);
  if (::testing::Test::HasFailure())
    for (const std::string& line : j.lines())
      std::printf("%s\n", line.c_str());
}

INSTANTIATE_TEST_SUITE_P(EachControlStyle, HuntBot,
                         ::testing::Values(Control::Desktop, Control::PhoneDrag, Control::PhonePad),
                         [](const ::testing::TestParamInfo<Control>& p) {
                           return p.param == Control::Desktop     ? std::string("Desktop")
                                  : p.param == Control::PhoneDrag ? std::string("PhoneDrag")
                                                                  : std::string("PhonePad");
                         });

}  // namespace
}  // namespace drovan
