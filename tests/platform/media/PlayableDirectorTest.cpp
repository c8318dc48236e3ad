/*
 * Plays timelines through a director and checks what it reports and does at given times: active
 * clips, subtitle weights, fired signals, animation calls and object activation. Most tests share
 * one four-second asset, start it, and then either step the engine at 60 frames per second or set
 * the time directly. The difference matters, because stepping passes through the moments in
 * between while a jump does not. Bindings link a track to a scene object, and the director keeps
 * them separately for each asset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/media/MediaService.h"
#include "platform/media/PlayableDirector.h"

namespace drovan {
namespace {

// A 4 s sequence: two animation tracks, a subtitle track with two overlapping lines, a
// signal at 1.5 s and a 1 s video clip.
TimelineAssetPtr takedown() {
  // The order of adding fixes the track indexes: KELD is 0 and LAW is 1, which some tests use as
  // plain numbers. Each returned clip is filled in before another is added to its track, so
  // nothing relies on a reference surviving growth.
  auto a = TimelineAsset::create("FromBack");
  auto& keld = a->addTrack("KELD", TrackKind::Animation);
  keld.addClip(0, 2).animationState = "TAKEDOWN";
  keld.addClip(2, 2).animationState = "STAND";
  a->addTrack("LAW", TrackKind::Animation).addClip(0, 4).animationState = "KNOCKED";
  auto& subs = a->addTrack("Subtitles", TrackKind::Subtitle);
  auto& first = subs.addClip(0, 2);
  first.scriptLine = 7;
  first.easeInDuration = 0.5;
  // Starts half a second before the first line ends. That overlap makes the cross-fade, so this
  // clip needs no fade-in of its own.
  auto& second = subs.addClip(1.5, 2.5);
  second.scriptLine = 8;
  // A signal is a single moment, hence the length of zero.
  auto& signal = a->addTrack("Signals", TrackKind::Signal).addClip(1.5, 0);
  signal.signal = "NOWCHANGE";
  auto& video = a->addTrack("Video", TrackKind::Video).addClip(3, 1);
  video.videoId = "intro";
  video.videoOffset = 0.25;
  return a;
}

struct DirectorFixture : ::testing::Test {
  Engine engine;
  GameObject& obj = engine.createObject("cutscene");
  PlayableDirector& director = obj.addComponent<PlayableDirector>();
  std::vector<std::string> signals;

  DirectorFixture() {
    // The text is copied into a string, because a view is not guaranteed to outlive the call.
    director.onSignal = [this](std::string_view s, GameObject*) { signals.emplace_back(s); };
  }
  void stepSeconds(double s) {
    const int frames = static_cast<int>(s * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i)
      engine.step();
  }
};

TEST_F(DirectorFixture, TimeAdvancesWithGameTimeUpToTheDuration) {
  director.play(takedown());
  EXPECT_DOUBLE_EQ(director.duration(), 4.0);
  EXPECT_TRUE(director.isPlaying());
  stepSeconds(1.0);
  EXPECT_NEAR(director.time(), 1.0, 1e-3);
  engine.time().timeScale = 0.5f;
  // One second at half speed adds 0.5 to the 1.0 already reached.
  stepSeconds(1.0);
  EXPECT_NEAR(director.time(), 1.5, 1e-3);
}

TEST_F(DirectorFixture, HoldKeepsTheLastMomentAndStaysPlaying) {
  director.play(takedown());
  stepSeconds(5.0);
  EXPECT_TRUE(director.isPlaying());
  // The time is held at exactly the duration, not at the last frame before it, so an exact
  // comparison works.
  EXPECT_DOUBLE_EQ(director.time(), 4.0);
  auto law = director.activeClips(1);
  ASSERT_EQ(law.size(), 1u);  // the clip that ends with the sequence still shows
  EXPECT_EQ(law[0].clip->animationState, "KNOCKED");
  EXPECT_EQ(signals.size(), 1u);  // and the signal fired once, not every held frame
}

TEST_F(DirectorFixture, NoneStopsAtTheEndAndLoopWraps) {
  int stops = 0;
  director.stopped = [&](PlayableDirector&) { ++stops; };
  director.extrapolationMode = DirectorWrapMode::None;
  director.play(takedown());
  // Running past the end in this mode acts like a full stop: the time returns to zero, no clip is
  // active, and the callback runs once.
  stepSeconds(4.1);
  EXPECT_FALSE(director.isPlaying());
  EXPECT_EQ(director.state(), PlayState::Stopped);
  EXPECT_DOUBLE_EQ(director.time(), 0.0);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(director.activeClips().empty());

  director.extrapolationMode = DirectorWrapMode::Loop;
  // The first run has already fired the signal, so the list is emptied before the passes are
  // counted.
  signals.clear();
  director.play();
  // Five seconds is one pass plus 1 s, so the signal at 1.5 s has fired once. One more second
  // reaches 2.0 in the second pass and fires it again.
  stepSeconds(5.0);
  EXPECT_TRUE(director.isPlaying());
  EXPECT_NEAR(director.time(), 1.0, 1e-3);
  EXPECT_EQ(signals.size(), 1u);
  stepSeconds(1.0);
  EXPECT_EQ(signals.size(), 2u);  // once per pass
}

TEST_F(DirectorFixture, JumpingPastTheEndFinishesANoneSequence) {
  // The helper cutscenes are skipped by setting the time far past their end.
  director.extrapolationMode = DirectorWrapMode::None;
  director.play(takedown());
  engine.step();
  director.setTime(500.0);
  // The check comes after a further step, so the sequence may end on the next frame and need not
  // do so inside setTime().
  engine.step();
  EXPECT_FALSE(director.isPlaying());
}

TEST_F(DirectorFixture, PauseHoldsTimeAndResumeContinues) {
  director.play(takedown());
  stepSeconds(1.0);
  director.pause();
  EXPECT_EQ(director.state(), PlayState::Paused);
  stepSeconds(1.0);
  EXPECT_NEAR(director.time(), 1.0, 1e-3);
  director.resume();
  stepSeconds(0.5);
  EXPECT_NEAR(director.time(), 1.5, 1e-3);
  director.stop();
  EXPECT_DOUBLE_EQ(director.time(), 0.0);
  director.play();
  EXPECT_TRUE(director.isPlaying());
}

TEST_F(DirectorFixture, SubtitleWeightsFadeInAndCrossFadeOverTheOverlap) {
  director.play(takedown());
  struct Case {
    double t;
    std::vector<int> lines;
    std::vector<float> weights;
  };
  const Case cases[] = {
      {0.0, {}, {}},                 // line 7 starts at weight 0
      {0.25, {7}, {0.5f}},           // half way through its 0.5 s fade-in
      {1.0, {7}, {1.0f}},            // fully shown
      {1.75, {7, 8}, {0.5f, 0.5f}},  // cross-fade: half and half
      {3.0, {8}, {1.0f}},
      {4.0, {8}, {1.0f}},  // held end: the last line stays up
  };
  for (const Case& c : cases) {
    director.setTime(c.t);
    auto cues = director.subtitles();
    ASSERT_EQ(cues.size(), c.lines.size()) << c.t;
    for (size_t i = 0; i < cues.size(); ++i) {
      EXPECT_EQ(cues[i].scriptLine, c.lines[i]) << c.t;
      EXPECT_NEAR(cues[i].weight, c.weights[i], 1e-3f) << c.t;
    }
  }
}

TEST_F(DirectorFixture, SignalsFireWhenPassedInPlaybackButNotAcrossAJump) {
  director.play(takedown());
  // This stops at 1.4 s, just short of the signal, and the next 12 frames carry playback across
  // 1.5 s.
  stepSeconds(1.4);
  EXPECT_TRUE(signals.empty());
  stepSeconds(0.2);
  ASSERT_EQ(signals.size(), 1u);
  EXPECT_EQ(signals[0], "NOWCHANGE");
  director.setTime(0.5);
  // This step lets playback settle at 0.5 s, so the next change of time is a real jump from before
  // the signal to after it.
  engine.step();
  director.setTime(3.5);  // jumps over 1.5 s
  engine.step();
  EXPECT_EQ(signals.size(), 1u);
}

TEST_F(DirectorFixture, BindingsByNameGoToTheLastTrackOfThatNameAndReachTheDriver) {
  auto asset = takedown();
  // A second track with the same name goes to the end of the list, and lookups by name find this
  // one.
  asset->addTrack("LAW", TrackKind::Animation).addClip(0, 4).animationState = "LATE";
  director.playOnAwake = false;
  director.playableAsset = asset;
  auto& keld = engine.createObject("NEW_KELD_CUTSCENE");
  auto& law = engine.createObject("NEW_LAW_CUTSCENE");
  EXPECT_TRUE(director.setBinding("KELD", &keld));
  EXPECT_TRUE(director.setBinding("LAW", &law));
  EXPECT_FALSE(director.setBinding("HORSE", &law));
  EXPECT_EQ(director.binding(asset->trackIndex("LAW")), &law);
  EXPECT_EQ(director.binding(1), nullptr);  // the earlier "LAW" track stays unbound

  std::vector<std::string> applied;
  engine.service<MediaService>().setAnimationTrackDriver(
      [&](GameObject& bound, const ActiveClip& c) {
        applied.push_back(bound.name + ":" + c.clip->animationState);
      });
  director.play();
  // Drops whatever play() applied at once, leaving only the calls made by the stepped frames.
  applied.clear();
  stepSeconds(2.5);
  ASSERT_FALSE(applied.empty());
  // The bound tracks are driven in track order, so the last two entries belong to the final frame.
  // At 2.5 s KELD is in its second clip, and the unbound LAW track makes no call.
  EXPECT_EQ(applied[applied.size() - 2], "NEW_KELD_CUTSCENE:STAND");
  EXPECT_EQ(applied.back(), "NEW_LAW_CUTSCENE:LATE");

  // Bindings belong to their asset.
  director.play(TimelineAsset::create("other"));
  EXPECT_EQ(director.binding("LAW"), nullptr);
  // Returning to the first asset brings its bindings back, so playing another one had only set
  // them aside.
  director.play(asset);
  EXPECT_EQ(director.binding("LAW"), &law);

  engine.destroy(law);
  engine.step();
  // A destroyed object reads as unbound instead of leaving a stale pointer.
  EXPECT_EQ(director.binding("LAW"), nullptr);
}

TEST_F(DirectorFixture, VideoClipsReportTheirClipTime) {
  director.play(takedown());
  director.setTime(3.5);
  auto v = director.activeClips(director.playableAsset->trackIndex("Video"));
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].clip->videoId, "intro");
  // Local time counts from the clip's start, 3.5 - 3 = 0.5, and leaves out the offset into the
  // video. Adding the 0.25 gives the position in the video itself.
  EXPECT_NEAR(v[0].localTime, 0.5, 1e-9);
  EXPECT_NEAR(v[0].localTime + v[0].clip->videoOffset, 0.75, 1e-9);
}

TEST_F(DirectorFixture, ActivationTracksShowTheirObjectDuringClipsAndRestoreAfter) {
  auto a = TimelineAsset::create("props");
  a->addTrack("Prop", TrackKind::Activation).addClip(1, 1);
  // Longer than the clip, which ends at 2 s, so the time after it can be checked while the
  // sequence still runs.
  a->fixedDuration = 3;
  auto& prop = engine.createObject("lantern");
  director.playableAsset = a;
  director.setBinding("Prop", &prop);
  director.play();
  // The object is hidden by play() itself, before any frame, because time zero lies outside the
  // clip.
  EXPECT_FALSE(prop.activeSelf());
  stepSeconds(1.5);
  EXPECT_TRUE(prop.activeSelf());
  stepSeconds(1.0);
  EXPECT_FALSE(prop.activeSelf());
  director.stop();
  // Stopping restores the state from before playback. The object was active then, although the
  // track had just hidden it.
  EXPECT_TRUE(prop.activeSelf());
}

TEST_F(DirectorFixture, UpdateModesPickTheClock) {
  director.play(takedown());
  engine.time().timeScale = 0;
  stepSeconds(0.5);
  EXPECT_DOUBLE_EQ(director.time(), 0.0);
  // The mode can change during playback: unscaled time moves on despite the zero scale, and in
  // manual mode stepping leaves the time alone.
  director.timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
  stepSeconds(0.5);
  EXPECT_NEAR(director.time(), 0.5, 1e-3);
  director.timeUpdateMode = DirectorUpdateMode::Manual;
  stepSeconds(0.5);
  EXPECT_NEAR(director.time(), 0.5, 1e-3);
}

TEST_F(DirectorFixture, PlayOnAwakeAndNoAssetIsHarmless) {
  director.play();  // nothing to play
  EXPECT_FALSE(director.isPlaying());
  EXPECT_DOUBLE_EQ(director.duration(), 0.0);
  engine.beginBuild();
  auto& o = engine.createObject("auto");
  auto& d = o.addComponent<PlayableDirector>();
  // The asset is assigned before the build ends, so it is there when the director starts by
  // itself.
  d.playableAsset = takedown();
  engine.endBuild();
  EXPECT_TRUE(d.isPlaying());
}

TEST(TimelineAssetTest, DurationIsTheLatestClipEndUnlessFixed) {
  auto a = TimelineAsset::create("empty");
  EXPECT_DOUBLE_EQ(a->duration(), 0.0);
  a->addTrack("x", TrackKind::Animation).addClip(2, 3);
  // The clip starts at 2 and lasts 3, so it ends at 5. A fixed duration replaces this value.
  EXPECT_DOUBLE_EQ(a->duration(), 5.0);
  a->fixedDuration = 10;
  EXPECT_DOUBLE_EQ(a->duration(), 10.0);
  EXPECT_EQ(a->trackIndex("x"), 0);
  EXPECT_EQ(a->trackIndex("y"), -1);
}

}  // namespace
}  // namespace drovan
