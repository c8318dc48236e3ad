/*
 * Plays a registered two-second, 30 frames-per-second clip by stepping the engine and checks the
 * position, frame number and state that the player reports. The fixture registers the clip and
 * assigns it before each test, so a test begins with a prepared player at time zero. Time moves on
 * through engine.step(), while pausing, seeking and stopping are checked directly after the call.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/media/MediaService.h"
#include "platform/media/VideoPlayer.h"

namespace drovan {
namespace {

struct VideoFixture : ::testing::Test {
  Engine engine;
  // Members are initialised in declaration order, so the engine must come first, then the object
  // made from it, then the player added to that object.
  GameObject& obj = engine.createObject("screen");
  VideoPlayer& player = obj.addComponent<VideoPlayer>();
  VideoFixture() {
    engine.service<MediaService>().registerVideo("intro", 2.0, 30.0);
    player.clip = "intro";
  }
  void stepSeconds(double s) {
    // Takes 60 engine steps as one second. Adding 0.5 rounds to the nearest step, so 2.1 s gives
    // 126 steps even if the product falls slightly below.
    const int frames = static_cast<int>(s * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i)
      engine.step();
  }
};

TEST_F(VideoFixture, TimeAndFramesAdvanceWithRealTimeAndSpeed) {
  EXPECT_TRUE(player.isPrepared());
  EXPECT_DOUBLE_EQ(player.length(), 2.0);
  EXPECT_EQ(player.frameCount(), 60u);
  player.play();
  engine.time().timeScale = 0;  // a paused game does not hold a video on real time
  stepSeconds(0.5);
  EXPECT_NEAR(player.time(), 0.5, 1e-3);
  EXPECT_EQ(player.frame(), 15);
  player.playbackSpeed = 2;
  // A quarter second at double speed adds 0.5 s to the 0.5 s already played.
  stepSeconds(0.25);
  EXPECT_NEAR(player.time(), 1.0, 1e-3);
  // timeScale is still 0, so on game time the clip must hold at 1.0 s.
  player.timeUpdateMode = VideoTimeUpdateMode::GameTime;
  stepSeconds(0.25);
  EXPECT_NEAR(player.time(), 1.0, 1e-3);
}

TEST_F(VideoFixture, EndStopsOrLoopsAndReportsTheLoopPoint) {
  int ends = 0;
  player.loopPointReached = [&](VideoPlayer&) { ++ends; };
  player.play();
  stepSeconds(2.1);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_DOUBLE_EQ(player.time(), 2.0);
  // The clip has 60 frames counted from 0, so at the very end the frame stays at 59.
  EXPECT_EQ(player.frame(), 59);
  EXPECT_EQ(ends, 1);
  player.isLooping = true;
  player.play();  // from the end starts over
  // Starting from 0, 2.5 s passes the 2 s end once and wraps to 0.5 s, raising the count from 1 to
  // 2.
  stepSeconds(2.5);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_NEAR(player.time(), 0.5, 1e-3);
  EXPECT_EQ(ends, 2);
}

TEST_F(VideoFixture, PauseSeekAndStop) {
  player.play();
  stepSeconds(0.5);
  player.pause();
  EXPECT_TRUE(player.isPaused());
  stepSeconds(0.5);
  EXPECT_NEAR(player.time(), 0.5, 1e-3);
  // A seek past the end is clamped to the clip length, even while paused.
  player.setTime(9.0);
  EXPECT_DOUBLE_EQ(player.time(), 2.0);
  // Frame 30 at 30 frames per second lies at 1.0 s.
  player.setFrame(30);
  EXPECT_NEAR(player.time(), 1.0, 1e-9);
  player.stop();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.isPaused());
  EXPECT_DOUBLE_EQ(player.time(), 0.0);
}

TEST_F(VideoFixture, UnknownVideoWarnsAndFinishesAtOnce) {
  player.clip = "missing";
  EXPECT_FALSE(player.isPrepared());
  player.play();
  engine.step();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_TRUE(engine.log().contains("VideoPlayer: no video named 'missing'"));
}

}  // namespace
}  // namespace drovan
