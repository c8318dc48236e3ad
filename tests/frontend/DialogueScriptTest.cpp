// Dialogue scripts: how a file is cut into lines, and the two shipped scripts.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/CutsceneStaging.h"
#include "content/HelperCutscenes.h"
#include "frontend/DialogueLibrary.h"
#include "frontend/DialogueScript.h"
#include "platform/core/Engine.h"

namespace drovan {
namespace {

TEST(DialogueScript, CutsAtEveryStarKeepingInnerLineBreaks) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // Each star ends one line, so n stars give n+1 lines: "a**b*" has three and yields four, two of
  // them empty. One line break straight after a star, LF or CRLF, is dropped along with a final
  // newline, but a second break is text: "a*\n\nb" keeps "\nb". Empty text is the exception and
  // gives no lines at all.
  const Case cases[] = {
      {"", {}},
      {"only", {"only"}},
      {"a*b*c", {"a", "b", "c"}},
      {"a*\nb*\r\nc\n", {"a", "b", "c"}},
      {"two\nrows*next", {"two\nrows", "next"}},
      {"a**b*", {"a", "", "b", ""}},
      {"a*\n\nb", {"a", "\nb"}},
  };
  Log log;
  for (const Case& c : cases) {
    DialogueScript s("t", c.text);
    // The size must match before the loop, which indexes both lists by the expected count.
    ASSERT_EQ(s.size(), static_cast<int>(c.lines.size())) << c.text;
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(s.line(static_cast<int>(i), log), c.lines[i]) << c.text << " line " << i;
  }
  // Every index read above exists, so any entry here would be a false report of a missing line.
  EXPECT_TRUE(log.lines().empty());
}

TEST(DialogueScript, AMissingLineIsEmptyAndReportedOnce) {
  Log log;
  DialogueScript s("english", "a*b");
  EXPECT_EQ(s.line(2, log), "");
  EXPECT_EQ(s.line(2, log), "");
  EXPECT_EQ(s.line(-1, log), "");
  // Three reads of two different missing indexes, 2 and -1, leave two entries. The repeated read
  // of 2 adds nothing, while a new bad index still gets its own report.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(DialogueLibrary, AMissingFolderLogsAndGivesEmptyScripts) {
  EngineConfig c;
  c.assetDir = std::string(DROVAN_BINARY_DIR) + "/no-such-data";
  Engine engine(c);
  auto& lib = engine.service<DialogueLibrary>();
  EXPECT_EQ(lib.script(Lang::English)->size(), 0);
  EXPECT_EQ(lib.script(Lang::Espanol)->size(), 0);
  int errors = 0;
  for (const auto& l : engine.log().lines())
    errors += l.level == LogLevel::Error;
  EXPECT_EQ(errors, 2);
}

// Every line the game refers to by number: the overworld's vocal lines (bribes 1..3, stampede
// 7..9, shopkeeper 12, 13, 16, 17, robbery 14, 15), the story cutscenes and the helper scenes.
std::vector<int> linesInUse() {
  // These numbers are kept by hand, so a new vocal line has to be added here; cutscene lines are
  // collected from their definitions below. Repeats do no harm because the list is only walked for
  // lookups.
  std::vector<int> lines = {1, 2, 3, 14, 15, 7, 8, 9, 12, 13, 16, 17};
  for (const CutsceneDef& def : storyCutscenes())
    for (const CutsceneDef::Line& l : def.lines)
      lines.push_back(l.scriptLine);
  for (const TimelineAssetPtr& t : helperCutsceneTimelines())
    for (const TimelineTrack& track : t->tracks)
      if (track.kind == TrackKind::Subtitle)
        for (const TimelineClip& clip : track.clips)
          lines.push_back(clip.scriptLine);
  return lines;
}

TEST(DialogueLibrary, TheShippedScriptsHoldTheSameLinesAndEveryLineInUse) {
  EngineConfig c;
  c.assetDir = std::string(DROVAN_SOURCE_DIR) + "/data";
  Engine engine(c);
  auto& lib = engine.service<DialogueLibrary>();
  auto en = lib.script(Lang::English);
  auto es = lib.script(Lang::Espanol);
  // Two scripts that failed to load would both have size 0 and pass the equality check below.
  ASSERT_GT(en->size(), 0);
  EXPECT_EQ(en->size(), es->size());
  for (int line : linesInUse()) {
    ASSERT_NE(en->find(line), nullptr) << line;
    ASSERT_NE(es->find(line), nullptr) << line;
    EXPECT_FALSE(en->find(line)->empty()) << line;
    EXPECT_FALSE(es->find(line)->empty()) << line;
  }
  // Each line names its speaker the same way in both languages, or neither does.
  for (int i = 0; i < en->size(); ++i) {
    const std::string& a = *en->find(i);
    const std::string& b = *es->find(i);
    // A colon at index 0 to 11 counts as ending a speaker's name; one further on is taken as
    // ordinary text. Only its presence is compared, so the names themselves may differ between
    // languages.
    EXPECT_EQ(a.find(':') != std::string::npos && a.find(':') < 12,
              b.find(':') != std::string::npos && b.find(':') < 12)
        << i << ": " << a << " / " << b;
  }
}

}  // namespace
}  // namespace drovan
