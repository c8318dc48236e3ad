// The mission controller: the star clock, day and night, the time scale, the "GIVE UP" prompt,
// the takedown button's place and the first end state winning.

#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "content/SceneKit.h"
#include "content/TutorialOverlay.h"
#include "frontend/standaloneTuts.h"
#include "input/DpadControl.h"
#include "platform/ui/Text.h"

namespace drovan {
namespace {

// Drives a stealthCC through a small room and checks what becomes of its stars, the time scale,
// the darkness and the scene. A test furnishes its own room, calls the controller or presses a
// key, lets the engine run some frames and then reads public fields. Frames keep coming while the
// time scale is 0, which is how the prompt and the tutorial can be watched from outside. The last
// test builds the tutorial overlay directly and reads its text.
TEST(StarClock, EveryFullFiftySecondsCostAStarUntilNoneAreLeft) {
  const struct {
    float seconds;
    // The times keep at least half a second away from a multiple of 50, so adding up frames cannot
    // tip a case over. 99 s holds one full fifty and leaves 2 stars, 100.5 s holds two and leaves
    // 1, and 260 s holds five but the count stops at 0.
    int stars;
  } cases[] = {{49.5f, 3}, {99.0f, 2}, {100.5f, 1}, {149.0f, 1}, {151.0f, 0}, {260.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    test::Room room;
    room.seconds(c.seconds);
    room.cc().reachExit();
    // The clock must stand still after the exit: 49.5 s and this second would make 50.5 and cost
    // the first star.
    room.seconds(1.0f);
    EXPECT_EQ(room.cc().starCount, c.stars);
  }
}

TEST(StarClock, StopsUnderThePromptAndAfterTheWin) {
  test::Room room;
  stealthCC& cc = room.cc();
  room.seconds(40.0f);
  cc.pauseGame();
  // If the clock ran on under the prompt it would reach 70 s here and a star would be gone.
  room.seconds(30.0f);
  EXPECT_EQ(room.engine.time().timeScale, 0.0f);
  EXPECT_EQ(cc.starCount, 3);
  EXPECT_NEAR(cc.countin, 40.0f, 0.1f);
  room.in.keyDown(Key::N);
  // One frame with the key held lets the game see the press before it is released.
  room.engine.step();
  room.in.keyUp(Key::N);
  room.seconds(1.0f);
  EXPECT_EQ(room.engine.time().timeScale, 1.0f);
  cc.reachExit();
  // 40 s before the win and 120 s after it would pass 150 and take all three stars.
  room.seconds(120.0f);
  EXPECT_EQ(cc.starCount, 3);
  EXPECT_EQ(room.engine.time().timeScale, 0.0f);
}

TEST(DayAndNight, HoursFiveToTwentyAreDayAndTheRestNight) {
  lawIntSwitcher* lis = nullptr;
  test::Room room(
      [&](Engine& e) { lis = &e.createObject("building").addComponent<lawIntSwitcher>(); });
  stealthCC& cc = room.cc();
  // x is the darkness by day, y the one by night.
  cc.DayNnite_darkness = {0.1f, 0.7f};
  // The game clock runs on its own (not the device's).
  room.gs().settings._timeStyle = TimeStyle::x2;
  for (int h = 0; h < 24; ++h) {
    SCOPED_TRACE(h);
    room.gs().hours = h;
    room.engine.run(2);
    // Both ends belong to the day: 5 and 20 are day, 4 and 21 are night.
    const bool day = h >= 5 && h <= 20;
    EXPECT_EQ(cc.darkness, day ? 0.1f : 0.7f);
    EXPECT_EQ(lis->isNight, !day);
    EXPECT_EQ(lis->stored, !day);
  }
}

TEST(DayAndNight, WithoutALightmapSwitchTheDarknessStaysAsTheSceneSetIt) {
  test::Room room;
  room.cc().darkness = 0.3f;
  room.gs().settings._timeStyle = TimeStyle::x2;
  // Hour 23 would call for the night's darkness if the room had a lawIntSwitcher.
  room.gs().hours = 23;
  room.engine.run(3);
  EXPECT_EQ(room.cc().darkness, 0.3f);
}

TEST(TakedownButton, IsOffScreenWheneverThePadIsHidden) {
  DpadControl* pad = nullptr;
  test::Room room([&](Engine& e) {
    Canvas& c = createCanvas(e, "padCanvas");
    pad = &makeDpad(c.gameObject());
  });
  stealthCC& cc = room.cc();
  ASSERT_TRUE(cc.dpad);
  auto place = [&] { return cc.takedownBtn->anchoredPosition; };
  room.engine.run(2);
  EXPECT_EQ(place(), Vector2(0, 34)) << "sneaking";
  // Set once and not renewed, so it wears off: within the next 30 frames the button is back in
  // place.
  pad->hide = 6.0f;  // a takedown cutscene keeps it hidden
  room.engine.step();
  EXPECT_EQ(place(), Vector2(0, -900)) << "the pad hidden by a cutscene";
  room.engine.run(30);
  EXPECT_EQ(place(), Vector2(0, 34));
  cc.pauseGame();
  room.engine.run(2);
  EXPECT_EQ(place(), Vector2(0, -900)) << "the prompt";
  cc.decide = "n";
  room.seconds(1.0f);
  EXPECT_EQ(place(), Vector2(0, 34));
  cc.YOUCAUGHT(cc.gameObject());
  room.engine.run(2);
  EXPECT_EQ(place(), Vector2(0, -900)) << "a capture";
}

TEST(EndStates, TheFirstWinsAndTheOthersAreIgnored) {
  {
    test::Room room([](Engine& e) { test::addLawman(e, {0, 0, -30}, 0.0f); });
    stealthCC& cc = room.cc();
    cc.reachExit();
    cc.YOUCAUGHT(cc.gameObject());
    // Longer than the 6.5 s in which a capture restarts the room below, so a restart wrongly begun
    // would show in the load count.
    room.seconds(8.0f);
    EXPECT_TRUE(cc.victory);
    EXPECT_FALSE(cc.caught);
    EXPECT_EQ(room.loads, 1) << "no restart after a win";
  }
  {
    test::Room room;
    stealthCC& cc = room.cc();
    cc.YOUCAUGHT(cc.gameObject());
    cc.reachExit();
    cc.YOUCAUGHT(cc.gameObject());
    // Read before the restart, since cc belongs to the first load and the reloaded room makes a
    // new controller.
    EXPECT_FALSE(cc.victory);
    EXPECT_TRUE(cc.pauseBtn->gameObject().activeSelf()) << "the win's steps did not run";
    room.seconds(6.5f);
    // The first load counts as one, so a second restart would give 3.
    EXPECT_EQ(room.loads, 2) << "exactly one restart";
  }
}

TEST(Prompt, NoDuringACaptureLeavesThePauseButtonOutOfUse) {
  test::Room room;
  stealthCC& cc = room.cc();
  cc.pauseGame();
  room.engine.step();
  cc.YOUCAUGHT(cc.gameObject());
  room.in.keyDown(Key::N);
  room.engine.step();
  room.in.keyUp(Key::N);
  room.seconds(1.0f);
  EXPECT_FALSE(cc.pauseBtn->getComponent<Image>()->enabled());
}

TEST(Prompt, YesLeavesForTheOverworldWithNothingRecorded) {
  test::Room room;
  // An empty scene under this name gives the way out somewhere to arrive.
  room.engine.scenes().add("LoadingScreen", [](Engine&) {});
  stealthCC& cc = room.cc();
  room.seconds(3.0f);
  cc.stealthStats = 500;
  // A copy, so it still holds the old values when compared after the scene has changed.
  const auto sheriffs = room.gs().UL_sheriff;
  room.in.keyDown(Key::P);
  room.engine.step();
  room.in.keyUp(Key::P);
  room.in.keyDown(Key::Y);
  room.engine.step();
  room.in.keyUp(Key::Y);
  room.seconds(2.5f);
  EXPECT_EQ(room.engine.scenes().activeScene().name, "LoadingScreen");
  EXPECT_EQ(room.gs().nextScene, "Overworld");
  EXPECT_EQ(room.gs().UL_sheriff, sheriffs);
  EXPECT_TRUE(room.engine.log().containsPart("back to overworld."));
}

TEST(Tutorial, TheGameStandsStillWhileTheOverlayIsShownWhateverUpdatesFirst) {
  test::Room room([](Engine& e) {
    registerTutorialTemplates(e);
    // The room marks the tutorial as seen before it is furnished, so that is undone here.
    e.findObjectOfType<GlobalSave>()->tutorial_stealth = false;
    stealthCC* cc = e.findObjectOfType<stealthCC>();
    cc->tutorialCanvas = std::string(kStealthTutorial);
  });
  room.seconds(2.5f);
  ASSERT_TRUE(standaloneTuts::showingTutorial(room.engine));
  // Checked after each frame, because a single frame at another time scale would let the game move
  // behind the overlay.
  for (int i = 0; i < 30; ++i) {
    room.engine.step();
    EXPECT_EQ(room.engine.time().timeScale, 0.0f);
  }
  EXPECT_FALSE(room.gs().tutorial_stealth) << "set once the overlay is gone";
}

}  // namespace
}  // namespace drovan

namespace drovan {
namespace {

TEST(Tutorial, ThePagesSpeakThePlayersLanguage) {
  const struct {
    Lang language;
    const char* firstHeader;
  } cases[] = {{Lang::English, "ON FOOT"}, {Lang::Espanol, "A PIE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstHeader);
    test::Room room([&](Engine& e) {
      registerTutorialTemplates(e);
      // The language has to be chosen before the overlay is made below.
      e.findObjectOfType<GlobalSave>()->settings.language = c.language;
    });
    GameObject* overlay = room.engine.instantiate(kStealthTutorial);
    ASSERT_NE(overlay, nullptr);
    Transform* header = overlay->transform().find("overlay/page1/header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->gameObject().getComponent<Text>()->text, c.firstHeader);
  }
}

}  // namespace
}  // namespace drovan
