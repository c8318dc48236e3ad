// Storage that fails under the game: a full disk, a save the game may not read, every backup
// name taken, stored values out of range. Nothing the player did may be lost.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GlobalSaveFixture.h"
#include "StateTestSupport.h"
#include "platform/core/Core.h"
#include "platform/persist/FaultInjectingFileSystem.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/RealFileSystem.h"
#include "state/GlobalSave.h"
#include "state/SaveJson.h"
#include "state/SaveNrbf.h"

namespace drovan {
namespace {

namespace fs = std::filesystem;
using test::GameState;
using test::Store;
using test::TempFolder;
using Trouble = GlobalSave::StorageTrouble;

// Where a desktop game keeps its progress below the data folder. The tests use it to look at the
// bytes on disk without going through the game.
fs::path saveFile(const TempFolder& dir) {
  return dir / "save" / "drovan.qsv";
}

// A desktop game whose files go through a fault-injecting wrapper over the real disk.
struct DesktopOnFaultyDisk {
  // The game is built, and its first frame run, before the wrapper goes in, so start-up file calls
  // are not counted: failAtStep 1 means the first call the test itself causes. With 0 no step
  // fails on its own.
  DesktopOnFaultyDisk(const TempFolder& dir, int failAtStep, FaultInjectingFileSystem::Mode mode)
      : game(Store::desktop, dir.path()) {
    auto wrapper = std::make_unique<FaultInjectingFileSystem>(real, failAtStep, mode);
    // The engine takes ownership of the wrapper, so the raw pointer is taken before the move. Use
    // it only while this wrapper is still installed.
    disk = wrapper.get();
    game.engine.setFileSystem(std::move(wrapper));
  }
  // Runs before any member is destroyed, so the engine shuts down over an ordinary disk and not
  // over the failing one.
  ~DesktopOnFaultyDisk() { game.engine.setFileSystem(std::make_unique<RealFileSystem>()); }

  // Declared before the game on purpose: members are destroyed in reverse order, so the disk that
  // the wrapper forwards to outlives the engine that owns the wrapper.
  RealFileSystem real;
  GameState game;
  FaultInjectingFileSystem* disk = nullptr;
};

TEST(GlobalSaveFullDisk, TheDesktopKeepsEveryBitOfProgressInMemoryAndWritesItOnceSpaceReturns) {
  TempFolder dir;
  AllData latest;
  {
    DesktopOnFaultyDisk run(dir, 0, FaultInjectingFileSystem::Mode::diskFull);
    GlobalSave& gs = *run.game;
    gs._loot = 100;
    ASSERT_TRUE(gs.saveData());
    ASSERT_TRUE(gs.saveSettings());
    // The successful save above logged "saved data!"; without clearing, the check below that a
    // failed save does not log it could not hold.
    run.game.engine.log().clear();

    // The disk fills up: every write from the next call on fails.
    auto full = std::make_unique<FaultInjectingFileSystem>(
        run.real, 1, FaultInjectingFileSystem::Mode::diskFull);
    FaultInjectingFileSystem* disk = full.get();
    run.game.engine.setFileSystem(std::move(full));

    // A chase won, a gun bought, the music turned down: each save point fails.
    gs._loot = 2500;
    gs.gunsOwned.push_back("schofield");
    // Index 1 is the gun just added behind the starting one, so the list and the index must
    // survive together.
    gs.gun_current = 1;
    EXPECT_FALSE(gs.saveData());
    gs.settings.musicVol = 0.25f;
    EXPECT_FALSE(gs.saveSettings());
    EXPECT_EQ(gs.storageTrouble().kind, Trouble::Kind::saveFailed);
    EXPECT_EQ(gs.storageTrouble().cause, IoCause::diskFull);
    EXPECT_FALSE(run.game.engine.log().contains("saved data!"));

    // The next overworld entry reloads: memory stays the truth.
    gs.loadHoursOnce = true;
    gs.loadData();
    gs.loadSettings();
    EXPECT_EQ(gs._loot, 2500);
    EXPECT_TRUE(gs.foundSaveFile) << "the title offers to continue the progress in memory";
    EXPECT_EQ(gs.gunsOwned, (std::vector<std::string>{"rumlow", "schofield"}));
    EXPECT_EQ(gs.gun_current, 1);
    EXPECT_FLOAT_EQ(gs.settings.musicVol, 0.25f);

    gs._loot = 2600;
    EXPECT_FALSE(gs.saveData()) << "still full";
    // Reads the file itself: 100 is the loot of the only save that succeeded, while 2500 and 2600
    // exist in memory alone.
    EXPECT_EQ(decodeSaveNrbf(test::readBytes(saveFile(dir))).value->_loot, 100)
        << "the last good save is untouched";

    // This is the second wrapper; run.disk still names the first one, which has been replaced.
    disk->freeSpace();
    EXPECT_TRUE(gs.saveData()) << "the next save point writes it all";
    EXPECT_EQ(gs.storageTrouble().kind, Trouble::Kind::none);
    latest = gs.toRecord();
    run.game.engine.setFileSystem(std::make_unique<RealFileSystem>());
  }
  GameState next(Store::desktop, dir.path());
  next->loadHoursOnce = true;
  next->loadData();
  next->loadSettings();
  EXPECT_EQ(next->toRecord(), latest);
  // saveSettings is not called again after it failed, so finding 0.25 here means the waiting
  // settings were written without a second request.
  EXPECT_FLOAT_EQ(next->settings.musicVol, 0.25f) << "the settings waited and were written too";
}

TEST(GlobalSaveFullDisk, ThePhoneKeepsItsProgressAndWritesItOnceSpaceReturns) {
  TempFolder dir;
  AllData latest;
  {
    GameState game(Store::phone, dir.path());
    game->_loot = 100;
    ASSERT_TRUE(game->saveData());
    PreferenceStore& prefs = game.engine.prefs();
    // The phone keeps its save in the preference store, so the limit is set there and no file
    // system wrapper is needed. A limit of 0, further down, lifts it again.
    ASSERT_TRUE(prefs.limitFileSize(1));  // no room beyond what the file has

    game->_loot = 2500;
    // The names alone come to 300 * 40 = 12000 characters.
    game->gunsOwned.assign(300, std::string(40, 'g'));  // a record the file has no room for
    EXPECT_FALSE(game->saveData());
    EXPECT_EQ(game->storageTrouble().kind, Trouble::Kind::saveFailed);
    EXPECT_EQ(game->storageTrouble().cause, IoCause::diskFull);
    game->loadData();
    EXPECT_EQ(game->_loot, 2500);
    EXPECT_EQ(game->gunsOwned.size(), 300u);

    ASSERT_TRUE(prefs.limitFileSize(0));
    EXPECT_TRUE(game->saveData());
    EXPECT_EQ(game->storageTrouble().kind, Trouble::Kind::none);
    latest = game->toRecord();
  }
  // loadHoursOnce stays unset. Neither game runs past its first frame, so their play times agree
  // without being loaded.
  GameState next(Store::phone, dir.path());
  next->loadData();
  EXPECT_EQ(next->toRecord(), latest);
}

TEST(GlobalSaveFullDisk, FailingEveryWriteAfterTheNthNeverLosesWhatWasSaved) {
  // Every point at which the disk can fill up during a run of saves: the store holds the last
  // save that succeeded, and memory everything after it.
  for (int full = 1; full <= 12; ++full) {
    SCOPED_TRACE("disk full from call " + std::to_string(full));
    TempFolder dir;
    // -1 stands for "no save has succeeded yet", which none of the loot values 10 to 50 can be
    // mistaken for.
    std::int32_t lastSaved = -1;
    {
      DesktopOnFaultyDisk run(dir, full, FaultInjectingFileSystem::Mode::diskFull);
      for (std::int32_t loot = 10; loot <= 50; loot += 10) {
        run.game->_loot = loot;
        // Moves only on success. If the disk fills up during the second save, lastSaved stays 10
        // while memory goes on to 50.
        if (run.game->saveData()) lastSaved = loot;
        run.game->loadData();
        ASSERT_EQ(run.game->_loot, loot) << "memory is never set back";
      }
      // The trouble must be cleared exactly when the final save, loot 50, reached the disk. An
      // earlier success followed by a failure still has to report trouble.
      EXPECT_EQ(run.game->storageTrouble().kind == Trouble::Kind::none, lastSaved == 50);
    }
    // With nothing ever stored there is no save for a second launch to compare.
    if (lastSaved < 0) continue;
    GameState next(Store::desktop, dir.path());
    next->loadData();
    EXPECT_EQ(next->_loot, lastSaved);
  }
}

TEST(GlobalSaveUnreadable, ASaveTheGameMayNotReadIsLeftAloneAndNeverWrittenOver) {
  TempFolder dir;
  AllData progress;
  {
    GameState first(Store::desktop, dir.path());
    first->_loot = 777;
    first->chapter = 2;
    ASSERT_TRUE(first->saveData());
    progress = first->toRecord();
  }
  const std::vector<std::uint8_t> stored = test::readBytes(saveFile(dir));
  {
    // Step 0 never triggers the failOnce mode; the refused reads on the next line are the only
    // fault in this run.
    DesktopOnFaultyDisk run(dir, 0, FaultInjectingFileSystem::Mode::failOnce);
    run.disk->denyReads(true);
    GlobalSave& gs = *run.game;
    gs.loadData();
    EXPECT_FALSE(gs.foundSaveFile);
    EXPECT_EQ(gs.storageTrouble().kind, Trouble::Kind::saveUnreadable);
    EXPECT_EQ(gs.storageTrouble().cause, IoCause::noAccess);
    // Setting a save aside as .bad is for content that was read and could not be decoded. Here
    // nothing was read, so the file must keep its name.
    EXPECT_FALSE(fs::exists(dir / "save" / "drovan.qsv.bad")) << "an I/O error is not damage";

    // A new game played from memory: no save point and no reset writes over the file.
    gs.ResetAllSaved();
    gs._loot = 5;
    // No write fault is set up in this run, so the false is the game's own refusal to replace a
    // file it could not read.
    EXPECT_FALSE(gs.saveData());
    gs.loadData();
    EXPECT_EQ(gs._loot, 5) << "memory is what the run plays from";
    EXPECT_EQ(test::readBytes(saveFile(dir)), stored);
  }
  GameState later(Store::desktop, dir.path());
  later->loadData();
  EXPECT_TRUE(later->foundSaveFile);
  EXPECT_EQ(later->toRecord(), progress) << "readable again, the progress is all there";
}

class GlobalSaveBackups : public ::testing::TestWithParam<Store> {};

// The generator makes the test names end in "phone" or "desktop"; googletest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(BothStores, GlobalSaveBackups,
                         ::testing::Values(Store::phone, Store::desktop),
                         [](const auto& p) { return std::string(test::storeName(p.param)); });

TEST_P(GlobalSaveBackups, WithEveryBackupNameTakenTheOldestCopyGoesAndTheDamagedSaveIsKept) {
  TempFolder dir;
  GameState game(GetParam(), dir.path());
  const bool phone = GetParam() == Store::phone;
  // Backup names as the game numbers them: 1 gives ".bad", 2 gives ".bad.2". There is no ".bad.1".
  auto name = [](int n) { return n == 1 ? std::string(".bad") : ".bad." + std::to_string(n); };
  // Writes straight into the store, past the game. An empty suffix plants the save itself, any
  // other a backup.
  auto put = [&](const std::string& suffix, const std::string& text) {
    if (phone) {
      game.engine.prefs().setString("drovanPrefs" + suffix, text);
    } else {
      test::writeText(dir / "save" / ("drovan.qsv" + suffix), text);
    }
  };
  auto get = [&](const std::string& suffix) {
    return phone ? game.engine.prefs().getString("drovanPrefs" + suffix)
                 : test::readText(dir / "save" / ("drovan.qsv" + suffix));
  };
  fs::create_directories(dir / "save");
  for (int n = 1; n <= GlobalSave::kMaxBackups; ++n)
    put(name(n), "copy " + std::to_string(n));
  put("", "damaged save");

  // This load finds the damaged save with no free name left and has to shift the copies. Were
  // kMaxBackups 3, "copy 1, copy 2, copy 3" would become "copy 2, copy 3, damaged save".
  game->loadData();
  game->_loot = 40;
  ASSERT_TRUE(game->saveData());

  EXPECT_EQ(get(name(GlobalSave::kMaxBackups)), "damaged save") << "the newest copy is kept";
  EXPECT_EQ(get(name(1)), "copy 2") << "the oldest copy made room";
  EXPECT_EQ(get(name(GlobalSave::kMaxBackups - 1)),
            "copy " + std::to_string(GlobalSave::kMaxBackups));
  game->loadData();
  EXPECT_EQ(game->_loot, 40);
}

TEST_P(GlobalSaveBackups, SettingsThatAreNotANumberNeverReachStorage) {
  TempFolder dir;
  {
    GameState game(GetParam(), dir.path());
    game->settings.musicVol = std::numeric_limits<float>::quiet_NaN();
    game->settings.voiceVol = 0.5f;
    ASSERT_TRUE(game->saveSettings());
    EXPECT_TRUE(game.engine.log().containsPart("musicVol nan"));
  }
  GameState game(GetParam(), dir.path());
  // Neither the starting volume nor mute, so the 1.0 expected below can only come from the load.
  game->settings.musicVol = 0.3f;
  game->loadSettings();
  EXPECT_EQ(game->settings.musicVol, 1.0f) << "stored as the starting volume, not as mute";
  EXPECT_EQ(game->settings.voiceVol, 0.5f);
}

TEST(GlobalSaveRange, StoredValuesOutOfRangeAreBroughtIntoRangeWithAWarningAndNotWrittenBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  AllData stored = test::newGameSave();
  stored.chapter = 99;
  stored._loot = std::numeric_limits<std::int32_t>::min();
  stored.notoriety = -3;
  stored.GamePlaytime = nan;
  stored.GamePlaytimeHours = -4.0f;
  // Nine entries, one per town, because a shorter list would be ignored as a whole. NaN and +inf
  // should become 100, -inf 0, 150 becomes 100 and -1 becomes 0; the last four are already in
  // range.
  stored.cityHealth = std::vector<float>{nan, inf, -inf, 150.0f, -1.0f, 50.0f, 0, 100, 12.5f};
  (*stored.UL_sheriff)[0]->amountStored = 7;
  (*stored.UL_lootStorage)[2]->amountStored = -20;

  TempFolder dir;
  fs::create_directories(dir / "save");
  // Encoded directly, so the bad values reach the file without passing through the game's own
  // save.
  test::writeBytes(saveFile(dir), encodeSaveNrbf(stored));
  GameState game(Store::desktop, dir.path());
  // Needed for the two play time rows: without it the stored play time is not taken at all.
  game->loadHoursOnce = true;
  game->loadData();

  // Integers are widened to float so one table serves all fields; the expected values are small
  // enough to be exact.
  const struct {
    const char* field;
    float read;
    float expected;
  } cases[] = {
      {"chapter", float(game->chapter), 3},
      {"_loot", float(game->_loot), 0},
      {"notoriety", float(game->notoriety), 0},
      {"GamePlaytime", game->GamePlaytime, 0},
      {"GamePlaytimeHours", game->GamePlaytimeHours, 0},
      {"cityHealth[0]", game->cityHealth[0], 100},
      {"cityHealth[1]", game->cityHealth[1], 100},
      {"cityHealth[2]", game->cityHealth[2], 0},
      {"cityHealth[3]", game->cityHealth[3], 100},
      {"cityHealth[4]", game->cityHealth[4], 0},
      {"UL_sheriff[0]", float(game->UL_sheriff[0].amountStored), 2},
      {"UL_lootStorage[2]", float(game->UL_lootStorage[2].amountStored), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(c.read, c.expected);
    // The trailing space ends the name, so a warning about GamePlaytimeHours cannot pass for one
    // about GamePlaytime.
    EXPECT_TRUE(game.engine.log().containsPart(std::string(c.field) + " "))
        << "each value is named in a warning";
  }
  EXPECT_EQ(game->cityHealth[5], 50.0f) << "values in range stay";
  EXPECT_EQ(game->cityHealth[8], 12.5f);

  ASSERT_TRUE(game->saveData());
  AllData written = *decodeSaveNrbf(test::readBytes(saveFile(dir))).value;
  // Comparisons with NaN are false, so a NaN that reached the file would fail here as well.
  for (float h : *written.cityHealth)
    EXPECT_TRUE(h >= 0.0f && h <= 100.0f) << h;
  EXPECT_EQ(written.chapter, 3);
  EXPECT_EQ(written._loot, 0);
}

}  // namespace
}  // namespace drovan
