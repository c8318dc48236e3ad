/*
 * Runs the save tool as a separate process on files written to a temporary folder, and compares
 * its exit code, output and error text with what the state library's own encoders give. The exit
 * codes under test are 0 for success, 1 for a file that cannot be read or would be refused, 2 for
 * bad arguments and 3 for stored values out of range. Test data goes through file(), which returns
 * a path, and then through tool(), which starts the process and waits for its result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <utility>

#include "StateTestSupport.h"
#include "state/SaveJson.h"
#include "state/SaveNrbf.h"

namespace drovan {
namespace {

using test::RunResult;
using test::TempFolder;

// DROVAN_SAVE_TOOL comes from the build and names the executable; the arguments follow it in the
// given order.
RunResult tool(const std::vector<std::string>& args) {
  std::vector<std::string> command = {DROVAN_SAVE_TOOL};
  command.insert(command.end(), args.begin(), args.end());
  return test::run(command);
}

// GoogleTest makes a new fixture object for each test, so files from one test are not seen by the
// next.
class DrovanSaveTool : public ::testing::Test {
 protected:
  std::string file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    test::writeBytes(folder / name, bytes);
    return (folder / name).string();
  }
  // Passes the characters on as bytes, with no terminating zero, so an empty string gives an empty
  // file.
  std::string file(const std::string& name, const std::string& text) {
    return file(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  TempFolder folder;
};

TEST_F(DrovanSaveTool, DumpsEitherRecordInEitherEncodingAsPhoneJson) {
  const AllData save = test::edgeSave();
  const SettingData settings = test::sampleSettings()[1].data;
  // The files are written while this table is being built, so they exist before the loop starts.
  // The expected text is the JSON form even where the input is binary.
  const struct {
    std::string path;
    std::string expected;
  } cases[] = {
      {file("drovan.qsv", encodeSaveNrbf(save)), encodeSaveJson(save)},
      {file("drovanSettin.qsv", encodeSettingsNrbf(settings)), encodeSettingsJson(settings)},
      {file("prefs.json", encodeSaveJson(save)), encodeSaveJson(save)},
      {file("settins.json", encodeSettingsJson(settings)), encodeSettingsJson(settings)},
  };
  for (const auto& c : cases) {
    const RunResult r = tool({"dump", c.path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.expected + "\n");
    EXPECT_EQ(r.err, "");
  }
  // Fields that are absent from the save are written as null with this option, matching
  // absentAsNull in the encoder.
  const RunResult nulls = tool({"dump", cases[0].path, "--nulls"});
  EXPECT_EQ(nulls.out, encodeSaveJson(save, {.absentAsNull = true}) + "\n");
}

TEST_F(DrovanSaveTool, ConvertsBothWaysAndReplacesTheOutputWhole) {
  const AllData save = test::lateGameSave();
  const std::string desktop = file("drovan.qsv", encodeSaveNrbf(save));
  const std::string phone = (folder / "prefs.json").string();
  // The output already exists here, so the second convert has to replace it; any leftover old
  // bytes would break the exact comparison below.
  const std::string back = file("back.qsv", std::string("old contents"));

  RunResult r = tool({"convert", desktop, "--to", "json", "-o", phone});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(test::readText(phone), encodeSaveJson(save));
  r = tool({"convert", phone, "--to", "nrbf", "-o", back});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The phone JSON keeps no difference between an absent list and an empty one.
  EXPECT_EQ(test::readBytes(back), encodeSaveNrbf(test::phoneRoundTrip(save)));

  std::size_t entries = 0;
  // The three entries are drovan.qsv, prefs.json and back.qsv. A fourth would be something the
  // tool wrote on the way.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 3u) << "a temporary file was left behind";
}

TEST_F(DrovanSaveTool, ChecksAFileWithOneOkLine) {
  const RunResult r = tool({"check", file("drovanSettin.qsv", encodeSettingsNrbf({}))});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "OK: " + (folder / "drovanSettin.qsv").string() +
                       ": settings, desktop binary (MS-NRBF)\n");
}

TEST_F(DrovanSaveTool, CheckReportsStoredSettingsOutOfRangeWithExitCodeThree) {
  SettingData bad;
  // Both values can be stored but are too large, so the report names the upper bound as the value
  // used: 2 for the mode, 1 for the volume.
  bad.settings.joystickMode = static_cast<joystickStyle>(99);
  bad.settings.musicVol = 1e38f;
  // The elements of the list must have one type, so the JSON text is turned into a byte vector by
  // a lambda that is called on the spot.
  for (const auto& [name, bytes] : {std::pair{"drovanSettin.qsv", encodeSettingsNrbf(bad)},
                                    std::pair{"settings.json", [&] {
                                                const std::string json = encodeSettingsJson(bad);
                                                return std::vector<std::uint8_t>(json.begin(),
                                                                                 json.end());
                                              }()}}) {
    SCOPED_TRACE(name);
    const RunResult r = tool({"check", file(name, bytes)});
    EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
    EXPECT_NE(r.out.find("out of range: joystickMode 99 is outside 0..2; using 2"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("out of range: musicVol 1e+38 is outside 0..1; using 1"),
              std::string::npos)
        << r.out;
    // A file with values out of range must not be reported as fine as well.
    EXPECT_EQ(r.out.find("OK:"), std::string::npos) << r.out;
  }
}

TEST_F(DrovanSaveTool, CheckHoldsTheGamesOwnFileNamesToWhatTheGameReadsThere) {
  const AllData save = test::lateGameSave();
  const SettingData settings = test::sampleSettings()[1].data;
  auto text = [](const std::string& json) {
    return std::vector<std::uint8_t>(json.begin(), json.end());
  };
  // The two game file names fix both the record and the encoding: a save as JSON, or settings in
  // the save's place, gives 1. Under another name the content is judged by itself, so the same
  // JSON save gives 0.
  const struct {
    std::string name;
    std::vector<std::uint8_t> bytes;
    int exitCode;
  } cases[] = {
      {"drovan.qsv", text(encodeSaveJson(save)), 1},
      {"drovan.qsv", encodeSettingsNrbf(settings), 1},
      {"drovanSettin.qsv", encodeSaveNrbf(save), 1},
      {"drovanSettin.qsv", text(encodeSettingsJson(settings)), 1},
      {"drovan.qsv", encodeSaveNrbf(save), 0},
      {"drovanSettin.qsv", encodeSettingsNrbf(settings), 0},
      {"copy-of-a-save.bin", text(encodeSaveJson(save)), 0},
  };
  for (const auto& c : cases) {
    // Names repeat in the table, so each case gets a folder of its own.
    TempFolder own;
    const std::string path = (own / c.name).string();
    test::writeBytes(path, c.bytes);
    const RunResult r = tool({"check", path});
    // Set after the run so that a failure shows the tool's output too.
    SCOPED_TRACE(c.name + ": " + r.out + r.err);
    EXPECT_EQ(r.exitCode, c.exitCode);
    if (c.exitCode == 1) {
      EXPECT_NE(r.err.find("would refuse it"), std::string::npos);
    }
  }
}

TEST_F(DrovanSaveTool, CheckReportsStoredProgressOutOfRangeWithExitCodeThree) {
  AllData save = test::lateGameSave();
  save.chapter = 99;
  save._loot = std::numeric_limits<std::int32_t>::min();
  // NaN compares false with both bounds, so a check made only of < and > would let it through.
  save.GamePlaytime = std::numeric_limits<float>::quiet_NaN();
  // Nine entries, so the cityHealth[8] looked for below shows that the check reaches the last one.
  save.cityHealth = std::vector<float>(9, std::numeric_limits<float>::infinity());
  const RunResult r = tool({"check", file("drovan.qsv", encodeSaveNrbf(save))});
  EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
  for (const char* part : {"out of range: chapter 99 is outside 0..3; using 3",
                           "out of range: _loot -2147483648 is outside 0..999999999; using 0",
                           "out of range: GamePlaytime nan", "out of range: cityHealth[8] inf"}) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  }
}

TEST_F(DrovanSaveTool, AMalformedFileGivesOneLineAndExitCodeOne) {
  auto truncated = encodeSaveNrbf(test::lateGameSave());
  // Half the file keeps a valid start, so reading begins normally and then runs out of data.
  truncated.resize(truncated.size() / 2);
  // Serves as the output of every convert below; since they all fail, its text must be the same at
  // the end.
  const std::string kept = file("kept.json", std::string("{\"chapter\":1}"));
  const struct {
    std::string path;
    const char* mentions;
  } cases[] = {
      {file("truncated.qsv", truncated), "the data ends inside"},
      {file("broken.json", std::string("{\"chapter\":")), "not valid JSON"},
      {file("wrong.json", std::string("{\"chapter\":\"two\"}")), "'chapter'"},
      {file("empty.qsv", std::string()), "empty"},
      {(folder / "missing.qsv").string(), "missing.qsv"},
      {folder.path().string(), "cannot read"},
  };
  // Every bad input goes through all three commands, 6 x 3 = 18 runs, because each of them has to
  // read the file first.
  for (const auto& c : cases) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"dump", c.path},
                                                 {"check", c.path},
                                                 {"convert", c.path, "--to", "json", "-o", kept}}) {
      const RunResult r = tool(args);
      EXPECT_EQ(r.exitCode, 1) << args[0] << " " << c.path;
      EXPECT_EQ(r.out, "");
      // rfind with position 0 can match only at the start, so this tests for the prefix.
      EXPECT_EQ(r.err.rfind("drovan-save: ", 0), 0u) << r.err;
      EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
  EXPECT_EQ(test::readText(kept), "{\"chapter\":1}") << "a failed convert touched its output";
}

TEST_F(DrovanSaveTool, BadArgumentsExitWithTwo) {
  // The save itself is valid, so only the arguments can cause the failure.
  const std::string save = file("drovan.qsv", encodeSaveNrbf(test::newGameSave()));
  // In order: no command, an unknown command, no file, one argument too many, an unknown format,
  // no output path and an unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"explode", save},
      {"dump"},
      {"dump", save, "extra"},
      {"convert", save, "--to", "xml", "-o", (folder / "x").string()},
      {"convert", save, "--to", "json"},
      {"check", save, "--frobnicate"},
  };
  for (const auto& args : cases) {
    const RunResult r = tool(args);
    EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args) << r.err;
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_EQ(tool({"--help"}).exitCode, 0);
}

}  // namespace
}  // namespace drovan
