// The cutscene prop helpers and the video track.

#include <gtest/gtest.h>

#include <cmath>

#include "frontend/PlayableVideoTrack.h"
#include "frontend/ctsAlignGround.h"
#include "frontend/ctsCableTest.h"
#include "frontend/ctsSkyboxStay.h"
#include "frontend/cts_shrankHead.h"
#include "frontend/cutsceneHorsePos.h"
#include "platform/core/Core.h"
#include "platform/media/MediaService.h"
#include "platform/media/PlayableDirector.h"
#include "platform/media/VideoPlayer.h"
#include "platform/physics/BoxCollider.h"

namespace drovan {
namespace {

// A ground box whose top is at y = 2, tilted by `tiltDeg` about z.
GameObject& ground(Engine& e, float tiltDeg = 0.0f) {
  GameObject& g = e.createObject("ground");
  g.transform().setPosition({0, 1, 0});
  g.transform().setRotation(Quaternion::euler(0, 0, tiltDeg));
  g.addComponent<BoxCollider>().size = {60, 2, 60};
  return g;
}

// The horse starts half a unit above its carrier, at 5.5 against 5, and both must end at 2. Moving
// the carrier alone would leave the horse at 2.5.
TEST(CutsceneProps, AHorseAndItsCarrierStandOnTheGround) {
  Engine e;
  ground(e);
  GameObject& carrier = e.createObject("carrier");
  carrier.transform().setPosition({1, 5, 1});
  GameObject& horse = e.createObject("horse", &carrier.transform());
  horse.transform().setLocalPosition({0, 0.5f, 0});
  horse.addComponent<cutsceneHorsePos>();
  e.run(2);
  EXPECT_NEAR(horse.transform().position().y, 2.0f, 1e-3f);
  EXPECT_NEAR(carrier.transform().position().y, 2.0f, 1e-3f);
}

TEST(CutsceneProps, APropSettlesOntoASlopeAndLeansWithIt) {
  Engine e;
  ground(e, 20.0f);
  GameObject& prop = e.createObject("prop");
  prop.transform().setPosition({0, 6, 0});
  prop.addComponent<ctsAlignGround>();
  // The prop eases down and leans over many frames, so it gets two seconds before its place is
  // checked.
  e.run(120);
  // The tilted top passes 1 / cos 20° above the box's centre at x = 0.
  EXPECT_NEAR(prop.transform().position().y,
              1.0f + 1.0f / std::cos(20.0f * Mathf::Deg2Rad) + 0.002f, 0.005f);
  EXPECT_LT(Vector3::angle(prop.transform().up(), Quaternion::euler(0, 0, 20) * Vector3::up()),
            1.0f);
}

TEST(CutsceneProps, HeadSkyAndCable) {
  Engine e;
  GameObject& head = e.createObject("head");
  head.addComponent<cts_shrankHead>();
  GameObject& cam = e.createObject("cam");
  cam.transform().setRotation(Quaternion::euler(10, 70, 0));
  GameObject& sky = e.createObject("sky");
  sky.addComponent<ctsSkyboxStay>().cammy = cam;
  e.step();
  EXPECT_NEAR(head.transform().localScale().x, 0.85f, 1e-6f);
  EXPECT_NEAR(Quaternion::angle(sky.transform().rotation(), cam.transform().rotation()), 0.0f,
              1e-3f);

  GameObject& cable = e.createObject("cable");
  cable.transform().setLocalEulerAngles({50, 40, -80});
  ctsCableTest& c = cable.addComponent<ctsCableTest>();
  // Called directly, so the limits are checked without running a frame. x goes from 50 to 30 and z
  // from -80 to -30, which reads back as 330 because these angles are reported from 0 to 360; y
  // keeps its 40.
  c.limitRot();
  const Vector3 r = cable.transform().localEulerAngles();
  EXPECT_NEAR(r.x, 30.0f, 0.01f);
  EXPECT_NEAR(r.y, 40.0f, 0.01f);
  EXPECT_NEAR(r.z, 360.0f - 30.0f, 0.01f);
}

TEST(CutsceneVideo, ThePlayerFollowsTheClipAndPausesWhenScrubbed) {
  Engine e;
  e.service<MediaService>().registerVideo("ride", 30.0);
  auto t = TimelineAsset::create("video");
  // The clip covers 1 to 11 s of the timeline and starts 2 s into the video, so the video's time
  // is the director's time - 1 + 2. At 8 s on the timeline the video stands at 9 s.
  TimelineClip& clip = t->addTrack("Video", TrackKind::Video).addClip(1.0, 10.0);
  clip.videoId = "ride";
  clip.videoOffset = 2.0;
  GameObject& screen = e.createObject("screen");
  VideoPlayer& player = screen.addComponent<VideoPlayer>();
  player.playOnAwake = false;
  GameObject& d = e.createObject("director");
  PlayableDirector& director = d.addComponent<PlayableDirector>();
  // Neither the director nor the player starts by itself, so playback begins at play(), once the
  // asset, the binding and the track component are in place.
  director.playOnAwake = false;
  director.playableAsset = t;
  director.setBinding("Video", &screen);
  PlayableVideoTrack& track = d.addComponent<PlayableVideoTrack>();
  track.director = director;
  director.play();
  e.run(60);  // 1 s: the clip has just begun
  e.run(120);
  EXPECT_EQ(player.clip, "ride");
  EXPECT_TRUE(player.isPlaying());
  EXPECT_NEAR(player.time(), director.time() - 1.0 + 2.0, 0.1);
  // From about 3 s to 8 s in one frame is more than playback could cover, so it is treated as
  // scrubbing: the video moves to the new time and stays paused until the timeline advances
  // normally again.
  director.setTime(8.0);  // a jump
  e.step();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_NEAR(player.time(), 8.0 - 1.0 + 2.0, 0.02);
  e.run(3);  // normal playback again
  EXPECT_TRUE(player.isPlaying());
  director.pause();
  e.run(2);
  EXPECT_FALSE(player.isPlaying());
  // The message comes from correcting the video's position, so it shows that a seek took place.
  EXPECT_TRUE(e.log().containsPart("Video seek difference: "));
}

}  // namespace
}  // namespace drovan
