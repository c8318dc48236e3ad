// Saving and loading progress and settings on both stores: the phone's preference store and
// the desktop files under the data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// Progress far into the game, different from a new game in every saved field.
void playALot(GlobalSave& gs) {
  gs.chapter = 2;
  gs.valentino = true;
  // gun_current and horse_current below are positions in these lists: 2 is the winchester, 1 the
  // Appaloosa. Shortening a list without lowering its index would make the load correct the index.
  gs.gunsOwned = {"rumlow", "schofield", "winchester"};
  gs.HorsesOwned = {"RedDun", "Appaloosa"};
  gs.gun_current = 2;
  gs.horse_current = 1;
  gs._loot = 4321;
  gs.notoriety = 5;
  // One value per town. All lie between 0 and 100, so a load gives them back unchanged.
  gs.cityHealth = {100, 90, 80, 70, 0, 0, 35.5f, 12, 99};
  // The counter lists are already filled by configuration; amounts are set by position, so the
  // inventory must have at least 19 entries.
  gs.UL_lootStorage[3].amountStored = 700;
  gs.UL_inventory[0].amountStored = 4;
  gs.UL_inventory[18].amountStored = 2;
  gs.UL_sheriff[0].amountStored = 2;
  gs.UL_sheriff[1].amountStored = 1;
  gs.GamePlaytime = 1234.5f;
  gs.GamePlaytimeHours = 7;
  gs.tutorial = true;
  gs.tutorial2 = true;
  gs.tutorial3 = false;
  gs.tutorial_stealth = true;
  // Outfits and unlocked worlds share this list; the "world:" prefix tells them apart. Outfit 3 is
  // the waistcoat, so the one worn is also one that was bought.
  gs.outfitsOwned = {"duster", "waistcoat", "world:PAINTED DESERT"};
  gs.outfit_current = 3;
}

fs::path saveFile(const TempFolder& dir) {
  return dir / "save" / "drovan.qsv";
}
// The desktop file is spelled drovanSettin and the phone's key drovanSettins; tests that plant
// settings must use the right one for the store.
fs::path settingsFile(const TempFolder& dir) {
  return dir / "save" / "drovanSettin.qsv";
}

// Saves, and checks the store really holds the record.
void saveForReal(GlobalSave& gs) {
  // The result is judged by the log, and only on the desktop, where a good save logs this line. A
  // failing ASSERT leaves just this helper; the calling test carries on.
  gs.saveData();
  ASSERT_TRUE(gs.engine().input().isMobile() || gs.engine().log().contains("saved data!"));
}

// Temporary files in the save folder, as an interrupted save leaves them.
std::vector<std::string> tempFiles(const TempFolder& dir) {
  std::vector<std::string> out;
  // Iterating over a missing folder would throw, and a game that never saved may have none.
  if (!fs::is_directory(dir / "save")) return out;
  for (const auto& entry : fs::directory_iterator(dir / "save"))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos)
      out.push_back(entry.path().filename().string());
  return out;
}

// Runs each test once per store. googletest builds a new fixture object for every test, so each
// starts with an empty folder of its own.
class GlobalSaveStores : public ::testing::TestWithParam<Store> {
 protected:
  Store store() const { return GetParam(); }
  // The two stores word the message differently: the desktop's has an extra "at".
  const char* nothingToLoad() const {
    return store() == Store::phone ? "There was nothing to load, using defaults"
                                   : "There was nothing to load at, using defaults";
  }
  // Asks the store itself and not the game, so it shows whether an erase really got there.
  bool saveIsStored(GameState& game) {
    if (store() == Store::phone) return game.engine.prefs().hasKey("drovanPrefs");
    return fs::exists(saveFile(dir_));
  }
  TempFolder dir_;
};

std::string storeTestName(const ::testing::TestParamInfo<Store>& param) {
  return test::storeName(param.param);
}

INSTANTIATE_TEST_SUITE_P(BothStores, GlobalSaveStores,
                         ::testing::Values(Store::phone, Store::desktop), storeTestName);

TEST_P(GlobalSaveStores, ANewInstallLoadsTheDefaults) {
  GameState game(store(), dir_.path());
  game->loadData();
  EXPECT_TRUE(game.engine.log().contains(nothingToLoad()));
  EXPECT_TRUE(game->loaded);
  EXPECT_FALSE(game->foundSaveFile) << "continue is not offered";
  EXPECT_EQ(game->HorsesOwned, std::vector<std::string>{"RedDun"});
  EXPECT_EQ(game->gunsOwned, std::vector<std::string>{"rumlow"});
  EXPECT_EQ(game->_loot, 0);
  EXPECT_EQ(game->chapter, 0);
  EXPECT_EQ(game->notoriety, 0);
  // 200 is above the 100 that stored values are limited to, so the defaults do not pass through
  // that limit.
  EXPECT_EQ(game->cityHealth, std::vector<float>(9, 200.0f)) << "until the overworld clamps them";
  // Loading without a save must not empty or rename the configured counters.
  EXPECT_EQ(game->UL_lootStorage, GlobalSave::defaultBankCounters()) << "configured lists stay";
}

TEST_P(GlobalSaveStores, ProgressAndSettingsSurviveARestart) {
  // Both are declared outside the block because the first game is destroyed at its end, like a
  // program that quits; only storage connects it with the second one.
  AllData saved;
  savedSettings chosen{.musicVol = 0.25f,
                       .voiceVol = 0.5f,
                       .turnSens = 0.75f,
                       .joystickMode = joystickStyle::DpadSmall,
                       .language = Lang::Espanol,
                       ._timeStyle = TimeStyle::x4,
                       ._res = ResOps::Native,
                       .antialias = true};
  {
    GameState game(store(), dir_.path());
    playALot(*game);
    saveForReal(*game);
    saved = game->toRecord();
    game->settings = chosen;
    game->saveSettings();
    if (store() == Store::desktop) {
      EXPECT_TRUE(game.engine.log().contains("saved settings data!"));
    }
  }
  GameState game(store(), dir_.path());
  // Has the load take the play time as well; otherwise the second game would keep its own and the
  // whole-record comparison would fail.
  game->loadHoursOnce = true;
  game->loadData();
  game->loadSettings();
  EXPECT_TRUE(game->foundSaveFile);
  // A load that found a save uses the flag up.
  EXPECT_FALSE(game->loadHoursOnce);
  EXPECT_EQ(game->toRecord(), saved);
  EXPECT_EQ(game->outfit_current, 3) << "the waistcoat is still worn";
  // Outfit numbers follow a fixed order: 0 the starting outfit, 1 duster, 2 poncho, 3 waistcoat, 4
  // snowcoat. The poncho was not bought.
  EXPECT_TRUE(game->ownsOutfit(1));
  EXPECT_FALSE(game->ownsOutfit(2));
  EXPECT_TRUE(game->owns("world:PAINTED DESERT"));
  EXPECT_EQ(game->settings, chosen);
  if (store() == Store::desktop) {
    EXPECT_TRUE(
        game.engine.log().contains("loaded the file: drovan.qsv to " + dir_.path().string()));
    EXPECT_TRUE(game.engine.log().contains("loaded settings"));
  }
}

TEST_P(GlobalSaveStores, TheSaveAlwaysHoldsTheFirstTimeStyleAndLoadingLeavesTheSettingAlone) {
  GameState game(store(), dir_.path());
  game->settings._timeStyle = TimeStyle::x4;
  saveForReal(*game);

  // Decodes what is stored, not what the game remembers: JSON on the phone, NRBF on the desktop.
  Decoded<AllData> stored = store() == Store::phone
                                ? decodeSaveJson(game.engine.prefs().getString("drovanPrefs"))
                                : decodeSaveNrbf(test::readBytes(saveFile(dir_)));
  ASSERT_TRUE(stored) << stored.error;
  // x4 was set when saving, yet the progress record holds SyncDevice. The player's real choice
  // travels in the settings record.
  EXPECT_EQ(stored.value->_timeStyle, TimeStyle::SyncDevice);

  // A third value, different from both the setting at the time of saving (x4) and the stored one
  // (SyncDevice), so a load that touched it would show.
  game->settings._timeStyle = TimeStyle::x3;
  game->loadData();
  EXPECT_EQ(game->settings._timeStyle, TimeStyle::x3);
}

TEST_P(GlobalSaveStores, ResetAllSavedErasesTheSaveAndZeroesEveryCounter) {
  GameState game(store(), dir_.path());
  playALot(*game);
  saveForReal(*game);
  // Loading first sets foundSaveFile, so the reset below has something to clear.
  game->loadData();
  ASSERT_TRUE(game->foundSaveFile);

  game->ResetAllSaved();
  EXPECT_FALSE(saveIsStored(game));
  EXPECT_FALSE(game->foundSaveFile);
  EXPECT_EQ(game->GamePlaytime, 0.0f);
  EXPECT_EQ(game->GamePlaytimeHours, 0.0f);
  for (const auto* list : {&game->UL_lootStorage, &game->UL_inventory, &game->UL_sheriff})
    for (const lootStorage& c : *list)
      EXPECT_EQ(c.amountStored, 0) << c.name;
  // The zero amounts were checked just above; comparing with the configured list adds that the
  // names and the length are unchanged.
  EXPECT_EQ(game->UL_inventory, GlobalSave::defaultInventoryCounters()) << "names are kept";
  EXPECT_EQ(game->HorsesOwned, std::vector<std::string>{"RedDun"});
  EXPECT_EQ(game->gunsOwned, std::vector<std::string>{"rumlow"});
  EXPECT_EQ(game->chapter, 0);
  EXPECT_EQ(game->_loot, 0);
  EXPECT_TRUE(game->outfitsOwned.empty()) << "a new game has bought nothing";
  EXPECT_EQ(game->outfit_current, 0);

  // A new game on the same folder sees only what is stored, so it would find a save that had been
  // dropped from memory alone.
  GameState later(store(), dir_.path());
  later->loadData();
  EXPECT_FALSE(later->foundSaveFile) << "the erase reached storage";
}

TEST_P(GlobalSaveStores, PlayTimeIsTakenFromTheSaveOncePerLaunch) {
  {
    GameState first(store(), dir_.path());
    first->GamePlaytime = 1200;
    first->GamePlaytimeHours = 4;
    saveForReal(*first);
  }
  GameState game(store(), dir_.path());
  // Differs from the stored 1200, so it is clear which of the two a load kept.
  game->GamePlaytime = 10;
  game->loadData();
  EXPECT_EQ(game->GamePlaytime, 10.0f) << "without loadHoursOnce the live play time stays";

  game->loadHoursOnce = true;
  game->loadData();
  EXPECT_EQ(game->GamePlaytime, 1200.0f);
  EXPECT_EQ(game->GamePlaytimeHours, 4.0f);
  EXPECT_FALSE(game->loadHoursOnce);

  game->GamePlaytime = 1300;  // played on; the overworld reloads at each start
  // The flag was used up by the load before, so the 1200 in the save must not wind the clock back
  // from 1300.
  game->loadData();
  EXPECT_EQ(game->GamePlaytime, 1300.0f);
}

TEST_P(GlobalSaveStores, WithoutASaveLoadHoursOnceWaitsForOne) {
  GameState game(store(), dir_.path());
  game->loadHoursOnce = true;
  game->GamePlaytime = 50;
  game->loadData();
  // The flag is spent only when a save is found. It stays set here, so a later load that finds one
  // can still take its play time.
  EXPECT_TRUE(game->loadHoursOnce);
  EXPECT_EQ(game->GamePlaytime, 50.0f);
}

TEST_P(GlobalSaveStores, SettingsStayWhenNoneAreStored) {
  GameState game(store(), dir_.path());
  game->settings.musicVol = 0.4f;
  // Unlike progress, settings have no fall back to defaults when nothing is stored: the live 0.4
  // stays.
  game->loadSettings();
  if (store() == Store::desktop) game->loadSettings();  // the first only makes the folder
  EXPECT_EQ(game->settings.musicVol, 0.4f);
}

// A stored record that cannot be read is kept aside, and the next save cannot destroy it.
TEST_P(GlobalSaveStores, AnUnreadableSaveIsKeptAsideAndTheDefaultsAreUsed) {
  // Starts like a real record and then breaks off into a control character, so neither the JSON
  // nor the binary reader can accept it. The space after \x01 also ends the escape.
  const std::string garbage = "{\"chapter\":2,\x01 not a save";
  GameState game(store(), dir_.path());
  if (store() == Store::phone) {
    game.engine.prefs().setString("drovanPrefs", garbage);
  } else {
    fs::create_directories(dir_ / "save");
    test::writeText(saveFile(dir_), garbage);
  }
  // Must be gone after the load: damaged progress gives a new game's values, not the ones that
  // happened to be in memory.
  game->_loot = 99;
  game->loadData();

  EXPECT_TRUE(game.engine.log().containsPart("cannot be read"));
  EXPECT_FALSE(game->foundSaveFile);
  EXPECT_EQ(game->_loot, 0);
  EXPECT_EQ(game->cityHealth, std::vector<float>(9, 200.0f));
  game->_loot = 5;
  // This save is allowed because the damaged record has already been moved to another name. The
  // backup is checked only afterwards, to show that saving leaves it alone.
  game->saveData();

  if (store() == Store::phone) {
    EXPECT_EQ(game.engine.prefs().getString("drovanPrefs.bad"), garbage);
    EXPECT_TRUE(game.engine.log().containsPart("drovanPrefs.bad"));
  } else {
    EXPECT_EQ(test::readText(dir_ / "save" / "drovan.qsv.bad"), garbage);
    EXPECT_TRUE(game.engine.log().containsPart("drovan.qsv.bad"));
  }
  game->loadData();
  EXPECT_EQ(game->_loot, 5) << "the new save is read normally";
}

TEST_P(GlobalSaveStores, ASecondUnreadableSaveDoesNotOverwriteTheFirstBackup) {
  GameState game(store(), dir_.path());
  // Puts a damaged save where the game looks for the real one. It is needed twice, since each load
  // moves the text away.
  auto plant = [&](const std::string& text) {
    if (store() == Store::phone) {
      game.engine.prefs().setString("drovanPrefs", text);
    } else {
      fs::create_directories(dir_ / "save");
      test::writeText(saveFile(dir_), text);
    }
  };
  auto backup = [&](const std::string& suffix) {
    return store() == Store::phone ? game.engine.prefs().getString("drovanPrefs" + suffix)
                                   : test::readText(dir_ / "save" / ("drovan.qsv" + suffix));
  };
  plant("first broken");
  game->loadData();
  plant("second broken");
  game->loadData();
  // The first load takes the free name .bad; the second finds it taken and goes on to .bad.2.
  EXPECT_EQ(backup(".bad"), "first broken");
  EXPECT_EQ(backup(".bad.2"), "second broken");
}

TEST_P(GlobalSaveStores, UnreadableSettingsAreKeptAsideAndTheCurrentOnesStay) {
  const std::string garbage = "\x01\x02 settings?";
  GameState game(store(), dir_.path());
  if (store() == Store::phone) {
    game.engine.prefs().setString("drovanSettins", garbage);
  } else {
    fs::create_directories(dir_ / "save");
    test::writeText(settingsFile(dir_), garbage);
  }
  game->settings.voiceVol = 0.3f;
  game->loadSettings();
  // Unreadable settings change nothing in memory, where unreadable progress would be replaced by
  // defaults.
  EXPECT_EQ(game->settings.voiceVol, 0.3f);
  EXPECT_TRUE(game.engine.log().containsPart("cannot be read"));
  game->saveSettings();
  if (store() == Store::phone) {
    EXPECT_EQ(game.engine.prefs().getString("drovanSettins.bad"), garbage);
  } else {
    EXPECT_EQ(test::readText(dir_ / "save" / "drovanSettin.qsv.bad"), garbage);
  }
  // Moved away from the saved 0.3, so getting 0.3 back proves the load read the new record.
  game->settings.voiceVol = 1.0f;
  game->loadSettings();
  EXPECT_EQ(game->settings.voiceVol, 0.3f) << "the new settings are read normally";
}

// Stored settings that no menu can show (an enumeration value no member has, a volume far out
// of range) are brought into range on load, with a warning naming each.
TEST_P(GlobalSaveStores, StoredSettingsOutOfRangeAreBroughtIntoRangeWithAWarning) {
  // spoil writes the bad value and check tests what loading made of it. Lambdas without captures
  // convert to these plain function pointers.
  struct Case {
    const char* field;
    void (*spoil)(savedSettings&);
    void (*check)(const savedSettings&);
  };
  // An enumeration value without a member gets that field's fixed fallback, whatever the bad
  // number was; the volumes go to the nearer end of 0 to 1, so 1e38 becomes 1 and -3 becomes 0. A
  // turnSens of 0 becomes 0.5.
  const std::vector<Case> cases = {
      {"joystickMode", [](savedSettings& s) { s.joystickMode = static_cast<joystickStyle>(99); },
       [](const savedSettings& s) { EXPECT_EQ(s.joystickMode, joystickStyle::DpadLarge); }},
      {"language", [](savedSettings& s) { s.language = static_cast<Lang>(-5); },
       [](const savedSettings& s) { EXPECT_EQ(s.language, Lang::English); }},
      {"_timeStyle", [](savedSettings& s) { s._timeStyle = static_cast<TimeStyle>(77); },
       [](const savedSettings& s) { EXPECT_EQ(s._timeStyle, TimeStyle::x2); }},
      {"_res", [](savedSettings& s) { s._res = static_cast<ResOps>(-1); },
       [](const savedSettings& s) { EXPECT_EQ(s._res, ResOps::x2); }},
      {"musicVol", [](savedSettings& s) { s.musicVol = 1e38f; },
       [](const savedSettings& s) { EXPECT_EQ(s.musicVol, 1.0f); }},
      {"voiceVol", [](savedSettings& s) { s.voiceVol = -3.0f; },
       [](const savedSettings& s) { EXPECT_EQ(s.voiceVol, 0.0f); }},
      {"turnSens", [](savedSettings& s) { s.turnSens = 0.0f; },
       [](const savedSettings& s) { EXPECT_EQ(s.turnSens, 0.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    TempFolder dir;
    GameState game(store(), dir.path());
    SettingData stored{savedSettings{.musicVol = 0.7f,
                                     .voiceVol = 0.6f,
                                     .turnSens = 0.8f,
                                     .joystickMode = joystickStyle::DpadSmall,
                                     .language = Lang::Espanol,
                                     ._timeStyle = TimeStyle::x4,
                                     ._res = ResOps::x3,
                                     .antialias = true}};
    // Copied before spoiling, as the reference for the fields that must come through untouched.
    const savedSettings good = stored.settings;
    c.spoil(stored.settings);
    // The encoders are called directly, so the bad value reaches storage without passing through
    // saveSettings.
    if (store() == Store::phone) {
      game.engine.prefs().setString("drovanSettins", encodeSettingsJson(stored));
    } else {
      fs::create_directories(dir / "save");
      test::writeBytes(dir / "save" / "drovanSettin.qsv", encodeSettingsNrbf(stored));
    }
    game->loadSettings();
    c.check(game->settings);
    EXPECT_TRUE(game.engine.log().containsPart(std::string("out of range: ") + c.field));
    // The other fields are taken as stored.
    savedSettings expected = good;
    // Spoiling both sides alike takes the field under test out of the comparison. For musicVol,
    // the stored 0.7 and the loaded 1.0 both become 1e38, so only a change in another field can
    // make them differ.
    c.spoil(expected);
    savedSettings loaded = game->settings;
    c.spoil(loaded);
    EXPECT_EQ(loaded, expected);
  }
}

TEST_P(GlobalSaveStores, StoredSettingsInRangeLoadWithoutWarnings) {
  GameState game(store(), dir_.path());
  // The volumes sit exactly on their limits, 0 and 1, and must count as in range. A check that
  // excluded the limits would log a warning here.
  game->settings = savedSettings{.musicVol = 0.0f,
                                 .voiceVol = 1.0f,
                                 .turnSens = 0.5f,
                                 .joystickMode = joystickStyle::ScreenBased,
                                 .language = Lang::Espanol,
                                 ._timeStyle = TimeStyle::SyncDevice,
                                 ._res = ResOps::Native,
                                 .antialias = true};
  const savedSettings saved = game->settings;
  game->saveSettings();
  // Back to defaults, so the comparison below cannot pass on values that never left memory.
  game->settings = savedSettings{};
  game->loadSettings();
  EXPECT_EQ(game->settings, saved);
  EXPECT_FALSE(game.engine.log().containsPart("out of range"));
}

// --- phone records ---

// Loads `json` as the phone's stored save into a fresh game state.
void loadPhoneJson(GameState& game, const std::string& json) {
  // Goes around saveData, so a test can store records the game itself would not write, such as
  // ones with missing fields.
  game.engine.prefs().setString("drovanPrefs", json);
  game->loadData();
}

TEST(GlobalSavePhone, CityHealthIsTakenOnlyWhenTheSaveHoldsEveryTown) {
  struct Case {
    const char* json;
    std::vector<float> expected;
  };
  const std::vector<float> live = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The list is taken whole or not at all: eight entries leave all nine live values alone instead
  // of replacing the first eight. Nine are taken, and so are ten, with the extra one kept.
  const std::vector<Case> cases = {
      {R"({"chapter":1})", live},
      {R"({"cityHealth":null})", live},
      {R"({"cityHealth":[]})", live},
      {R"({"cityHealth":[50,50,50,50,50,50,50,50]})", live},
      {R"({"cityHealth":[10,20,30,40,50,60,70,80,90]})", {10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {R"({"cityHealth":[10,20,30,40,50,60,70,80,90,5]})", {10, 20, 30, 40, 50, 60, 70, 80, 90, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    GameState game(Store::phone);
    game->cityHealth = live;
    loadPhoneJson(game, c.json);
    // A record with a single field, or with a null list, still counts as a save.
    EXPECT_TRUE(game->foundSaveFile);
    EXPECT_EQ(game->cityHealth, c.expected);
  }
}

TEST(GlobalSavePhone, CountersAreMatchedByPositionNotByName) {
  GameState game(Store::phone);
  // The second "Pau" stands at position 2, while the configured one is at position 1. Matching by
  // name would put the 7 at position 1.
  loadPhoneJson(game, R"({"UL_lootStorage":[{"name":"Zed","amountStored":5},null,)"
                      R"({"name":"Pau","amountStored":7}]})");
  EXPECT_EQ(game->UL_lootStorage[0], (lootStorage{"Zed", 5}));
  EXPECT_EQ(game->UL_lootStorage[1], (lootStorage{"Pau", 0})) << "an absent entry leaves it";
  EXPECT_EQ(game->UL_lootStorage[2], (lootStorage{"Pau", 7}));
  // The stored list ends at position 2, so later counters keep their configured name and amount.
  EXPECT_EQ(game->UL_lootStorage[3], (lootStorage{"LosMarti", 0}));
  EXPECT_EQ(game->UL_lootStorage.size(), 9u);
}

TEST(GlobalSavePhone, ACounterListLongerThanConfiguredKeepsTheExtraEntries) {
  GameState game(Store::phone);
  AllData record;
  // The lists in a record are optional, so this one has to be created before anything is added;
  // the fields left absent are not touched by the load.
  record.UL_sheriff.emplace();
  // i % 3 gives 0, 1, 2, 0, 1, 2, 0, all within what a sheriff counter may hold, so no amount is
  // corrected. Entry 5 gets 2 and entry 6 gets 0.
  for (int i = 0; i < 7; ++i)
    record.UL_sheriff->push_back(lootStorage{"town" + std::to_string(i), i % 3});
  loadPhoneJson(game, encodeSaveJson(record));
  ASSERT_EQ(game->UL_sheriff.size(), 7u);
  EXPECT_EQ(game->UL_sheriff[6], (lootStorage{"town6", 0}));
  EXPECT_EQ(game->UL_sheriff[5], (lootStorage{"town5", 2}));
  EXPECT_TRUE(game.engine.log().containsPart("the extra entries are kept"));
}

TEST(GlobalSavePhone, AnEmptyOwnedListGivesTheStartingHorseAndGunAgain) {
  struct Case {
    const char* json;
    std::vector<std::string> horses, guns;
  };
  // Either list being empty resets both: in the first row the stored Appaloosa is lost because the
  // gun list is empty. An absent list is not an empty one, so the third row keeps the Appaloosa
  // and the live gun.
  const std::vector<Case> cases = {
      {R"({"gunsOwned":[],"HorsesOwned":["Appaloosa"]})", {"RedDun"}, {"rumlow"}},
      {R"({"gunsOwned":["winchester"],"HorsesOwned":[]})", {"RedDun"}, {"rumlow"}},
      {R"({"HorsesOwned":["Appaloosa"]})", {"Appaloosa"}, {"rumlow"}},
      {R"({"gunsOwned":["rumlow","winchester"],"HorsesOwned":["Appaloosa"]})",
       {"Appaloosa"},
       {"rumlow", "winchester"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    GameState game(Store::phone);
    loadPhoneJson(game, c.json);
    EXPECT_EQ(game->HorsesOwned, c.horses);
    EXPECT_EQ(game->gunsOwned, c.guns);
  }
}

// One stored list carries both facts: plain entries are what was bought, and a "worn:" entry names
// the outfit worn. The load splits them, so no "worn:" entry may show up in outfitsOwned.
TEST(GlobalSavePhone, TheStoredOutfitListGivesTheBoughtOutfitsAndTheOneWorn) {
  struct Case {
    const char* name;
    const char* stored;  // the "outfitsOwned" JSON value
    std::int32_t worn;
    std::vector<std::string> owned;
    bool warns;
  };
  // A name the game does not know is kept when it was bought, so saving again does not lose it.
  // Worn, it cannot be shown, so outfit 0 is used and a warning logged. Repeated entries are kept
  // once.
  const Case cases[] = {
      {"a save from before outfits were sold", "[]", 0, {}, false},
      {"bought and worn", R"(["duster","poncho","worn:poncho"])", 2, {"duster", "poncho"}, false},
      {"worn is always his", R"(["worn:snowcoat"])", 4, {}, false},
      {"a later version's outfit is kept",
       R"(["sombrero","duster"])",
       0,
       {"sombrero", "duster"},
       false},
      {"an unknown outfit worn", R"(["duster","worn:chaps"])", 0, {"duster"}, true},
      {"twice the same entry",
       R"(["duster","duster","world:SIERRA PASS"])",
       0,
       {"duster", "world:SIERRA PASS"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState game(Store::phone);
    // The stored outfit_current of 9 fits no outfit and must have no effect: the worn outfit comes
    // from the list alone.
    game.engine.prefs().setString(
        "drovanPrefs", std::string(R"({"outfitsOwned":)") + c.stored + R"(,"outfit_current":9})");
    // Another outfit is worn before the load, so the rows expecting 0 show that the load really
    // sets it.
    game->outfit_current = 1;
    game->loadData();
    EXPECT_EQ(game->outfit_current, c.worn);
    EXPECT_EQ(game->outfitsOwned, c.owned);
    EXPECT_TRUE(game->ownsOutfit(0)) << "the starting outfit is always his";
    // Holds for the snowcoat row too, where the bought list is empty: wearing an outfit is enough
    // to own it.
    EXPECT_TRUE(game->ownsOutfit(c.worn));
    // The valid numbers are 0 to 4; both neighbours must be refused.
    EXPECT_FALSE(game->ownsOutfit(-1));
    EXPECT_FALSE(game->ownsOutfit(5));
    EXPECT_EQ(game.engine.log().containsPart("the save names an outfit worn"), c.warns);
    // What was read is written back the same way (the worn outfit last).
    game->saveData();
    // A second game with its own store gets the saved text copied over, so nothing but the record
    // can carry the result across.
    GameState again(Store::phone);
    again.engine.prefs().setString("drovanPrefs", game.engine.prefs().getString("drovanPrefs"));
    again->loadData();
    EXPECT_EQ(again->outfit_current, c.worn);
    EXPECT_EQ(again->outfitsOwned, c.owned);
  }
}

TEST(GlobalSavePhone, OwnedEntriesAreAddedOnceAndNeverAsTheWornOne) {
  GameState game(Store::phone);
  EXPECT_TRUE(game->addOwned("duster"));
  EXPECT_FALSE(game->addOwned("duster"));
  // A "worn:" entry in the bought list would be read back as the outfit worn, so addOwned refuses
  // the prefix. Empty names are refused as well.
  EXPECT_FALSE(game->addOwned("worn:duster"));
  EXPECT_FALSE(game->addOwned(""));
  EXPECT_TRUE(game->addOwned("world:Map4"));
  EXPECT_EQ(game->outfitsOwned, (std::vector<std::string>{"duster", "world:Map4"}));
  EXPECT_FALSE(game->toRecord().outfitsOwned->empty());
  game->outfitsOwned.clear();
  EXPECT_FALSE(game->toRecord().outfitsOwned.has_value())
      << "nothing bought and the starting outfit worn is stored as before: absent";
}

TEST(GlobalSavePhone, TheEquippedGunAndHorseAreBroughtIntoTheirLists) {
  struct Case {
    const char* json;
    int gun, horse;
  };
  // An index below 0 becomes 0 and one past the end becomes the last entry: 7 with two horses
  // gives 1. The smallest 32-bit integer is among the negative ones. In the last row the lists are
  // absent, so the indexes are held against the live one-entry lists.
  const std::vector<Case> cases = {
      {R"({"gunsOwned":["rumlow"],"gun_current":1,"HorsesOwned":["RedDun"],"horse_current":0})", 0,
       0},
      {R"({"gunsOwned":["rumlow","winchester"],"gun_current":-1,)"
       R"("HorsesOwned":["RedDun","Appaloosa"],"horse_current":7})",
       0, 1},
      {R"({"gunsOwned":["rumlow","winchester"],"gun_current":1,"horse_current":-2147483648})", 1,
       0},
      {R"({"gunsOwned":[],"gun_current":3,"HorsesOwned":[],"horse_current":2})", 0, 0},
      {R"({"gun_current":2,"horse_current":1})", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    GameState game(Store::phone);
    loadPhoneJson(game, c.json);
    EXPECT_EQ(game->gun_current, c.gun);
    EXPECT_EQ(game->horse_current, c.horse);
  }
}

TEST(GlobalSavePhone, FreshStartEquipsTheStartingGunAndHorse) {
  GameState game(Store::phone);
  game->gunsOwned = {"rumlow", "schofield", "winchester"};
  game->HorsesOwned = {"RedDun", "Appaloosa"};
  game->gun_current = 2;
  game->horse_current = 1;
  // Index 2 would lie outside a new game's one-gun list, so the equipped indexes have to go back
  // to 0 as well.
  game->FreshStart();
  EXPECT_EQ(game->gun_current, 0);
  EXPECT_EQ(game->horse_current, 0);
}

// Every overworld entry loads the save again: riding the second of two horses is no fault to
// warn about, on the first load or any later one.
TEST(GlobalSaveDesktop, ReloadingWhileRidingASecondHorseWarnsOfNothing) {
  TempFolder dir;
  GameState game(Store::desktop, dir.path());
  game->HorsesOwned = {"RedDun", "Appaloosa"};
  game->horse_current = 1;
  game->saveData();
  // The second round loads over lists that the first has already filled, as a later overworld
  // entry does.
  for (int load = 0; load < 2; ++load) {
    game->loadData();
    EXPECT_EQ(game->horse_current, 1);
  }
  EXPECT_FALSE(game.engine.log().contains("is outside the"));
}

// Every launch loads the whole preference store, so a backup as big as a hostile value would
// cost its size in memory at every launch.
TEST(GlobalSavePhone, AHugeUnreadableSaveIsKeptAsideAtMostUpToTheRecordLimit) {
  TempFolder dir;
  // One MiB above the largest record the game accepts; the JSON around the text adds a little
  // more.
  const std::size_t huge = kMaxStoredRecordBytes + (1u << 20);
  {
    PreferenceStore prefs;
    // Fills the database the phone game opens in this folder. The block closes the store again
    // before the game starts.
    ASSERT_TRUE(prefs.open(dir / "preferences.db"));
    prefs.setString("drovanPrefs", "{\"_loot\":\"" + std::string(huge, 'x') + "\"}");
    ASSERT_TRUE(prefs.flush());
  }
  {
    GameState game(Store::phone, dir.path());
    game->loadData();
    // The oversized value is gone after the load itself, without waiting for the next save to
    // replace it.
    EXPECT_FALSE(game.engine.prefs().hasKey("drovanPrefs"));
    EXPECT_EQ(game.engine.prefs().getString("drovanPrefs.bad").size(), kMaxStoredRecordBytes);
    EXPECT_TRUE(game.engine.log().containsPart("(only its first " +
                                               std::to_string(kMaxStoredRecordBytes) + " of "));
  }
  // Opened after the game has ended: the shortened copy and not the full value is what reached the
  // file.
  PreferenceStore after;
  ASSERT_TRUE(after.open(dir / "preferences.db"));
  EXPECT_EQ(after.getString("drovanPrefs.bad").size(), kMaxStoredRecordBytes);
}

TEST(GlobalSavePhone, GetDataAndroidReadsTheStoredRecord) {
  GameState game(Store::phone);
  // With nothing stored the result is empty, not a record of defaults.
  EXPECT_FALSE(game->GetDataAndroid().has_value());
  game.engine.prefs().setString("drovanPrefs", R"({"_loot":12,"notoriety":3})");
  std::optional<AllData> record = game->GetDataAndroid();
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->_loot, 12);
  EXPECT_EQ(record->notoriety, 3);
  // An unfinished array: stored but unreadable text gives the same empty result as no text, told
  // apart only by the log.
  game.engine.prefs().setString("drovanPrefs", "[1,2");
  EXPECT_FALSE(game->GetDataAndroid().has_value());
  EXPECT_TRUE(game.engine.log().containsPart("cannot be read"));
}

TEST(GlobalSavePhone, SavingFlushesThePreferenceStoreAtOnce) {
  TempFolder dir;
  GameState game(Store::phone, dir.path());
  game->_loot = 77;
  game->saveData();
  game->settings.musicVol = 0.6f;
  game->saveSettings();
  EXPECT_FALSE(game.engine.prefs().hasPendingChanges());

  // A second store opens the same file while the game is still running, so it sees just what has
  // been flushed, not the game's memory.
  PreferenceStore other;  // what a crash right now would leave on disk
  ASSERT_TRUE(other.open(dir / "preferences.db"));
  Decoded<AllData> save = decodeSaveJson(other.getString("drovanPrefs"));
  ASSERT_TRUE(save) << save.error;
  EXPECT_EQ(save.value->_loot, 77);
  Decoded<SettingData> settings = decodeSettingsJson(other.getString("drovanSettins"));
  ASSERT_TRUE(settings) << settings.error;
  EXPECT_EQ(settings.value->settings.musicVol, 0.6f);
}

// --- desktop files ---

// A chase won on a fresh data folder (started with --scene) saves before any folder exists:
// that progress must not be lost.
TEST(GlobalSaveDesktop, ASaveIntoAMissingFolderCreatesItAndWrites) {
  TempFolder dir;
  GameState game(Store::desktop, dir.path());
  game->_loot = 10;
  game->saveData();
  EXPECT_TRUE(game.engine.log().contains("The directory did not exist so we created it!"));
  EXPECT_TRUE(game.engine.log().contains("saved data!"));
  // The log could claim success wrongly, so the file is decoded as well.
  Decoded<AllData> save = decodeSaveNrbf(test::readBytes(saveFile(dir)));
  ASSERT_TRUE(save) << save.error;
  EXPECT_EQ(save.value->_loot, 10);
}

TEST(GlobalSaveDesktop, ASettingsSaveIntoAMissingFolderCreatesItAndWrites) {
  TempFolder dir;
  GameState game(Store::desktop, dir.path());
  game->settings.musicVol = 0.25f;
  game->saveSettings();
  EXPECT_TRUE(game.engine.log().contains("saved settings data!"));
  // No progress was saved in this run, so the settings save must make the folder without help from
  // saveData.
  Decoded<SettingData> settings = decodeSettingsNrbf(test::readBytes(settingsFile(dir)));
  ASSERT_TRUE(settings) << settings.error;
  EXPECT_EQ(settings.value->settings.musicVol, 0.25f);
}

TEST(GlobalSaveDesktop, ASettingsLoadWithoutAFolderCreatesItAndFindsNothing) {
  TempFolder dir;
  GameState game(Store::desktop, dir.path());
  game->settings.voiceVol = 0.5f;
  game->loadSettings();
  // Even a load makes the folder, so a later save finds it in place.
  EXPECT_TRUE(fs::is_directory(dir / "save"));
  EXPECT_EQ(game->settings.voiceVol, 0.5f);
}

// A plain file where the save folder goes made every save fail with "Not a directory".
TEST(GlobalSaveDesktop, AFileWhereTheSaveFolderGoesIsKeptAsideAndTheFolderMade) {
  // Either kind of save may be the first to meet the obstacle, so both must be able to clear it.
  for (bool settings : {false, true}) {
    SCOPED_TRACE(settings ? "saveSettings" : "saveData");
    TempFolder dir;
    test::writeText(dir / "save", "not a folder");
    GameState game(Store::desktop, dir.path());
    game->_loot = 31;
    if (settings) {
      game->saveSettings();
    } else {
      game->saveData();
    }
    EXPECT_TRUE(fs::is_directory(dir / "save"));
    EXPECT_TRUE(fs::exists(settings ? settingsFile(dir) : saveFile(dir)));
    // The obstacle is renamed beside the new folder with its content unchanged, since it may be
    // something the player wants.
    EXPECT_EQ(test::readText(dir / "save.bad"), "not a folder");
    EXPECT_TRUE(game.engine.log().containsPart("it is kept as save.bad"));
  }
}

TEST(GlobalSaveDesktop, StartingRemovesOnlyTheTemporaryFilesOfOurOwnSaves) {
  TempFolder dir;
  fs::create_directories(dir / "save");
  // A name counts as ours when it is exactly one of the two save file names, then ".tmp-", then
  // six characters.
  const std::vector<std::string> ours = {"drovan.qsv.tmp-a1B2c3", "drovanSettin.qsv.tmp-ZZZZZZ"};
  // Each misses that pattern in one way: eight characters after the mark, an unknown file name, a
  // backup, and extra text in front.
  const std::vector<std::string> others = {"drovan.qsv.tmp-toolong7", "notes.txt.tmp-a1B2c3",
                                           "drovan.qsv.bad", "xdrovan.qsv.tmp-a1B2c3"};
  for (const auto& name : ours)
    test::writeText(dir / "save" / name, "half a save");
  for (const auto& name : others)
    test::writeText(dir / "save" / name, "kept");
  // Building the game runs its first frame, and the clean-up has to be done by then; no load or
  // save is called.
  GameState game(Store::desktop, dir.path());
  for (const auto& name : ours)
    EXPECT_FALSE(fs::exists(dir / "save" / name)) << name;
  for (const auto& name : others)
    EXPECT_TRUE(fs::exists(dir / "save" / name)) << name;
  EXPECT_TRUE(game.engine.log().containsPart("removed 2 unfinished save file"));
}

TEST(GlobalSaveDesktop, AHugeSaveFileIsRefusedByItsSizeAndKeptAsideByRenaming) {
  TempFolder dir;
  fs::create_directories(dir / "save");
  { std::ofstream(saveFile(dir)) << "x"; }
  // 100 << 20 is 104857600 bytes, the size the message below must name, against a limit of 4 MiB.
  fs::resize_file(saveFile(dir), std::uintmax_t{100} << 20);  // sparse: no disk, no time
  GameState game(Store::desktop, dir.path());
  game->loadData();
  EXPECT_FALSE(game->foundSaveFile);
  EXPECT_TRUE(game.engine.log().containsPart("104857600 bytes, more than the 4194304 allowed"));
  // Renaming keeps the full length and costs nothing, so the desktop does not shorten the backup
  // as the phone does.
  EXPECT_EQ(fs::file_size(dir / "save" / "drovan.qsv.bad"), std::uintmax_t{100} << 20);
}

TEST(GlobalSaveDesktop, MissingSettingsNameTheFileThatWasLookedFor) {
  TempFolder dir;
  fs::create_directories(dir / "save");
  GameState game(Store::desktop, dir.path());
  game->loadSettings();
  // The folder was made beforehand, so this one load gets as far as looking for the file and can
  // name its full path.
  EXPECT_TRUE(game.engine.log().contains("There was nothing to load at: " + dir.path().string() +
                                         "/save/drovanSettin.qsv"));
}

TEST(GlobalSaveDesktop, TheSaveFilesAreTheDesktopBinaryRecords) {
  TempFolder dir;
  fs::create_directories(dir / "save");
  GameState game(Store::desktop, dir.path());
  playALot(*game);
  game->saveData();
  game->saveSettings();
  Decoded<AllData> save = decodeSaveNrbf(test::readBytes(saveFile(dir)));
  ASSERT_TRUE(save) << save.error;
  EXPECT_EQ(*save.value, game->toRecord());
  Decoded<SettingData> settings = decodeSettingsNrbf(test::readBytes(settingsFile(dir)));
  ASSERT_TRUE(settings) << settings.error;
  EXPECT_EQ(settings.value->settings, game->settings);
  // Byte for byte equal: the file holds the encoded record and nothing before or after it.
  EXPECT_EQ(test::readBytes(saveFile(dir)), encodeSaveNrbf(game->toRecord()));
}

TEST(GlobalSaveDesktop, ARunWithoutADataFolderKeepsItsFilesInMemory) {
  GameState game(Store::desktop);
  playALot(*game);
  game->saveData();
  game->settings.musicVol = 0.1f;
  game->saveSettings();
  const AllData saved = game->toRecord();
  // Changed after saving, so the old values can return only from what was stored.
  game->_loot = 0;
  game->settings.musicVol = 1.0f;
  game->loadHoursOnce = true;
  game->loadData();
  game->loadSettings();
  EXPECT_TRUE(game->foundSaveFile);
  EXPECT_EQ(game->toRecord(), saved);
  EXPECT_EQ(game->settings.musicVol, 0.1f);
  // A relative path, looked up in the test's working folder, where an empty data folder name could
  // otherwise have led the files.
  EXPECT_FALSE(fs::exists("save/drovan.qsv")) << "nothing lands in the working folder";
}

// Whatever step of a save the program dies at, the next launch loads the old save or the new
// one, whole.
TEST(GlobalSaveDesktop, ACrashAtEveryStepOfASaveLeavesAWholeSave) {
  // Steps of one uninterrupted save, counted by a wrapper that never fails.
  int total = 0;
  {
    TempFolder dir;
    // Made in advance so that creating the folder is not counted; the saves under test below also
    // find it in place.
    fs::create_directories(dir / "save");
    GameState game(Store::desktop, dir.path());
    RealFileSystem real;
    // Step 0 never fails, so the wrapper only counts.
    auto counter = std::make_unique<FaultInjectingFileSystem>(real, 0);
    FaultInjectingFileSystem* counting = counter.get();
    game.engine.setFileSystem(std::move(counter));
    game->saveData();
    total = counting->steps();
    // Here `real` is declared after the game and so is destroyed first. The wrapper has to leave
    // the engine before that, and the count is read before the wrapper goes.
    game.engine.setFileSystem(std::make_unique<RealFileSystem>());
  }
  ASSERT_GE(total, 6) << "check, create, write, flush, close, rename, folder flush";

  int leftOld = 0, leftNew = 0;
  for (int step = 1; step <= total; ++step) {
    SCOPED_TRACE("crash at step " + std::to_string(step));
    TempFolder dir;
    AllData before, after;
    std::string faultedStep;
    {
      GameState game(Store::desktop, dir.path());
      game->_loot = 100;
      game->GamePlaytime = 60;
      // The old save is written over the healthy disk, so each round starts with one whole save in
      // place.
      saveForReal(*game);
      before = game->toRecord();

      playALot(*game);
      after = game->toRecord();
      RealFileSystem real;
      auto crashing = std::make_unique<FaultInjectingFileSystem>(
          real, step, FaultInjectingFileSystem::Mode::crash);
      FaultInjectingFileSystem* fault = crashing.get();
      // Drops the "saved data!" of the first save, which would hide a wrong report from the
      // second.
      game.engine.log().clear();
      game.engine.setFileSystem(std::move(crashing));
      game->saveData();
      ASSERT_TRUE(fault->crashed());
      // Copied out now, because the wrapper is released when the file system is swapped back.
      faultedStep = fault->faultedStep();
      EXPECT_FALSE(game.engine.log().contains("saved data!"))
          << "a failed save is not reported saved";
      game.engine.setFileSystem(std::make_unique<RealFileSystem>());  // before `real` goes
    }
    SCOPED_TRACE("the crash hit " + faultedStep);

    if (faultedStep == "rename") {
      EXPECT_FALSE(tempFiles(dir).empty()) << "a crash at the rename leaves the temporary file";
    }
    GameState next(Store::desktop, dir.path());
    // Checked before loading: starting the game is enough to clear the leftovers.
    EXPECT_TRUE(tempFiles(dir).empty()) << "the next launch removes what the crash left";
    // The two records differ in play time as well, 60 against 1234.5. Without the flag the loaded
    // record would keep the new game's play time and match neither.
    next->loadHoursOnce = true;
    next->loadData();
    ASSERT_TRUE(next->foundSaveFile) << "a save is always found";
    ASSERT_FALSE(next.engine.log().containsPart("cannot be read"));
    const AllData loaded = next->toRecord();
    EXPECT_TRUE(loaded == before || loaded == after) << "old or new, never a mix";
    // Each comparison adds 0 or 1, so the two counts sort the rounds by which save survived.
    leftOld += loaded == before;
    leftNew += loaded == after;
  }
  EXPECT_GT(leftOld, 0);
  // The new save takes the old one's place at the rename, so a crash up to and including that step
  // leaves the old one. With seven steps, crashes 1 to 6 would keep the old save and only crash 7
  // the new.
  EXPECT_EQ(leftNew, 1) << "only a crash at the very last step (the folder flush) keeps the new";
}

}  // namespace
}  // namespace drovan
