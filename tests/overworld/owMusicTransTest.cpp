/*
 * Checks which theme owMusicTrans puts on its AudioSource and how its fades and swaps run over
 * time. Each test builds a MusicScene, calls entry points such as arrived() or townEntered(), lets
 * game time pass with seconds(), then reads the clip and the volume. Fades move the volume by 1.0
 * per second, so the waits are chosen to land midway through a fade or just after its end.
 */
#include "OverworldFixture.h"
#include "overworld/owMusicTrans.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"

namespace drovan::test {
namespace {

struct MusicScene : OverworldFixture {
  MusicScene() {
    auto& clips = engine.service<MediaService>().clips();
    source = &host->addComponent<AudioSource>();
    source->playOnAwake = false;
    music = &host->addComponent<owMusicTrans>();
    music->townThemes = {{"Ines", clips.add("theme_Ines", 20)},
                         {"Pau", clips.add("theme_Pau", 20)}};
    music->fieldTheme = clips.add("theme_field", 20);
    music->pursuitTheme = clips.add("theme_pursuit", 20);
    engine.step();
  }
  std::string playing() const { return source->clip ? source->clip->name : ""; }
  AudioSource* source = nullptr;
  owMusicTrans* music = nullptr;
};

TEST(owMusicTransTest, ArrivalFadesTheTownThemeInToTheMusicVolume) {
  MusicScene s;
  s.gs->settings.musicVol = 0.5f;
  // The name is longer than the key "Ines" and still finds that town's theme, so the lookup does
  // not need an exact match.
  s.music->arrived("InesOutskirts");
  EXPECT_EQ(s.playing(), "theme_Ines");
  EXPECT_TRUE(s.music->changeActive);
  s.seconds(0.25f);
  EXPECT_NEAR(s.source->volume, 0.25f, 0.03f);
  // 0.65 s in: at 1.0 per second the target of 0.5 was reached after 0.5 s, so the fade has ended
  // and changeActive is off.
  s.seconds(0.4f);
  EXPECT_FLOAT_EQ(s.source->volume, 0.5f);
  EXPECT_FALSE(s.music->changeActive);
  EXPECT_TRUE(s.source->isPlaying());
  EXPECT_TRUE(s.source->loop);
  // A lowered music volume holds at once.
  s.gs->settings.musicVol = 0.2f;
  s.engine.step();
  EXPECT_LE(s.source->volume, 0.2f);
  s.music->arrived("");
  s.seconds(1.0f);
  EXPECT_EQ(s.playing(), "theme_field");
}

// What the player hears: the mixer's gain on the playing music, not the source's field.
float heard(Engine& engine, const AudioSource& source) {
  for (const AudioVoice& v : engine.service<MediaService>().activeVoices())
    if (v.source == &source) return v.volume;
  // -1 is no possible gain, so a missing voice cannot pass for music at volume 0.
  return -1.0f;
}

TEST(owMusicTransTest, TheMusicSoundsAtTheMusicVolumeNotItsSquare) {
  for (float setting : {1.0f, 0.5f, 0.2f, 0.0f}) {
    MusicScene s;
    s.gs->settings.musicVol = setting;
    s.music->arrived("Ines");
    s.seconds(1.2f);
    ASSERT_TRUE(s.source->isPlaying()) << setting;
    // A volume applied twice would give 0.25 for the setting 0.5, far outside the tolerance. The
    // settings 1 and 0 are their own squares and could not show it.
    EXPECT_NEAR(heard(s.engine, *s.source), setting, 1e-4f) << "music volume " << setting;
  }
}

TEST(owMusicTransTest, EnteringATownSwapsThroughSilence) {
  MusicScene s;
  s.music->arrived("Ines");
  s.seconds(1.2f);
  s.music->townEntered("Pau", false);
  EXPECT_TRUE(s.music->swapping);
  s.seconds(0.5f);
  EXPECT_EQ(s.playing(), "theme_Ines");
  EXPECT_NEAR(s.source->volume, 0.5f, 0.03f);
  // 1.1 s in: the clip changes only once the old theme has faded to silence, which takes 1 s from
  // full volume. The new theme then needs another second to rise.
  s.seconds(0.6f);
  EXPECT_EQ(s.playing(), "theme_Pau");
  s.seconds(1.1f);
  EXPECT_FALSE(s.music->swapping);
  EXPECT_FLOAT_EQ(s.source->volume, 1.0f);
}

TEST(owMusicTransTest, EnteringATownDuringAPursuitKeepsThePursuitTheme) {
  MusicScene s;
  s.music->arrived("Ines");
  s.seconds(1.2f);
  s.music->pursuitStarted();
  s.seconds(2.5f);
  ASSERT_EQ(s.playing(), "theme_pursuit");
  s.music->townEntered("Pau", true);
  s.seconds(2.5f);
  EXPECT_EQ(s.playing(), "theme_pursuit");
  EXPECT_FLOAT_EQ(s.source->volume, 1.0f);
  // The end of the pursuit fades to silence and clears the clip; the theme of Pau does not start
  // by itself.
  s.music->pursuitEnded();
  s.seconds(1.2f);
  EXPECT_EQ(s.source->clip, nullptr);
  EXPECT_FALSE(s.source->isPlaying());
}

TEST(owMusicTransTest, APursuitEndingMidSwapStillFadesItsThemeOut) {
  MusicScene s;
  s.music->arrived("Ines");
  s.seconds(1.2f);
  s.music->pursuitStarted();
  s.seconds(0.5f);
  s.music->pursuitEnded();  // the swap is still running
  s.seconds(4.0f);
  EXPECT_EQ(s.source->clip, nullptr);
}

TEST(owMusicTransTest, LeavingSilencesTheMusicAndTakesNoNewTunes) {
  MusicScene s;
  s.music->arrived("Ines");
  s.seconds(1.2f);
  s.music->leaving = true;
  // With leaving set, both requests are dropped, so the old clip stays on the source while its
  // volume falls.
  s.music->swapMu(s.music->pursuitTheme);
  s.music->fadeInMu(s.music->fieldTheme);
  s.seconds(0.25f);
  EXPECT_EQ(s.playing(), "theme_Ines");
  EXPECT_NEAR(s.source->volume, 0.5f, 0.03f);  // twice as fast as a fade
  s.seconds(0.3f);
  EXPECT_FLOAT_EQ(s.source->volume, 0.0f);
}

TEST(owMusicTransTest, SnowFadesTheMusicOut) {
  MusicScene s;
  s.music->arrived("Ines");
  s.seconds(1.2f);
  s.music->snowEntered();
  s.seconds(1.2f);
  EXPECT_EQ(s.source->clip, nullptr);
}

}  // namespace
}  // namespace drovan::test
