/*
 * Covers the path from written notes to audible samples: pitch names become keys, a line of
 * notation becomes timed notes, and a score of such parts becomes a clip. Registering a score
 * needs only its beats and tempo to give the clip a length, while rendering also needs a
 * synthesiser and a sound font. The tests share one small tune, so their expected lengths all
 * follow from its four beats at tempo 120.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MediaService.h"
#include "platform/media/MusicScore.h"
#include "platform/media/MusicSynth.h"

namespace drovan {
namespace {

TEST(MusicScoreTest, PitchNamesGiveMidiKeys) {
  struct Row {
    const char* pitch;
    int key;
  };
  // A key is 12 x (octave + 1) plus the semitone, so F#3 is 48 + 6 = 54. B#3 carries into the next
  // octave and equals C4, and an n prefix gives the key directly.
  for (Row r : {Row{"C4", 60}, Row{"A4", 69}, Row{"F#3", 54}, Row{"Bb2", 46}, Row{"B#3", 60},
                Row{"C0", 12}, Row{"n42", 42}, Row{"G9", 127}})
    EXPECT_EQ(parseKey(r.pitch), r.key) << r.pitch;
  // Keys end at 127. A9 would be 129, so it is refused although its spelling is valid.
  for (const char* bad : {"", "H4", "C", "C10", "Cx4", "n128", "n", "A9"})
    EXPECT_FALSE(parseKey(bad)) << bad;
}

TEST(MusicScoreTest, NotationReadsLengthsRestsAndChords) {
  float end = 0.0f;
  // Starting at beat 4, the first three notes last 1, 0.5 and 0.5 beats and end at 6. The bar line
  // takes no time, the rest leads to 8, and the chord counts its single beat once, ending at 9.
  auto notes = parseNotes("G4:1 A4:0.5 B4 | r:2 C4+E4+G4:1", 4.0f, 90, &end);
  ASSERT_TRUE(notes);
  ASSERT_EQ(notes->size(), 6u);
  EXPECT_FLOAT_EQ((*notes)[0].start, 4.0f);
  EXPECT_FLOAT_EQ((*notes)[1].start, 5.0f);
  EXPECT_FLOAT_EQ((*notes)[2].length, 0.5f);  // the last length carries over
  EXPECT_FLOAT_EQ((*notes)[3].start, 8.0f);   // after the two-beat rest
  EXPECT_FLOAT_EQ((*notes)[5].start, 8.0f);   // a chord's notes start together
  EXPECT_EQ((*notes)[4].key, 64);
  EXPECT_EQ((*notes)[0].velocity, 90);
  EXPECT_FLOAT_EQ(end, 9.0f);

  std::string error;
  // One bad token fails the whole line, and the error quotes it so that it can be found.
  EXPECT_FALSE(parseNotes("G4:1 Q4:1", 0, 90, nullptr, &error));
  EXPECT_NE(error.find("Q4:1"), std::string::npos);
  EXPECT_FALSE(parseNotes("G4:0", 0, 90, nullptr, &error));
  EXPECT_FALSE(parseNotes("G4:-1", 0, 90, nullptr, &error));
}

MusicScore littleTune() {
  MusicScore s;
  s.name = "little_tune";
  s.tempo = 120;
  s.beats = 4;
  // Both strings must parse, because the results are dereferenced directly. Each holds four
  // one-beat notes, matching the score's beats.
  MusicPart guitar{"melody", 24, false, 0.0f, *parseNotes("E4:1 G4 B4 E5")};
  MusicPart kit{"kit", 0, true, 0.0f, *parseNotes("n76:1 n77 n76 n77")};
  s.parts = {guitar, kit};
  return s;
}

TEST(MusicSynthTest, ATuneIsTimedWithoutAnySoundFont) {
  Engine engine;
  engine.service<MusicLibrary>().setSoundFont("");
  AudioClipPtr clip = registerScore(engine, littleTune());
  // Four beats at 120 per minute last 4 x 60 / 120 = 2 s, worked out without rendering anything.
  EXPECT_FLOAT_EQ(clip->length, 2.0f);
  EXPECT_TRUE(clip->samples.empty());
  // Without a sound font the tune stays silent, told once however many tunes there are.
  EXPECT_FALSE(clip->render);
  AudioClipPtr other = registerScore(engine, [] {
    MusicScore s = littleTune();
    s.name = "other";
    return s;
  }());
  EXPECT_FALSE(other->render);
  int notices = 0;
  for (const auto& line : engine.log().lines())
    if (line.text.find("music stays silent") != std::string::npos) ++notices;
  EXPECT_EQ(notices, 1);
}

TEST(MusicSynthTest, TheSynthesiserPlaysATuneThroughTheSoundFont) {
  std::string font = MusicSynth::findSoundFont();
  if (!MusicSynth::available() || font.empty()) GTEST_SKIP() << "no synthesiser or sound font";
  AudioClip clip;
  clip.name = "little_tune";
  std::string error;
  ASSERT_TRUE(MusicSynth::render(littleTune(), font, 22050, clip, error)) << error;
  EXPECT_EQ(clip.channels, 2);
  EXPECT_EQ(clip.frequency, 22050);
  // Two seconds at 22050 Hz are 44100 frames, with one value per channel in each.
  EXPECT_EQ(clip.samples.size(), 2u * 44100u);
  float peak = 0.0f;
  double energy = 0.0;
  for (float v : clip.samples) {
    peak = std::max(peak, std::abs(v));
    energy += static_cast<double>(v) * v;
  }
  EXPECT_GT(peak, 0.01f);
  EXPECT_LE(peak, 1.0f);
  // The mean square must also be above a floor, since a single click could satisfy the peak check
  // alone.
  EXPECT_GT(energy / static_cast<double>(clip.samples.size()), 1e-6);

  AudioClip bad;
  // A failed render must leave the clip without samples, not partly filled.
  EXPECT_FALSE(MusicSynth::render(littleTune(), "/nonexistent/font.sf2", 22050, bad, error));
  EXPECT_TRUE(bad.samples.empty());
}

}  // namespace
}  // namespace drovan
