/*
 * Checks the game's sounds in their two stages. Registration gives the clip library names and
 * lengths only, and synthesizeGameSound later fills a clip with samples chosen by its name. The
 * tests cover repeated registration, the loudness and length of the result, clips that must be
 * left alone, and themes that have to loop smoothly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/sounds/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {
namespace {

TEST(GameSounds, RegisterNamesAndLengthsHeadlessWithoutSamples) {
  Engine engine;
  int n = registerGameSounds(engine);
  ClipLibrary& clips = engine.service<MediaService>().clips();
  EXPECT_EQ(static_cast<size_t>(n), gameSoundNames().size());
  for (const char* name : {"gunshot", "hoof", "click", "chime", "whoosh", "slam", "notice",
                           "theme_title", "theme_overworld", "theme_chase"}) {
    SCOPED_TRACE(name);
    AudioClipPtr c = clips.find(name);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->length, 0.0f);
    EXPECT_EQ(c->length, gameSoundLength(name));
    EXPECT_FALSE(c->hasSamples());
  }
  // Registering again keeps the very same clips.
  AudioClipPtr before = clips.find("gunshot");
  registerGameSounds(engine);
  EXPECT_EQ(clips.find("gunshot"), before);
  EXPECT_EQ(clips.size(), gameSoundNames().size());
  // An unknown name gives a length of zero, not an error.
  EXPECT_EQ(gameSoundLength("no such sound"), 0.0f);
}

TEST(GameSounds, SynthesisFillsEveryClipAudiblyWithinRange) {
  for (std::string_view name : gameSoundNames()) {
    SCOPED_TRACE(std::string(name));
    AudioClip c;
    c.name = std::string(name);
    c.length = gameSoundLength(name);
    ASSERT_TRUE(synthesizeGameSound(c, 22050));
    EXPECT_EQ(c.frequency, 22050);
    EXPECT_EQ(c.channels, 1);
    // Length times rate, give or take one sample for rounding: half a second at 22050 is 11025
    // samples.
    EXPECT_NEAR(static_cast<float>(c.sampleCount()), c.length * 22050.0f, 1.0f);
    float peak = 0.0f;
    double energy = 0.0;
    for (size_t i = 0; i < c.sampleCount(); ++i) {
      const float s = c.sample(i);
      peak = std::max(peak, std::fabs(s));
      energy += static_cast<double>(s) * s;
    }
    EXPECT_LE(peak, 0.81f);
    EXPECT_GT(peak, 0.3f);
    // The mean square catches what the peak can't: a clip with one loud spike and silence around
    // it passes the peak check but fails here.
    EXPECT_GT(energy / static_cast<double>(c.sampleCount()), 1e-4);
  }
}

TEST(GameSounds, LeavesOtherClipsAndExistingSamplesAlone) {
  AudioClip other;
  other.name = "footstep_mud";
  other.length = 1.0f;
  EXPECT_FALSE(synthesizeGameSound(other, 44100));
  EXPECT_FALSE(other.hasSamples());
  AudioClip given;
  given.name = "click";
  given.setSamples({0.25f, 0.5f});
  // Success here means that the clip has samples, not that new ones were made: the two given
  // values must remain.
  EXPECT_TRUE(synthesizeGameSound(given, 44100));
  EXPECT_EQ(given.sampleCount(), 2u);
}

TEST(GameSounds, LoopingThemesEndQuietlySoTheSeamDoesNotClick) {
  for (const char* name : {"theme_title", "theme_overworld", "theme_chase"}) {
    AudioClip c;
    c.name = name;
    ASSERT_TRUE(synthesizeGameSound(c, 22050));
    // With both ends under 0.05, the jump from the last sample back to the first stays below 0.1.
    EXPECT_LT(std::fabs(c.sample(c.sampleCount() - 1)), 0.05f) << name;
    EXPECT_LT(std::fabs(c.sample(0)), 0.05f) << name;
  }
}

}  // namespace
}  // namespace drovan
