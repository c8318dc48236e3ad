/*
 * Checks how skydomeSystem turns the sky type in the game state into what a mission shows: the
 * matching set's particle effect, ambient loop, trail set, sky colour and darkness. SkyScene
 * builds six sets and steps once, which applies the sky handed over. Later changes to SkyType, or
 * to the chaseOver answer, take effect on the following step. The remaining tests cover forced
 * snow, the weather that follows a moving point, and the switch between game time and real time.
 */
#include "OverworldFixture.h"
#include "frontend/skydomeSystem.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"
#include "platform/media/ParticleEffect.h"

namespace drovan::test {
namespace {

// A mission scene's sky with six sets: storms rain, snow skies snow, nights are dark.
struct SkyScene : OverworldFixture {
  // The sets are looked up by the number of their skyTypes value, so the order of names must match
  // the enum. The values are derived from the index to tell the sets apart: StormNight, index 3,
  // gets trail set 13 and a red of 0.3, and odd indexes are night. The two General sets have no
  // effect and no sound, so linkedPS may be null.
  SkyScene(skyTypes handed, bool forceSnow, bool chase = false, bool boss = false) {
    gs->SkyType = handed;
    gs->bossStage = boss;
    GameObject& master = engine.createObject("masterSKY");
    sky = &host->addComponent<skydomeSystem>();
    sky->masterSKY = &master;
    sky->forceSnow = forceSnow;
    sky->inChase = chase;
    // The callback writes through this, so the scene has to stay where it was built.
    sky->setTrailSet = [this](int s) { trail = s; };
    const char* names[] = {"GeneralDay", "GeneralNight", "StormDay",
                           "StormNight", "SnowDay",      "SnowNight"};
    for (int i = 0; i < 6; ++i) {
      skydomeSystem::skyset set;
      set.name = names[i];
      set.night = i % 2 == 1;
      set.initTrailSet = 10 + i;
      set.skyMat = Material::create(names[i], "Sky");
      set.skyMat->setColor("_SkyZenith", Color{0.1f * static_cast<float>(i), 0, 0, 1});
      if (i >= 2) {
        GameObject& fx = engine.createObject(std::string(names[i]) + "_fx", &master.transform());
        set.linkedPS = &fx.addComponent<ParticleEffect>();
        set.linkedPS->playOnAwake = false;
        set.customSound =
            engine.service<MediaService>().clips().add(i < 4 ? "rain_loop" : "wind_loop", 4);
      }
      sky->skydomeSets.push_back(set);
    }
    engine.step();
  }
  skydomeSystem* sky = nullptr;
  int trail = -1;
};

TEST(skydomeSystemTest, ShowsTheHandedOverSkyWithItsEffectSoundTrailAndDarkness) {
  SkyScene s(skyTypes::StormNight, false);
  const auto& set = s.sky->skydomeSets[3];
  EXPECT_TRUE(set.linkedPS->isPlaying());
  EXPECT_FALSE(s.sky->skydomeSets[2].linkedPS->isPlaying());
  ASSERT_NE(s.sky->ambience(), nullptr);
  EXPECT_TRUE(s.sky->ambience()->isPlaying());
  EXPECT_TRUE(s.sky->ambience()->loop);
  // The ambient loop plays at a fixed 0.66, not at full volume.
  EXPECT_FLOAT_EQ(s.sky->ambience()->volume, 0.66f);
  EXPECT_EQ(s.sky->ambience()->clip->name, "rain_loop");
  EXPECT_EQ(s.trail, 13);
  // Night sets give a darkness of 0.5 and day sets 0.
  EXPECT_FLOAT_EQ(s.engine.globalFloat("_dark"), 0.5f);
  EXPECT_FLOAT_EQ(s.engine.service<MediaService>().globalColor("_SkyZenith").r, 0.3f);
  EXPECT_EQ(s.sky->temp, skyTypes::StormNight);
}

TEST(skydomeSystemTest, ANewSkyTypeIsAppliedOnTheNextFrame) {
  SkyScene s(skyTypes::StormDay, false);
  EXPECT_FLOAT_EQ(s.engine.globalFloat("_dark"), 0.0f);
  s.gs->SkyType = skyTypes::GeneralNight;
  s.engine.step();
  // The old set's effect must be stopped explicitly, since the new set has none of its own to
  // replace it.
  EXPECT_FALSE(s.sky->skydomeSets[2].linkedPS->isPlaying());
  EXPECT_FALSE(s.sky->ambience()->isPlaying());  // a clear night has no ambient loop
  EXPECT_FLOAT_EQ(s.engine.globalFloat("_dark"), 0.5f);
  EXPECT_EQ(s.trail, 11);
}

TEST(skydomeSystemTest, ForcedSnowTurnsEverySkyIntoItsSnowForm) {
  struct Row {
    skyTypes handed;
    bool boss;
    skyTypes shown;
  };
  // Rain is lost but day and night are kept, except in the last row: a boss stage turns even
  // GeneralDay into SnowNight.
  for (Row r : {Row{skyTypes::GeneralDay, false, skyTypes::SnowDay},
                Row{skyTypes::StormDay, false, skyTypes::SnowDay},
                Row{skyTypes::GeneralNight, false, skyTypes::SnowNight},
                Row{skyTypes::StormNight, false, skyTypes::SnowNight},
                Row{skyTypes::GeneralDay, true, skyTypes::SnowNight}}) {
    SkyScene s(r.handed, true, true, r.boss);
    // The snow form is written back to the game state, so later readers of SkyType get the sky
    // that is shown.
    EXPECT_EQ(s.gs->SkyType, r.shown);
    EXPECT_TRUE(s.sky->skydomeSets[static_cast<size_t>(r.shown)].linkedPS->isPlaying());
    EXPECT_EQ(s.sky->ambience()->clip->name, "wind_loop");
  }
}

TEST(skydomeSystemTest, WeatherFollowsThePointAndRainLeansUntilTheChaseIsOver) {
  SkyScene s(skyTypes::StormDay, false, true);
  bool over = false;
  // Reads the local by reference, so setting over further down changes the answer on the next
  // frame.
  s.sky->chaseOver = [&] { return over; };
  GameObject& fx = s.engine.createObject("rain");
  s.sky->ps_rain = &fx.addComponent<ParticleEffect>();
  GameObject& tracker = s.engine.createObject("tracker");
  GameObject& rider = s.engine.createObject("rider");
  rider.transform().setPosition({10, 0, 5});
  // A yaw of 90 degrees faces +x, so the lead of 8 shows in x: 10 + 8 = 18.
  rider.transform().setEulerAngles({0, 90, 0});
  s.sky->weatherTracker = &tracker;
  s.sky->followPoint = &rider;
  s.sky->offset.y = 30.0f;  // pushed up; it settles back
  s.seconds(2.0f);
  // The height eases back from 30 to 12; 2 s is enough to come within 0.1.
  EXPECT_NEAR(s.sky->offset.y, 12.0f, 0.1f);
  Vector3 at = tracker.transform().position();
  EXPECT_NEAR(at.x, 10.0f + 8.0f, 0.05f);  // ahead along the rider's heading (+x)
  EXPECT_NEAR(at.y, 12.0f, 0.1f);
  EXPECT_FLOAT_EQ(s.sky->ps_rain->startRotation.x, 55.0f);
  over = true;
  s.engine.step();
  // Once the chase is over, the lean goes from 55 to 90 and the forward offset to 0 in a single
  // frame, without easing.
  EXPECT_FLOAT_EQ(s.sky->ps_rain->startRotation.x, 90.0f);
  EXPECT_FLOAT_EQ(s.sky->offset.z, 0.0f);
}

TEST(skydomeSystemTest, EffectsSwitchBetweenRealAndGameTime) {
  SkyScene s(skyTypes::SnowDay, false);
  s.sky->PlayUnscaled();
  // Covers the effects of all sets, not just the SnowDay one on show, so a later sky change keeps
  // the chosen time mode.
  for (auto& set : s.sky->skydomeSets)
    if (set.linkedPS) {
      EXPECT_TRUE(set.linkedPS->useUnscaledTime);
    }
  s.sky->PlayScaled();
  for (auto& set : s.sky->skydomeSets)
    if (set.linkedPS) {
      EXPECT_FALSE(set.linkedPS->useUnscaledTime);
    }
}

}  // namespace
}  // namespace drovan::test
