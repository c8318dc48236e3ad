// The desktop format against the real .NET binary formatter (Mono), in both directions.
// Without Mono these tests fail: they are the only proof that the game's own runtime and ours
// read each other's files.

#include <gtest/gtest.h>

#include <filesystem>

#include "GlobalSaveFixture.h"
#include "StateTestSupport.h"
#include "state/SaveJson.h"
#include "state/SaveNrbf.h"

namespace drovan {
namespace {

using test::RunResult;
using test::TempFolder;

class SaveInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_STRNE(DROVAN_MONO, "")
        << "mono and mcs are required for the save interop tests: install mono-runtime and "
           "mono-mcs (scripts/deps.sh) and configure again";
    ASSERT_TRUE(std::filesystem::exists(DROVAN_SAVE_PEER))
        << DROVAN_SAVE_PEER << " is missing: build the save_peer target";
  }

  RunResult peer(const std::vector<std::string>& args) {
    std::vector<std::string> command = {DROVAN_MONO, DROVAN_SAVE_PEER};
    command.insert(command.end(), args.begin(), args.end());
    return test::run(command);
  }

  // The .NET formatter's file for a record given as JSON (null marks absent values).
  std::vector<std::uint8_t> monoWrites(const char* mode, const std::string& json) {
    test::writeText(folder / "in.json", json);
    const RunResult r = peer({mode, (folder / "in.json").string(), (folder / "out.qsv").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return test::readBytes(folder / "out.qsv");
  }

  // The record the .NET formatter reads from `bytes`, as JSON.
  std::string monoReads(const std::vector<std::uint8_t>& bytes) {
    test::writeBytes(folder / "ours.qsv", bytes);
    const RunResult r = peer({"read", (folder / "ours.qsv").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  TempFolder folder;
};

TEST_F(SaveInterop, WeReadWhatMonoWritesFieldForField) {
  for (const auto& [name, data] : test::sampleSaves()) {
    SCOPED_TRACE(name);
    const auto bytes = monoWrites("write-save", encodeSaveJson(data, {.absentAsNull = true}));
    const auto ours = decodeSaveNrbf(bytes);
    ASSERT_TRUE(ours) << ours.error;
    EXPECT_EQ(*ours.value, data);
    // Same objects, same order, same ids: our writer is byte-for-byte the runtime's.
    EXPECT_EQ(bytes, encodeSaveNrbf(data));
  }
  for (const auto& [name, data] : test::sampleSettings()) {
    SCOPED_TRACE(name);
    const auto bytes = monoWrites("write-settings", encodeSettingsJson(data));
    const auto ours = decodeSettingsNrbf(bytes);
    ASSERT_TRUE(ours) << ours.error;
    EXPECT_EQ(*ours.value, data);
    EXPECT_EQ(bytes, encodeSettingsNrbf(data));
  }
}

TEST_F(SaveInterop, MonoReadsWhatWeWriteFieldForField) {
  for (const auto& [name, data] : test::sampleSaves()) {
    SCOPED_TRACE(name);
    const auto back = decodeSaveJson(monoReads(encodeSaveNrbf(data)));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, data);
  }
  for (const auto& [name, data] : test::sampleSettings()) {
    SCOPED_TRACE(name);
    const auto back = decodeSettingsJson(monoReads(encodeSettingsNrbf(data)));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, data);
  }
}

TEST_F(SaveInterop, WeReadListsGrownItemByItemAsTheGameGrowsThem) {
  // The game adds to its lists one item at a time, so their item arrays carry spare room
  // (trailing nulls) and a version count.
  AllData d = test::lateGameSave();
  d.gunsOwned = {{"rumlow", "winchester", "peacemaker", "sharps", "henry"}};  // capacity 8
  d.outfitsOwned = std::vector<std::string>{};
  const auto bytes = monoWrites("write-save-grown", encodeSaveJson(d, {.absentAsNull = true}));
  const auto ours = decodeSaveNrbf(bytes);
  ASSERT_TRUE(ours) << ours.error;
  EXPECT_EQ(*ours.value, d);
}

TEST_F(SaveInterop, BoughtOutfitsAndTheOneWornGoThroughTheRuntimeBothWays) {
  // A player who bought the duster and a world, and rides in the duster.
  {
    test::GameState game(test::Store::desktop, folder.path());
    game->addOwned("duster");
    game->addOwned("world:PAINTED DESERT");
    game->outfit_current = 1;
    ASSERT_TRUE(game->saveData());
  }
  const auto read = decodeSaveJson(monoReads(test::readBytes(folder / "save" / "drovan.qsv")));
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.value->outfitsOwned,
            (StringList{{"duster", "world:PAINTED DESERT", "worn:duster"}}));
  // The runtime's own file of that record (its list grown item by item) loads as it was saved.
  test::writeBytes(
      folder / "save" / "drovan.qsv",
      monoWrites("write-save-grown", encodeSaveJson(*read.value, {.absentAsNull = true})));
  test::GameState later(test::Store::desktop, folder.path());
  later->loadData();
  EXPECT_EQ(later->outfit_current, 1);
  EXPECT_TRUE(later->ownsOutfit(1));
  EXPECT_FALSE(later->ownsOutfit(2));
  EXPECT_TRUE(later->owns("world:PAINTED DESERT"));
}

TEST_F(SaveInterop, NullNamesFromTheRuntimeReadAsEmpty) {
  const auto bytes = monoWrites(
      "write-save", R"({"UL_lootStorage":[{"name":null,"amountStored":4},null],"gunsOwned":null})");
  const auto ours = decodeSaveNrbf(bytes);
  ASSERT_TRUE(ours) << ours.error;
  EXPECT_EQ(ours.value->UL_lootStorage, (LootArray{{lootStorage{"", 4}, std::nullopt}}));
  EXPECT_FALSE(ours.value->gunsOwned.has_value());
}

}  // namespace
}  // namespace drovan
