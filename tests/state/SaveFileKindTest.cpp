/*
 * Checks that a stored file is recognised by its content alone, as JSON or binary and as a save or
 * settings, and that reading and writing build on that answer. The tests feed encoder output and
 * hand-made bytes to detectSaveFile, then send both record types through writeSaveFile and
 * readSaveFile. Failures must carry a message naming the cause, and a size limit applies before
 * any parsing.
 */
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "state/SaveFileKind.h"
#include "state/SaveJson.h"
#include "state/SaveNrbf.h"

namespace drovan {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(SaveFileKind, TellsRecordAndEncodingFromTheContent) {
  // The presence of a settings key decides the record kind in JSON: the hand-written case has a
  // chapter too but counts as settings, while an empty object counts as a save. A byte-order mark
  // and leading blanks do not hide the opening brace.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    SaveFileKind kind;
  } cases[] = {
      {"phone save",
       bytesOf(encodeSaveJson(test::lateGameSave())),
       {SaveEncoding::json, SaveRecordKind::save}},
      {"phone settings",
       bytesOf(encodeSettingsJson(SettingData{})),
       {SaveEncoding::json, SaveRecordKind::settings}},
      {"hand-written settings",
       bytesOf("\xEF\xBB\xBF\r\n  {\"chapter\":1, \"settings\":{}}"),
       {SaveEncoding::json, SaveRecordKind::settings}},
      {"empty object", bytesOf("{}"), {SaveEncoding::json, SaveRecordKind::save}},
      {"desktop save",
       encodeSaveNrbf(test::newGameSave()),
       {SaveEncoding::nrbf, SaveRecordKind::save}},
      {"desktop settings",
       encodeSettingsNrbf(SettingData{}),
       {SaveEncoding::nrbf, SaveRecordKind::settings}},
  };
  for (const auto& c : cases) {
    const auto kind = detectSaveFile(c.bytes);
    ASSERT_TRUE(kind) << c.name << ": " << kind.error;
    EXPECT_EQ(*kind.value, c.kind) << c.name;
  }
}

TEST(SaveFileKind, SaysWhyItCannotTell) {
  auto lootFirst = encodeSaveNrbf(test::newGameSave());
  const std::string_view root = "GlobalSave+AllData";
  const auto at = std::search(lootFirst.begin(), lootFirst.end(), root.begin(), root.end());
  // The replacement has the same 18 characters as the original name, so the length stored before
  // it stays right and only the class name is wrong.
  std::copy_n("GlobalSave+Nothing", root.size(), at);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* mentions;
  } cases[] = {
      {"empty", {}, "empty"},
      {"text", bytesOf("hello"), "neither"},
      {"JSON array", bytesOf("[1]"), "neither"},
      {"broken JSON", bytesOf("{\"chapter\":"), "not valid JSON"},
      {"short binary", {0, 1, 0}, "ends inside the .NET stream header"},
      {"another root class", lootFirst, "'GlobalSave+Nothing'"},
  };
  for (const auto& c : cases) {
    const auto kind = detectSaveFile(c.bytes);
    ASSERT_FALSE(kind) << c.name;
    EXPECT_NE(kind.error.find(c.mentions), std::string::npos) << c.name << ": " << kind.error;
  }
}

TEST(SaveFileKind, ReadsAndWritesEitherRecordInEitherEncoding) {
  // JSON writes absent lists as empty ones, so the save is put in that form first; otherwise it
  // could not equal its copy in both encodings.
  const SaveRecord records[] = {test::phoneRoundTrip(test::lateGameSave()),
                                test::sampleSettings()[1].data};
  for (const SaveRecord& record : records) {
    for (const SaveEncoding encoding : {SaveEncoding::json, SaveEncoding::nrbf}) {
      const auto file = readSaveFile(writeSaveFile(record, encoding));
      ASSERT_TRUE(file) << file.error;
      EXPECT_EQ(file.value->kind.encoding, encoding);
      EXPECT_EQ(file.value->record, record);
    }
  }
  const auto broken = readSaveFile(bytesOf(R"({"settings":{"musicVol":"loud"}})"));
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error.find("'musicVol' is not a number"), std::string::npos) << broken.error;
}

TEST(SaveFileKind, RefusesRecordsLargerThanAnySaveBeforeReadingThem) {
  // One byte over the limit, filled with blanks behind an opening brace so that it still looks
  // like JSON.
  std::vector<std::uint8_t> huge(kMaxStoredRecordBytes + 1, ' ');
  huge[0] = '{';
  const auto json = readSaveFile(huge);
  ASSERT_FALSE(json);
  EXPECT_NE(json.error.find("larger than 4 MiB"), std::string::npos) << json.error;
  huge = encodeSaveNrbf(test::newGameSave());
  // The bytes added behind a valid stream would otherwise be ignored as trailing data, so the
  // refusal can only come from the size.
  huge.resize(kMaxStoredRecordBytes + 1);
  const auto binary = decodeSaveNrbf(huge);
  ASSERT_FALSE(binary);
  EXPECT_NE(binary.error.find("larger than 4 MiB"), std::string::npos) << binary.error;
}

}  // namespace
}  // namespace drovan
