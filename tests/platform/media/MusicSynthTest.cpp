/*
 * Follows music from text to sound: pitch names and notation are parsed into timed notes, parts
 * made of notes form a score, and a score is either rendered straight into a clip or registered
 * with an engine, whose clip may carry a render function. littleTune gives the synthesiser tests a
 * common score of known length. Tests that need real samples skip themselves when no synthesiser
 * or sound font is found.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MediaService.h"
#include "platform/media/MusicScore.h"
#include "platform/media/MusicSynth.h"

namespace drovan {
namespace {

// Keys count semitones, twelve to an octave with C0 at 12, so a name gives 12 * (octave + 1) plus
// its step: F#3 is 48 + 6 = 54 and Bb2 is 36 + 10 = 46. B#3 runs over into the next octave, 48 +
// 12 = 60, the same key as C4.
TEST(MusicScoreTest, PitchNamesGiveMidiKeys) {
  struct Row {
    const char* pitch;
    int key;
  };
  for (Row r : {Row{"C4", 60}, Row{"A4", 69}, Row{"F#3", 54}, Row{"Bb2", 46}, Row{"B#3", 60},
                Row{"C0", 12}, Row{"n42", 42}, Row{"G9", 127}})
    EXPECT_EQ(parseKey(r.pitch), r.key) << r.pitch;
  // The range ends at key 127, which is G9: A9 would be 129 and C10 132, so both are refused
  // although they are well formed.
  for (const char* bad : {"", "H4", "C", "C10", "Cx4", "n128", "n", "A9"})
    EXPECT_FALSE(parseKey(bad)) << bad;
}

TEST(MusicScoreTest, NotationReadsLengthsRestsAndChords) {
  float end = 0.0f;
  // Counting from beat 4: G4 fills 4 to 5, A4 5 to 5.5, B4 5.5 to 6. The bar line takes no time,
  // the rest runs to 8, and the chord adds three notes but moves the clock on by one beat only, to
  // 9.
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
  // The parse results are dereferenced unchecked, so the notation here must be valid. Each part
  // fills beats 0 to 4, matching the score's length.
  MusicPart guitar{"melody", 24, false, 0.0f, *parseNotes("E4:1 G4 B4 E5")};
  MusicPart kit{"kit", 0, true, 0.0f, *parseNotes("n76:1 n77 n76 n77")};
  s.parts = {guitar, kit};
  return s;
}

TEST(MusicSynthTest, ATuneIsTimedWithoutAnySoundFont) {
  Engine engine;
  engine.service<MusicLibrary>().setSoundFont("");
  AudioClipPtr clip = registerScore(engine, littleTune());
  // Four beats at 120 a minute last 4 * 60 / 120 = 2 seconds; the length comes from the score, not
  // from rendered samples.
  EXPECT_FLOAT_EQ(clip->length, 2.0f);
  EXPECT_FALSE(clip->hasSamples());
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
  // Two seconds at 22050 give 44100 frames, and sampleCount counts both channels of each.
  EXPECT_EQ(clip.sampleCount(), 2u * 44100u);
  float peak = 0.0f;
  double energy = 0.0;
  for (size_t i = 0; i < clip.sampleCount(); ++i) {
    const float v = clip.sample(i);
    peak = std::max(peak, std::abs(v));
    energy += static_cast<double>(v) * v;
  }
  EXPECT_GT(peak, 0.01f);
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(energy / static_cast<double>(clip.sampleCount()), 1e-6);

  AudioClip bad;
  EXPECT_FALSE(MusicSynth::render(littleTune(), "/nonexistent/font.sf2", 22050, bad, error));
  EXPECT_FALSE(bad.hasSamples());
}

// The engine's synthesiser reads the sound font once for every tune, and a tune made after
// another sounds as it does from a fresh synthesiser: nothing of the first is left ringing.
TEST(MusicSynthTest, OneKeptSynthesiserPlaysEveryTuneAsAFreshOneWould) {
  std::string font = MusicSynth::findSoundFont();
  if (!MusicSynth::available() || font.empty()) GTEST_SKIP() << "no synthesiser or sound font";
  MusicScore loud = littleTune();
  loud.name = "loud";
  loud.parts[0].program = 48;  // strings, held to the end
  for (MusicNote& n : loud.parts[0].notes) {
    n.velocity = 127;
    // The last note starts at beat 3 and would sound until beat 7, so it is still held when the
    // four-beat tune ends: exactly the state that could leak into the next one.
    n.length = 4.0f;
  }
  MusicScore quiet = littleTune();
  quiet.parts[0].notes.clear();  // the kit alone
  quiet.parts[1].notes.resize(1);

  AudioClip fresh;
  std::string error;
  ASSERT_TRUE(MusicSynth::render(quiet, font, 22050, fresh, error)) << error;

  MusicSynth kept(font);
  EXPECT_EQ(kept.fontReads(), 0) << "nothing read before a tune is made";
  AudioClip first, second;
  ASSERT_TRUE(kept.play(loud, 22050, first, error)) << error;
  ASSERT_TRUE(kept.play(quiet, 22050, second, error)) << error;
  EXPECT_EQ(kept.fontReads(), 1);
  ASSERT_EQ(second.sampleCount(), fresh.sampleCount());
  // What differs is the synthesiser's smoothing in the first hundredths of a second: no note
  // of the strings, and every beat of the kit where a fresh synthesiser plays it.
  double energy[2] = {0, 0}, differ = 0;
  for (size_t i = 0; i < fresh.sampleCount(); ++i) {
    energy[0] += static_cast<double>(fresh.pcm[i]) * fresh.pcm[i];
    energy[1] += static_cast<double>(second.pcm[i]) * second.pcm[i];
    const double d = second.pcm[i] - fresh.pcm[i];
    // Squared differences catch a sound of equal energy at the wrong time, which the energy ratio
    // alone would pass.
    differ += d * d;
  }
  ASSERT_GT(energy[0], 0.0);
  EXPECT_NEAR(energy[1] / energy[0], 1.0, 0.02) << "the strings of the first tune ring on";
  EXPECT_LT(differ / energy[0], 2e-2) << "the second tune is not the one a fresh synth plays";
}

TEST(MusicSynthTest, ATuneBeingMadeGivesUpWhenCancelled) {
  std::string font = MusicSynth::findSoundFont();
  if (!MusicSynth::available() || font.empty()) GTEST_SKIP() << "no synthesiser or sound font";
  // The flag is already set before play starts, so the test needs no second thread and no timing.
  std::atomic<bool> cancel{true};
  AudioClip clip;
  clip.cancel = &cancel;
  std::string error;
  MusicSynth synth(font);
  EXPECT_FALSE(synth.play(littleTune(), 22050, clip, error));
  EXPECT_FALSE(clip.hasSamples());
  // The synthesiser is still good for the next tune.
  cancel = false;
  EXPECT_TRUE(synth.play(littleTune(), 22050, clip, error)) << error;
  EXPECT_TRUE(clip.hasSamples());
}

TEST(MusicSynthTest, EveryTuneOfAnEngineSharesOneSynthesiser) {
  Engine engine;
  if (!MusicSynth::available() || engine.service<MusicLibrary>().soundFont().empty())
    GTEST_SKIP() << "no synthesiser or sound font";
  auto synth = engine.service<MusicLibrary>().synth();
  AudioClipPtr a = registerScore(engine, littleTune());
  MusicScore other = littleTune();
  other.name = "other";
  AudioClipPtr b = registerScore(engine, other);
  AudioClip made;
  ASSERT_TRUE(a->render(made, 22050));
  ASSERT_TRUE(b->render(made, 22050));
  // A count of 0 would mean the clips were made by some other synthesiser, 2 that the font was
  // read again for the second tune.
  EXPECT_EQ(synth->fontReads(), 1);
}

}  // namespace
}  // namespace drovan
