/*
 * Checks the overworld's music at two stages: the scores as plain data, with their lengths, parts
 * and notes, and then the clips an engine holds once those scores are registered. The first test
 * needs no engine. The second reads the engine's log at the end, so an error logged during
 * registration fails it even when the clips come back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "content/OverworldTunes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MusicSynth.h"

namespace drovan {
namespace {

TEST(OverworldTunesTest, EveryTownHasItsOwnTuneWithMelodyBassAndRhythm) {
  std::vector<MusicScore> tunes = overworldTunes();
  ASSERT_EQ(tunes.size(), 11u);
  std::set<std::string> melodies;
  for (const MusicScore& t : tunes) {
    SCOPED_TRACE(t.name);
    EXPECT_GT(t.lengthSeconds(), 10.0f);
    ASSERT_GE(t.parts.size(), 3u);
    // The melody's keys joined in order, so 60 then 62 gives "60,62,". Start times and lengths are
    // left out, so the same pitches in another rhythm still count as a repeat.
    std::string melody;
    bool drums = false;
    for (const MusicPart& p : t.parts) {
      if (p.name == "melody") {
        EXPECT_FALSE(p.notes.empty());
        for (const MusicNote& n : p.notes)
          melody += std::to_string(n.key) + ",";
      }
      if (p.name == "bass" || p.name == "rhythm") {
        EXPECT_FALSE(p.notes.empty()) << p.name;
      }
      drums = drums || p.percussion;
      // Nothing spills past the loop's end.
      for (const MusicNote& n : p.notes)
        EXPECT_LE(n.start + n.length, t.lengthBeats() + 1e-3f);
    }
    EXPECT_TRUE(drums);
    EXPECT_TRUE(melodies.insert(melody).second) << "a melody is used twice";
  }
}

TEST(OverworldTunesTest, TunesRegisterAsTimedClipsWithoutErrors) {
  Engine engine;
  OverworldTuneClips clips = registerOverworldTunes(engine);
  ASSERT_EQ(clips.towns.size(), 9u);
  EXPECT_EQ(clips.towns.front().first, "Ines");
  EXPECT_EQ(clips.towns.back().first, "Cadena");
  ASSERT_TRUE(clips.field);
  ASSERT_TRUE(clips.pursuit);
  for (const auto& [town, clip] : clips.towns)
    EXPECT_GT(clip->length, 10.0f) << town;
  for (const auto& line : engine.log().lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace drovan
