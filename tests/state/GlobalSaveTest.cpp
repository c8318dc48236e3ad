// The game-state object's life (one instance across scenes, first frame, quitting) and its
// per-frame duties.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GlobalSaveFixture.h"
#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

using test::GameState;
using test::Store;

// --- one instance for the whole run ---

TEST(GlobalSaveInstance, TheFirstObjectSurvivesSceneChangesAndALaterDuplicateDestroysItself) {
  Engine engine;
  // Weak handle: it must turn false once the object it points at is destroyed, which is what the
  // check after the scene switch relies on.
  Ref<GlobalSave> duplicate;
  auto buildWithState = [&](Engine& e) {
    GlobalSave& gs = e.createObject("GlobalSave").addComponent<GlobalSave>();
    // By the second scene the first object has persisted, so this condition holds and `duplicate`
    // ends up pointing at the newly built object, whatever the first build left in it.
    if (GlobalSave::GSinstance(e)) duplicate = &gs;
  };
  engine.scenes().add("Splash", buildWithState);
  engine.scenes().add("TitleScreen", [&](Engine& e) {
    buildWithState(e);
    e.createObject("title");
  });
  ASSERT_TRUE(engine.start(0));
  engine.step();
  GlobalSave* first = GlobalSave::GSinstance(engine);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().isPersistent());
  // Marks the first object, so the checks at the end can tell its kept state from that of a
  // freshly built one.
  first->_loot = 55;
  first->loc = "PeorOutskirts";

  ASSERT_TRUE(engine.scenes().loadScene("TitleScreen"));
  engine.step();  // the switch happens at the end of this frame
  EXPECT_FALSE(duplicate) << "the duplicate is gone the moment it is created";
  // Runs a whole frame inside the new scene, so the checks below cover the surviving object after
  // it has worked there, not just after the switch.
  engine.step();

  EXPECT_EQ(GlobalSave::GSinstance(engine), first);
  // Comparing with a one-element list proves two things at once: no second object is left, and the
  // one that remains is the original.
  EXPECT_EQ(engine.findObjectsOfType<GlobalSave>(), std::vector<GlobalSave*>{first});
  EXPECT_EQ(first->_loot, 55);
  EXPECT_EQ(first->loc, "PeorOutskirts");
  EXPECT_NE(engine.find("title"), nullptr);
}

TEST(GlobalSaveInstance, EachEngineHasItsOwnInstance) {
  GameState a(Store::desktop);
  GameState b(Store::desktop);
  // Both engines are alive here, so an instance kept per process instead of per engine would fail
  // one of these two checks.
  EXPECT_EQ(GlobalSave::GSinstance(a.engine), a.gs);
  EXPECT_EQ(GlobalSave::GSinstance(b.engine), b.gs);
}

TEST(GlobalSaveInstance, TheFirstFrameSetsTheStartingValues) {
  EngineConfig config = test::configFor(Store::desktop, "/data/drovan");
  // Must be set before the engine is built from this config. The size differs from the 800 x 480
  // set further down, so `startRes` shows which of the two it was taken from.
  config.screenWidth = 2400;
  config.screenHeight = 1080;
  Engine engine(config);
  GlobalSave& gs = engine.createObject("GlobalSave").addComponent<GlobalSave>();
  // Every value differs from the one expected if the first frame resets it, so a field that is
  // skipped shows up, as does a kept field that gets overwritten.
  gs.settings = savedSettings{.musicVol = 0.3f,
                              .voiceVol = 0.2f,
                              .turnSens = 0.7f,
                              .joystickMode = joystickStyle::ScreenBased,
                              .language = Lang::Espanol,
                              ._timeStyle = TimeStyle::x4,
                              ._res = ResOps::x3,
                              .antialias = true};
  gs.lives = 0;
  gs.cityHealth = std::vector<float>(9, 5.0f);
  engine.display().setResolution(800, 480, false);

  engine.step();

  EXPECT_EQ(gs.startRes, (Resolution{2400, 1080, false})) << "the display's own resolution";
  EXPECT_EQ(gs.path, "/data/drovan");
  EXPECT_EQ(gs.settings.musicVol, 1.0f);
  EXPECT_EQ(gs.settings.voiceVol, 1.0f);
  EXPECT_EQ(gs.settings.turnSens, 1.0f);
  EXPECT_EQ(gs.settings.joystickMode, joystickStyle::DpadLarge);
  EXPECT_EQ(gs.settings._timeStyle, TimeStyle::x2);
  // Language, resolution option and antialias are scene data and stay as configured.
  EXPECT_EQ(gs.settings.language, Lang::Espanol);
  EXPECT_EQ(gs.settings._res, ResOps::x3);
  EXPECT_TRUE(gs.settings.antialias);
  EXPECT_EQ(gs.lives, 3);
  EXPECT_EQ(gs.cityHealth, std::vector<float>(9, 100.0f));
}

TEST(GlobalSaveInstance, QuittingTheApplicationClearsTheNightDarkness) {
  GameState game(Store::desktop);
  game.engine.setGlobalFloat("_dark", 0.8f);
  game.engine.applicationQuit();
  // The second argument is the fallback for a value that was never set. Being -1, it keeps a
  // missing `_dark` from passing as one cleared to 0.
  EXPECT_EQ(game.engine.globalFloat("_dark", -1.0f), 0.0f);
}

// --- per-frame duties ---

TEST(GlobalSaveLoot, AddingLootKeepsItWithinZeroAndTheCapWithoutOverflow) {
  const std::int32_t cap = GlobalSave::kMaxLoot;
  // The amount is 64-bit while the loot is 32-bit, so the sum has to be limited before it is
  // narrowed. The two `long long` extremes go further: 5 plus the maximum overflows even 64 bits,
  // so the amount itself must be bounded before adding.
  const struct {
    std::int32_t before;
    long long dollars;
    std::int32_t after;
  } cases[] = {
      {100, 50, 150},
      {100, -150, 0},
      {999999999, 14, cap},
      {cap - 1, 2, cap},
      {5, std::numeric_limits<long long>::max(), cap},
      {5, std::numeric_limits<long long>::min(), 0},
      {0, std::numeric_limits<std::int32_t>::max(), cap},
  };
  GameState game(Store::desktop);
  for (const auto& c : cases) {
    game->_loot = c.before;
    const std::int32_t change = game->addLoot(c.dollars);
    EXPECT_EQ(game->_loot, c.after) << c.before << " + " << c.dollars;
    // The return value is the change really applied, not the amount asked for: 100 with -150 gives
    // -100, and cap - 1 with 2 gives 1.
    EXPECT_EQ(change, c.after - c.before);
  }
}

TEST(GlobalSaveFrame, TheDayRolloverRecoversTownsThatStillStand) {
  struct Case {
    bool valentino;
    float before;
    float after;
  };
  // A standing town gains 10, or 30 once `valentino` is set, and stops at 100: 40 becomes 50 or
  // 70, and 95 becomes 100 either way. Standing means strictly above zero, so 0.5 recovers to 10.5
  // while 0 and -5 stay as they are.
  const std::vector<Case> cases = {
      {false, 40, 50}, {true, 40, 70},  {false, 95, 100},  {true, 95, 100},      {false, 0, 0},
      {true, 0, 0},    {false, -5, -5}, {false, 100, 100}, {false, 0.5f, 10.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + (c.valentino ? " after the boss" : ""));
    // The fixture is already past its first frame; otherwise the step below would reset the health
    // to 100 and hide the recovery.
    GameState game(Store::desktop);
    game->valentino = c.valentino;
    // The other towns start at 60, so town 0 reaching 70 or 90 shows that each town recovers on
    // its own, even beside a fallen one.
    game->cityHealth.assign(9, 60.0f);
    game->cityHealth[4] = c.before;
    game->hours = 25;
    game.engine.step();
    EXPECT_EQ(game->cityHealth[4], c.after);
    EXPECT_EQ(game->cityHealth[0], c.valentino ? 90.0f : 70.0f);
    EXPECT_EQ(game->hours, 0);
  }
}

TEST(GlobalSaveFrame, TheDayRollsOverOnlyPastHour24) {
  // Hour 24 still belongs to the old day, and 25 is the first to roll over. The hour restarts at 0
  // with no remainder carried: 31 becomes 0, not 7.
  for (int hour : {0, 23, 24, 25, 31}) {
    SCOPED_TRACE(hour);
    GameState game(Store::desktop);
    game->cityHealth.assign(9, 50.0f);
    game->hours = hour;
    game.engine.step();
    const bool rolled = hour >= 25;
    EXPECT_EQ(game->hours, rolled ? 0 : hour);
    // Checks the last of the nine towns, so a recovery loop that stops one short would fail.
    EXPECT_EQ(game->cityHealth[8], rolled ? 60.0f : 50.0f);
  }
}

TEST(GlobalSaveFrame, PlayTimeRollsOverIntoWholeHours) {
  struct Case {
    float seconds, hours, secondsAfter, hoursAfter;
  };
  // The limit is strict: exactly 3600 seconds stays put, while 3600.5 adds an hour and sets the
  // seconds to 0, dropping the extra half second. The comparisons are exact, so the step itself
  // must add no time here.
  for (const Case& c :
       {Case{3600.5f, 2, 0, 3}, Case{3600.0f, 2, 3600.0f, 2}, Case{1500.0f, 0, 1500.0f, 0}}) {
    SCOPED_TRACE(c.seconds);
    GameState game(Store::desktop);
    game->GamePlaytime = c.seconds;
    game->GamePlaytimeHours = c.hours;
    game.engine.step();
    EXPECT_EQ(game->GamePlaytime, c.secondsAfter);
    EXPECT_EQ(game->GamePlaytimeHours, c.hoursAfter);
  }
}

TEST(GlobalSaveFrame, TurnSensitivityIsKeptWithinHalfToOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float set, readBack;
  };
  // NaN compares false with everything, so an ordinary clamp would let it through. It has to be
  // caught separately and ends at the lower bound, 0.5.
  for (const Case& c : {Case{0.2f, 0.5f}, Case{-3.0f, 0.5f}, Case{0.75f, 0.75f}, Case{1.7f, 1.0f},
                        Case{nan, 0.5f}}) {
    SCOPED_TRACE(c.set);
    GameState game(Store::desktop);
    game->settings.turnSens = c.set;
    game.engine.step();
    EXPECT_EQ(game->settings.turnSens, c.readBack);
  }
}

TEST(GlobalSaveFrame, SyncDeviceTakesTheHourFromTheDeviceClock) {
  GameState game(Store::desktop);
  int deviceHour = 17;
  // The lambda captures `deviceHour` by reference, so assigning to the variable later moves the
  // device clock without installing a new source.
  game.engine.deviceClock().setHourSource([&] { return deviceHour; });
  game->settings._timeStyle = TimeStyle::SyncDevice;
  game.engine.step();
  EXPECT_EQ(game->hours, 17);
  deviceHour = 3;
  game.engine.step();
  EXPECT_EQ(game->hours, 3);

  // Another style leaves the hour to the overworld's timer.
  game->settings._timeStyle = TimeStyle::x3;
  // Chosen to differ from the clock's 20, so a frame that still copied the device hour would be
  // noticed.
  game->hours = 9;
  deviceHour = 20;
  game.engine.step();
  EXPECT_EQ(game->hours, 9);
}

TEST(GlobalSaveFrame, UnderSyncDeviceTownsNeverRecover) {
  GameState game(Store::desktop);
  game.engine.deviceClock().setHourSource([] { return 23; });
  game->settings._timeStyle = TimeStyle::SyncDevice;
  game->cityHealth.assign(9, 40.0f);
  game->hours = 25;  // the device clock wins before the rollover is checked
  game.engine.step();
  EXPECT_EQ(game->hours, 23);
  // Had the rollover seen hour 25 first, the hour would be 0 and each town would stand at 50.
  EXPECT_EQ(game->cityHealth, std::vector<float>(9, 40.0f));
}

// The options set the drawing height; the width keeps the phone's own shape (a 20:9 phone at
// "1280 x 720" draws 1600 x 720, not a squeezed 16:9 picture).
TEST(GlobalSaveFrame, PhonesSwitchToTheChosenResolutionOnceInTheirOwnShape) {
  struct Case {
    int screenWidth, screenHeight;
    ResOps option;
    int width, height;
    const char* line;
  };
  // The width is the chosen height times the screen's shape, rounded to the nearest pixel: 480 x
  // 2400 / 1080 = 1066.7 gives 1067, and 480 x 1920 / 1080 = 853.3 gives 853. `Native` takes the
  // screen's own size.
  const std::vector<Case> cases = {
      {2400, 1080, ResOps::x1, 1067, 480, "changed resolution to optimal."},
      {2400, 1080, ResOps::x2, 1600, 720, "changed resolution to performant."},
      {2400, 1080, ResOps::x3, 2400, 1080, "changed resolution to quality."},
      {2400, 1080, ResOps::Native, 2400, 1080, "changed resolution to overkill."},
      {1920, 1080, ResOps::x1, 853, 480, "changed resolution to optimal."},
      {1920, 1080, ResOps::x2, 1280, 720, "changed resolution to performant."},
      {2340, 1080, ResOps::x2, 1560, 720, "changed resolution to performant."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " on " + std::to_string(c.screenWidth));
    EngineConfig config = test::configFor(Store::phone);
    config.screenWidth = c.screenWidth;  // the phone's own screen
    config.screenHeight = c.screenHeight;
    Engine engine(config);
    GlobalSave& gs = engine.createObject("GlobalSave").addComponent<GlobalSave>();
    // Can be set before the first frame because that frame leaves the resolution option alone,
    // unlike the sensitivity or the time style.
    gs.settings._res = c.option;
    engine.display().setResolution(640, 360, false);  // no option matches this

    engine.step();
    EXPECT_EQ(engine.display().width(), c.width);
    EXPECT_EQ(engine.display().height(), c.height);
    EXPECT_TRUE(engine.display().fullScreen());
    // Two further frames give the switch a chance to repeat; if it did, the log line would be
    // counted more than once.
    engine.step();
    engine.step();
    EXPECT_EQ(engine.log().count(c.line), 1) << "switched once, then the width matches";
  }
}

TEST(GlobalSaveFrame, NativeMatchesOnlyTheWidthOfTheStartingResolution) {
  EngineConfig config = test::configFor(Store::phone);
  config.screenWidth = 1920;
  config.screenHeight = 1080;
  Engine engine(config);
  GlobalSave& gs = engine.createObject("GlobalSave").addComponent<GlobalSave>();
  gs.settings._res = ResOps::Native;
  // The height is deliberately wrong for a 1920 x 1080 screen: since only widths are compared, 700
  // must survive the step.
  engine.display().setResolution(1920, 700, false);  // same width: left alone
  engine.step();
  EXPECT_EQ(engine.display().height(), 700);
  EXPECT_FALSE(engine.log().containsPart("changed resolution"));
}

TEST(GlobalSaveFrame, DesktopsKeepTheirResolution) {
  Engine engine(test::configFor(Store::desktop));
  GlobalSave& gs = engine.createObject("GlobalSave").addComponent<GlobalSave>();
  // On a phone this option would draw 480 lines high, so an unchanged width of 1280 shows that the
  // option is not applied on desktops.
  gs.settings._res = ResOps::x1;
  engine.step();
  EXPECT_EQ(engine.display().width(), 1280);
  EXPECT_FALSE(engine.log().containsPart("changed resolution"));
}

TEST(GlobalSaveFrame, AntialiasIsAppliedToTheMainCamera) {
  GameState game(Store::desktop);
  GameObject& camObject = game.engine.createObject("Main Camera");
  // The tag is what makes this the main camera; a camera without it is not picked up, as the next
  // test shows.
  camObject.tag = "MainCamera";
  Camera& cam = camObject.addComponent<Camera>();
  // Both flags start opposite to what the first step must set, so the checks cannot pass on values
  // that were already there.
  cam.allowMSAA = false;
  cam.renderPostProcessing = false;

  game->settings.antialias = true;
  game.engine.step();
  EXPECT_EQ(game.engine.display().antiAliasing, 2);
  EXPECT_TRUE(cam.allowMSAA);
  EXPECT_EQ(cam.antialiasing, CameraAntialiasing::FXAA);
  EXPECT_TRUE(cam.renderPostProcessing);

  game->settings.antialias = false;
  game.engine.step();
  EXPECT_EQ(game.engine.display().antiAliasing, 0);
  EXPECT_FALSE(cam.allowMSAA);
  EXPECT_EQ(cam.antialiasing, CameraAntialiasing::None);
  EXPECT_TRUE(cam.renderPostProcessing) << "turning antialias off leaves post-processing as is";
}

TEST(GlobalSaveFrame, WithoutAMainCameraTheQualitySettingIsLeftAlone) {
  GameState game(Store::desktop);
  game.engine.createObject("side view").addComponent<Camera>();  // neither tagged nor main
  // The frame writes 2 or 0 when it finds a main camera, so 8 can only remain if nothing was
  // written.
  game.engine.display().antiAliasing = 8;
  game->settings.antialias = false;
  game.engine.step();
  EXPECT_EQ(game.engine.display().antiAliasing, 8);
}

}  // namespace
}  // namespace drovan
