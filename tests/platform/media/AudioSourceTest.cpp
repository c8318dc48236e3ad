/*
 * Drives audio sources through an engine stepped at 60 frames per second, then reads back their
 * play state, clip time and the media service's list of active voices. A typical test sets fields
 * on the fixture's source, starts it, steps some frames and compares. Clip time moves only while
 * the engine steps, so two reads with no step or call between them agree. The source holds
 * per-object state, while the service holds pause and volumes shared by all voices.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"

namespace drovan {
namespace {

// The members initialise in declaration order, so the engine must stay first: the service, the
// clip and the object are all obtained from it.
struct AudioFixture : ::testing::Test {
  Engine engine;
  MediaService& media = engine.service<MediaService>();
  AudioClipPtr oneSecond = media.clips().add("slam", 1.0f);
  GameObject& obj = engine.createObject("speaker");
  AudioSource& src = obj.addComponent<AudioSource>();

  void stepSeconds(float s) {
    // Adding 0.5 before the cast rounds to the nearest frame. For example, 0.95 s gives 57 frames
    // and 0.1 s gives 6.
    const int frames = static_cast<int>(s * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i)
      engine.step();
  }
};

TEST_F(AudioFixture, ClipStopsPlayingOnceItsLengthHasPassed) {
  src.clip = oneSecond;
  src.play();
  EXPECT_TRUE(src.isPlaying());
  stepSeconds(0.95f);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.95f, 0.01f);
  // Six more frames bring the total to 1.05 s, past the one-second length. The source then stops
  // by itself and its time returns to zero instead of resting at the end.
  stepSeconds(0.1f);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_FLOAT_EQ(src.time(), 0.0f);
}

TEST_F(AudioFixture, LoopingClipKeepsPlayingAndWraps) {
  src.clip = oneSecond;
  src.loop = true;
  src.play();
  // Three whole passes and a half: 3.5 s less 3 x 1 s leaves 0.5 s.
  stepSeconds(3.5f);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.5f, 0.01f);
}

TEST_F(AudioFixture, PitchScalesThePlayingTime) {
  struct Case {
    float pitch;
    float stillPlayingAt;
    float doneBy;
  };
  // A pass lasts the length divided by the size of the pitch: 1 / 2 = 0.5 s, 1 / 0.5 = 2 s, and -1
  // takes 1 s because its sign does not matter here. The two times bracket that moment.
  const Case cases[] = {{2.0f, 0.45f, 0.55f}, {0.5f, 1.9f, 2.1f}, {-1.0f, 0.9f, 1.1f}};
  for (const Case& c : cases) {
    src.stop();
    src.clip = oneSecond;
    src.pitch = c.pitch;
    src.play();
    stepSeconds(c.stillPlayingAt);
    EXPECT_TRUE(src.isPlaying()) << c.pitch;
    stepSeconds(c.doneBy - c.stillPlayingAt);
    EXPECT_FALSE(src.isPlaying()) << c.pitch;
  }
}

TEST_F(AudioFixture, PausedSourceHoldsItsPlaceUntilUnpaused) {
  src.clip = oneSecond;
  src.play();
  stepSeconds(0.25f);
  src.pause();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(src.isPaused());
  stepSeconds(2.0f);
  EXPECT_NEAR(src.time(), 0.25f, 0.01f);
  src.unPause();
  EXPECT_TRUE(src.isPlaying());
  stepSeconds(0.5f);
  EXPECT_NEAR(src.time(), 0.75f, 0.01f);
}

TEST_F(AudioFixture, SoundRunsOnRealTimeAndHaltsOnlyWhenTheServicePauses) {
  src.clip = oneSecond;
  src.play();
  engine.time().timeScale = 0;  // the game's pause menu
  stepSeconds(0.5f);
  EXPECT_NEAR(src.time(), 0.5f, 0.01f);
  // Pausing the service freezes clip time and empties the voice list, though the source itself was
  // neither paused nor stopped.
  media.setPaused(true);
  stepSeconds(0.5f);
  EXPECT_NEAR(src.time(), 0.5f, 0.01f);
  EXPECT_TRUE(media.activeVoices().empty());
}

TEST_F(AudioFixture, OneShotsAreTrackedApartFromTheOwnClip) {
  auto shot = media.clips().add("gunshot", 0.5f);
  src.playOneShot(shot, 0.5f);
  src.playOneShot(shot);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(src.isPlayingAny());
  EXPECT_EQ(src.oneShotCount(), 2);

  src.clip = oneSecond;
  src.volume = 0.8f;
  src.play();
  auto voices = media.activeVoices();
  // The source's own clip comes first, followed by its one-shots in the order they were started.
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_FALSE(voices[0].oneShot);
  EXPECT_FLOAT_EQ(voices[0].volume, 0.8f);
  EXPECT_TRUE(voices[1].oneShot);
  // The source's volume times the shot's own scale: 0.8 x 0.5 = 0.4. The volume was set after the
  // shot began, so it is applied when voices are listed, not when they start.
  EXPECT_FLOAT_EQ(voices[1].volume, 0.4f);
  EXPECT_EQ(voices[1].clip, shot);
  EXPECT_NE(voices[1].id, voices[2].id);

  stepSeconds(0.6f);
  EXPECT_EQ(src.oneShotCount(), 0);
  EXPECT_TRUE(src.isPlaying());
  src.playOneShot(shot);
  // Stopping ends the one-shots too, not only the source's own clip.
  src.stop();
  EXPECT_FALSE(src.isPlayingAny());
}

TEST_F(AudioFixture, PlayRestartsAndATimeSetWhileStoppedIsTheStartPoint) {
  src.clip = oneSecond;
  src.setTime(0.6f);
  src.play();
  EXPECT_NEAR(src.time(), 0.6f, 1e-4f);
  const uint64_t first = src.voiceId();
  stepSeconds(0.2f);
  // Playing again while already playing starts from zero under a new voice id. The earlier start
  // point of 0.6 s is not reused.
  src.play();
  EXPECT_FLOAT_EQ(src.time(), 0.0f);
  EXPECT_NE(src.voiceId(), first);
  src.setTime(5.0f);
  EXPECT_FLOAT_EQ(src.time(), 1.0f);
}

TEST_F(AudioFixture, VoicesCarryGroupVolumesMuteAndPlacement) {
  src.clip = oneSecond;
  src.category = AudioCategory::Music;
  src.volume = 2.0f;  // clamped when mixed
  src.spatialBlend = 1.0f;
  obj.transform().setPosition({3, 0, 4});
  src.play();
  media.setCategoryVolume(AudioCategory::Music, 0.5f);
  media.setMasterVolume(0.5f);
  auto v = media.activeVoices();
  ASSERT_EQ(v.size(), 1u);
  // The volume of 2 is clamped to 1, then scaled by group and master: 1 x 0.5 x 0.5 = 0.25. Both
  // were set after play(), so changes reach voices that are already running.
  EXPECT_FLOAT_EQ(v[0].volume, 0.25f);
  EXPECT_EQ(v[0].source, &src);
  EXPECT_FLOAT_EQ(v[0].position.x, 3.0f);
  EXPECT_FLOAT_EQ(v[0].spatialBlend, 1.0f);
  media.setCategoryVolume(AudioCategory::Effects, 0.0f);  // other groups are untouched
  EXPECT_FLOAT_EQ(media.activeVoices()[0].volume, 0.25f);
  // A muted voice stays in the list at zero volume, so it can still be indexed.
  src.mute = true;
  EXPECT_FLOAT_EQ(media.activeVoices()[0].volume, 0.0f);
}

TEST_F(AudioFixture, PlayOnAwakeStartsWithTheObjectAndDisablingSilences) {
  // The clip and loop flag are set inside the build, so they are in place when the source starts
  // by itself at its end.
  engine.beginBuild();
  auto& music = engine.createObject("music");
  auto& s = music.addComponent<AudioSource>();
  s.clip = oneSecond;
  s.loop = true;
  engine.endBuild();
  EXPECT_TRUE(s.isPlaying());
  music.setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(media.audioSources().size() == 1u);  // only the fixture's source is left
  music.setActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioFixture, ClipAtAPointPlaysOnceWithoutASource) {
  media.playClipAtPoint(oneSecond, {1, 2, 3}, 0.5f);
  ASSERT_EQ(media.activeVoices().size(), 1u);
  EXPECT_EQ(media.activeVoices()[0].source, nullptr);
  // No source holds this voice, so it has to leave the list by itself once its second is over.
  stepSeconds(1.1f);
  EXPECT_TRUE(media.activeVoices().empty());
}

TEST(ClipLibraryTest, OneClipPerNameAndUnknownNamesAreNull) {
  ClipLibrary lib;
  auto a = lib.add("theme", 30.0f);
  // Adding a known name updates the existing clip, so pointers already handed out see the new
  // length. A negative length becomes zero, and that clip is still registered.
  auto again = lib.add("theme", 31.0f);
  EXPECT_EQ(a, again);
  EXPECT_FLOAT_EQ(a->length, 31.0f);
  EXPECT_EQ(lib.find("theme"), a);
  EXPECT_EQ(lib.find("nothing"), nullptr);
  EXPECT_FLOAT_EQ(lib.add("bad", -2.0f)->length, 0.0f);
  EXPECT_EQ(lib.all().size(), 2u);
}

TEST_F(AudioFixture, MissingOrEmptyClipsNeverPlayForever) {
  src.play();  // no clip
  EXPECT_FALSE(src.isPlaying());
  src.clip = media.clips().add("empty", 0.0f);
  // Looping is on to show that a clip of no length ends anyway rather than wrapping for ever.
  src.loop = true;
  src.play();
  engine.step();
  EXPECT_FALSE(src.isPlaying());
  src.playOneShot(nullptr);
  EXPECT_EQ(src.oneShotCount(), 0);
}

}  // namespace
}  // namespace drovan
