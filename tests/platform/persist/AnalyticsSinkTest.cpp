/*
 * Exercises an event log that either keeps its events in memory or appends them to a file as JSON,
 * one event per line. The in-memory form is compared as parsed JSON, while the file form is read
 * back from disk and checked as exact text or parsed again line by line. A frozen clock makes the
 * time field predictable in the tests that compare whole events. The later tests cover input that
 * must be refused and an append that fails underneath.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/persist/AnalyticsSink.h"
#include "platform/persist/FaultInjectingFileSystem.h"
#include "platform/persist/Json.h"
#include "platform/persist/RealFileSystem.h"

namespace drovan {
namespace {

using test::readBytes;
using test::TempDir;

// The value is captured by copy, so every call returns the same time and expected lines can be
// written out in full.
AnalyticsSink::Clock fixedClock(double seconds) {
  return [seconds] { return seconds; };
}

// Splits at line feeds; the one ending the last line adds no empty entry, so "a\nb\n" gives two.
// An unescaped line feed inside an event would raise the count.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    out.push_back(line);
  return out;
}

TEST(AnalyticsSink, CapturesEventsInMemory) {
  AnalyticsSink sink = AnalyticsSink::capturing(fixedClock(1700000000.25));
  ASSERT_TRUE(sink.logEvent("BoughtFromInGameStore", {{"Item", "RedDun"}}));
  ASSERT_TRUE(sink.logEvent("Started"));
  ASSERT_EQ(sink.captured().size(), 2u);
  EXPECT_EQ(
      sink.captured()[0],
      nlohmann::json::parse(
          R"({"event":"BoughtFromInGameStore","params":{"Item":"RedDun"},"time":1700000000.25})"));
  EXPECT_EQ(sink.captured()[1]["params"], nlohmann::json::object());
}

TEST(AnalyticsSink, AppendsOneJsonLinePerEventToTheDataFolder) {
  TempDir dir;
  RealFileSystem fs;
  // The folder does not exist yet, so logging has to create it.
  DataFolder folder(dir / "not-yet-made");
  AnalyticsSink sink = AnalyticsSink::inDataFolder(fs, folder, fixedClock(12.5));
  ASSERT_TRUE(sink.logEvent("BoughtFromInGameStore", {{"Item", "rumlow"}, {"price", 250}}));
  // Null parameters are accepted and written as an empty object, the same as leaving them out.
  ASSERT_TRUE(sink.logEvent("second", nullptr));

  EXPECT_EQ(sink.file(), dir / "not-yet-made" / "analytics.jsonl");
  const std::vector<std::string> written = lines(readBytes(sink.file()));
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(
      written[0],
      R"({"event":"BoughtFromInGameStore","params":{"Item":"rumlow","price":250},"time":12.5})");
  EXPECT_EQ(written[1], R"({"event":"second","params":{},"time":12.5})");
}

TEST(AnalyticsSink, WritesAnyNameAndValueAsOneValidLine) {
  TempDir dir;
  RealFileSystem fs;
  AnalyticsSink sink = AnalyticsSink::toFile(fs, dir / "a.jsonl", fixedClock(1));
  // The explicit length 8 keeps the text after the NUL, and the last entry would split into two
  // lines if its line feed were written raw.
  const std::vector<std::string> awkward = {
      "quote\" and backslash\\", "new\nline\r\n",      std::string("nul\0byte", 8),
      "tab\tand\x1f control",    "\xff\xfe not utf-8", "émoji 🐎 and \u2028 separator",
      "}\n{\"event\":\"forged\""};
  for (const std::string& s : awkward) {
    ASSERT_TRUE(sink.logEvent(s, {{s, s}}));
  }
  const std::vector<std::string> written = lines(readBytes(dir / "a.jsonl"));
  ASSERT_EQ(written.size(), awkward.size());
  for (std::size_t i = 0; i < awkward.size(); ++i) {
    JsonParseResult line = parseJson(written[i]);
    ASSERT_TRUE(line) << line.error << "\n" << written[i];
    if (i == 4) continue;  // invalid UTF-8 reads back with replacement characters
    EXPECT_EQ((*line.value)["event"], awkward[i]);
    EXPECT_EQ((*line.value)["params"][awkward[i]], awkward[i]);
  }
  JsonParseResult replaced = parseJson(written[4]);
  // Each of the two invalid bytes becomes one U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ((*replaced.value)["event"], "\xEF\xBF\xBD\xEF\xBF\xBD not utf-8");
}

TEST(AnalyticsSink, RejectsMalformedEvents) {
  AnalyticsSink sink = AnalyticsSink::capturing();
  // Each row has a single fault: an empty name, parameters that are not an object, or a value that
  // is a boolean, object or array.
  const std::pair<std::string, nlohmann::json> bad[] = {
      {"", nlohmann::json::object()},
      {"e", nlohmann::json::array({1, 2})},
      {"e", "text"},
      {"e", {{"flag", true}}},
      {"e", {{"nested", {{"a", 1}}}}},
      {"e", {{"list", {1, 2}}}},
  };
  for (const auto& [name, params] : bad) {
    EXPECT_FALSE(sink.logEvent(name, params)) << name << " " << params.dump();
  }
  EXPECT_TRUE(sink.captured().empty());
}

TEST(AnalyticsSink, ReportsAFailedAppend) {
  TempDir dir;
  RealFileSystem real;
  FaultInjectingFileSystem fs(real, 2, FaultInjectingFileSystem::Mode::failOnce);
  AnalyticsSink sink = AnalyticsSink::toFile(fs, dir / "a.jsonl", fixedClock(1));
  IoResult r = sink.logEvent("lost");  // step 1 checks the folder, step 2 appends
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("lost"), std::string::npos) << r.error;
  // The fault fires only once, so the sink must remain usable after a failed event.
  EXPECT_TRUE(sink.logEvent("kept"));
}

}  // namespace
}  // namespace drovan
