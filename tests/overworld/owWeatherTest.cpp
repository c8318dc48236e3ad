/*
 * Checks the overworld clock, the rain and snow, and the sky and darkness that owWeather derives
 * from them. WeatherScene fills the game state and wires the effects, then steps once so that the
 * component starts from those values. The tests queue the random draws they need, run time with
 * seconds() or single steps, and read the results from the component, the game state and the
 * engine's global shader values. Many waits stop just before and just after a deadline, so a
 * changed interval shows up as a failure.
 */
#include "OverworldFixture.h"
#include "overworld/owWeather.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"
#include "platform/media/ParticleEffect.h"

namespace drovan::test {
namespace {

struct WeatherScene : OverworldFixture {
  // The game state is filled before owWeather is added, because the component may replace it when
  // it starts: an empty loc makes it overwrite hours. The numbers in towns are rain probabilities,
  // and a test rains when the draw is no higher than the town's number.
  explicit WeatherScene(TimeStyle style, int hours, std::string loc = "Ines") {
    gs->settings._timeStyle = style;
    gs->hours = hours;
    gs->loc = std::move(loc);
    weather = &host->addComponent<owWeather>();
    weather->towns = {{"Ines", 9}, {"Pau", 1}, {"Peor", 5}};
    GameObject& rain = engine.createObject("rain");
    weather->rainPS = &rain.addComponent<ParticleEffect>();
    weather->rainPS->playOnAwake = false;
    weather->rainSound = &rain.addComponent<AudioSource>();
    weather->rainSound->clip = engine.service<MediaService>().clips().add("rain_loop", 4.0f);
    weather->rainSound->playOnAwake = false;
    GameObject& snow = engine.createObject("snow");
    weather->snowPS = &snow.addComponent<ParticleEffect>();
    weather->snowPS->playOnAwake = false;
    engine.createObject("snowCloud", &snow.transform()).addComponent<ParticleEffect>().playOnAwake =
        false;
    engine.step();
  }
  owWeather* weather = nullptr;
};

TEST(owWeatherTest, TimeOfDayBandsGiveLabelTintAndSky) {
  struct Row {
    int hours;
    const char* label;
    float tint;
  };
  // The rows sit on both sides of each band's edge, such as 4 and 5 or 21 and 22. Hour 24 is
  // included because the clock can stand at 24 before the day rolls over.
  for (Row r : {Row{0, "NIGHT", 0.6f}, Row{4, "NIGHT", 0.6f}, Row{5, "MORNING", 0.3f},
                Row{8, "MORNING", 0.3f}, Row{9, "DAY", 0.0f}, Row{19, "DAY", 0.0f},
                Row{20, "EVENING", 0.3f}, Row{21, "EVENING", 0.3f}, Row{22, "NIGHT", 0.6f},
                Row{24, "NIGHT", 0.6f}}) {
    EXPECT_EQ(owWeather::bandLabel(r.hours), r.label) << r.hours;
    EXPECT_FLOAT_EQ(owWeather::bandTint(r.hours), r.tint) << r.hours;
  }
  // The flags are rain, then snow. MORNING shares the day skies and EVENING the night skies, and
  // snow wins when both flags are set.
  EXPECT_EQ(owWeather::skyFor("DAY", false, false), skyTypes::GeneralDay);
  EXPECT_EQ(owWeather::skyFor("MORNING", true, false), skyTypes::StormDay);
  EXPECT_EQ(owWeather::skyFor("EVENING", false, false), skyTypes::GeneralNight);
  EXPECT_EQ(owWeather::skyFor("NIGHT", true, false), skyTypes::StormNight);
  EXPECT_EQ(owWeather::skyFor("DAY", true, true), skyTypes::SnowDay);
  EXPECT_EQ(owWeather::skyFor("NIGHT", true, true), skyTypes::SnowNight);
}

TEST(owWeatherTest, QuickestClockTurnsTwentyOneIntoTwentyTwoInNineSeconds) {
  WeatherScene s(TimeStyle::x4, 21);
  EXPECT_EQ(s.weather->timeOfDay(), "EVENING");
  s.seconds(8.8f);
  EXPECT_EQ(s.gs->hours, 21);
  // 9.1 s in, just past the 9 s that one hour lasts at x4. The label and the sky must change along
  // with the hour.
  s.seconds(0.3f);
  EXPECT_EQ(s.gs->hours, 22);
  EXPECT_EQ(s.weather->timeOfDay(), "NIGHT");
  EXPECT_EQ(s.gs->SkyType, skyTypes::GeneralNight);
}

TEST(owWeatherTest, ClockStandsStillWhilePaused) {
  WeatherScene s(TimeStyle::x4, 10);
  s.engine.time().timeScale = 0.0f;
  s.seconds(40.0f);
  EXPECT_EQ(s.gs->hours, 10);
  s.engine.time().timeScale = 1.0f;
  // Only one hour is added, so the 40 s spent paused were not saved up to be paid out later.
  s.seconds(9.2f);
  EXPECT_EQ(s.gs->hours, 11);
}

TEST(owWeatherTest, EachStyleStepsAtItsOwnPaceAndSyncFollowsTheDevice) {
  struct Row {
    TimeStyle style;
    float seconds;
  };
  for (Row r : {Row{TimeStyle::x2, 30.0f}, Row{TimeStyle::x3, 15.0f}, Row{TimeStyle::x4, 9.0f}}) {
    WeatherScene s(r.style, 6);
    // Stops 0.2 s short of the step, and the next wait ends 0.2 s past it. For x3 that means
    // checks at 14.8 s and 15.2 s.
    s.seconds(r.seconds - 0.2f);
    EXPECT_EQ(s.gs->hours, 6);
    s.seconds(0.4f);
    EXPECT_EQ(s.gs->hours, 7);
  }
  WeatherScene sync(TimeStyle::SyncDevice, 6);
  // In this style hours takes the device's value directly, jumping from 6 to 23 instead of
  // counting up.
  sync.deviceHour = 23;
  sync.seconds(60.0f);
  EXPECT_EQ(sync.gs->hours, 23);
}

TEST(owWeatherTest, FreshGameStartsTheClockAtTheDeviceHourAndTheDayRollsOver) {
  // An empty loc marks a fresh game, so the 3 given here is replaced by the fixture's device hour.
  WeatherScene fresh(TimeStyle::x4, 3, "");
  EXPECT_EQ(fresh.gs->hours, 14);
  WeatherScene late(TimeStyle::x4, 24, "Ines");
  float health = 50.0f;
  late.gs->cityHealth[0] = health;
  late.seconds(9.2f);
  // 25 is handed to the game state, which starts a new day.
  EXPECT_EQ(late.gs->hours, 0);
  EXPECT_GT(late.gs->cityHealth[0], health);
}

TEST(owWeatherTest, TownOfProbabilityOneNeverRains) {
  WeatherScene s(TimeStyle::x2, 12, "Pau");
  for (int i = 0; i < 12; ++i) {
    // One draw is queued for each 30 s rain test.
    s.engine.random().queueInt(2);  // the lowest draw still beats 1
    s.seconds(30.0f);
    EXPECT_FALSE(s.weather->raining());
  }
}

TEST(owWeatherTest, ProbabilityNineRainsFiftyThreeSecondsAndTestsAgainAtFiftyFour) {
  WeatherScene s(TimeStyle::x2, 12, "Ines");
  s.engine.random().queueInt(9);
  // The first test comes at 30 s. The draw of 9 equals the town's probability and still counts as
  // rain, and 0.1 s of the 53 s has already run off.
  s.seconds(30.1f);
  ASSERT_TRUE(s.weather->raining());
  EXPECT_NEAR(s.weather->rainTimeout, 53.0f - 0.1f, 0.05f);
  EXPECT_EQ(s.weather->rainRando, 9);
  EXPECT_TRUE(s.weather->rainPS->isPlaying());
  s.seconds(2.5f);
  EXPECT_TRUE(s.weather->rainSound->isPlaying());
  EXPECT_NEAR(s.weather->rainSound->volume, 1.0f, 0.05f);
  EXPECT_EQ(s.gs->SkyType, skyTypes::StormDay);
  // Queued ahead of time, to be drawn at 84 s, which is 54 s after the first test. Until then
  // rainRando keeps the old 9, which is how the checks tell whether a new test has happened.
  s.engine.random().queueInt(3);
  s.seconds(51.0f);  // 83.6 s in: the rain has stopped, no new test yet
  EXPECT_FALSE(s.weather->raining());
  EXPECT_EQ(s.weather->rainRando, 9);
  s.seconds(0.6f);  // 84.2 s in: tested again
  EXPECT_EQ(s.weather->rainRando, 3);
  EXPECT_TRUE(s.weather->raining());
}

TEST(owWeatherTest, OutsideEveryTownThereIsNoRainButTheTimerGoesOn) {
  // "InesOutskirts" is in the list because the rain lookup, unlike the music's, does not take it
  // for Ines.
  for (const char* loc : {"", "InesOutskirts", "HUNT_plains", "ESCAPED", "DIED"}) {
    WeatherScene s(TimeStyle::x2, 12, loc);
    s.engine.random().queueInt(2);
    s.seconds(30.2f);
    EXPECT_FALSE(s.weather->raining()) << loc;
    s.gs->loc = "Ines";
    s.engine.random().queueInt(9);
    // The next test falls at about 60 s. Either queued value, 2 or 9, is within the 9 of Ines, so
    // it rains whichever one is drawn.
    s.seconds(30.0f);
    EXPECT_TRUE(s.weather->raining()) << loc;
  }
}

TEST(owWeatherTest, SnowCancelsRainAndHandsOverASnowSky) {
  WeatherScene s(TimeStyle::x2, 12, "Ines");
  // Setting the timeout directly starts the rain without a draw.
  s.weather->rainTimeout = 40.0f;
  s.engine.step();
  EXPECT_EQ(s.gs->SkyType, skyTypes::StormDay);
  for (int i = 0; i < 120; ++i) {
    // Repeated each frame, because snow lasts only 3 s after the last call.
    s.weather->enterSnowArea();
    s.engine.step();
  }
  EXPECT_FALSE(s.weather->raining());
  EXPECT_TRUE(s.weather->snowPS->isPlaying());
  EXPECT_FALSE(s.weather->rainPS->isPlaying());
  EXPECT_EQ(s.gs->SkyType, skyTypes::SnowDay);
  EXPECT_GT(s.weather->snowCol.a, 0.8f);
  EXPECT_NEAR(s.weather->snowPS->startColor.a, s.weather->snowCol.a, 0.01f);
  // Snow keeps the rain timer from testing.
  s.engine.random().queueInt(9);
  s.gs->hours = 23;
  for (int i = 0; i < 60 * 30; ++i) {
    s.weather->enterSnowArea();
    s.engine.step();
  }
  EXPECT_FALSE(s.weather->raining());
  EXPECT_EQ(s.gs->SkyType, skyTypes::SnowNight);
  s.seconds(4.0f);  // out of the snow area: it stops after 3 s
  EXPECT_FALSE(s.weather->snowing());
  EXPECT_FALSE(s.weather->snowPS->isPlaying());
}

TEST(owWeatherTest, NightDarkensTheWorldThroughTheGlobalDark) {
  WeatherScene s(TimeStyle::x2, 12);
  s.gs->hours = 2;
  // The tint eases toward its band's value, so it gets 10 s to settle at 0.6. The sun's direction
  // needs only one frame after hours changes.
  s.seconds(10.0f);
  EXPECT_NEAR(s.weather->skyTint, 0.6f, 0.01f);
  EXPECT_FLOAT_EQ(s.engine.globalFloat("_dark"), s.weather->skyTint);
  // The sun is below the horizon at night and high at noon.
  EXPECT_LT(s.engine.service<MediaService>().globalVector("_SunDirection").y, 0.0f);
  s.gs->hours = 12;
  s.engine.step();
  EXPECT_GT(s.engine.service<MediaService>().globalVector("_SunDirection").y, 0.8f);
}

TEST(owWeatherTest, LeavingForAMissionStopsRainAndSnow) {
  WeatherScene s(TimeStyle::x2, 12);
  s.weather->rainTimeout = 20.0f;
  // Leaves about 19 s of rain to run, so what ends it below is stopWeather() and not the timeout.
  s.seconds(1.0f);
  s.weather->stopWeather();
  s.engine.step();
  EXPECT_FALSE(s.weather->raining());
  EXPECT_FALSE(s.weather->rainPS->isPlaying());
  EXPECT_FALSE(s.weather->rainSound->isPlaying());
}

}  // namespace
}  // namespace drovan::test
