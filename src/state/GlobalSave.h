#pragma once
// GlobalSave: the one game-state object of the game. Created in the first scene, it survives
// every scene change and is the channel between scenes: a scene that leaves writes the hand-over
// fields, the next one reads them when it starts. It owns the player's progress (saved as the
// record AllData) and the settings (saved as SettingData), reads and writes both in the
// persistent store, and does the per-frame duties every scene needs: the phone resolution
// option, antialiasing on the main camera, play-time and day rollover, the turn-sensitivity
// range. Other components reach it through GSinstance and use its public fields directly.
//
// Storage: on phones (Input::isMobile) the preference store, keys "drovanPrefs" (AllData as
// JSON) and "drovanSettins" (SettingData as JSON); elsewhere the files "/save/drovan.qsv" and
// "/save/drovanSettin.qsv" under the persistent data folder, in the .NET binary format. A run
// without a data folder keeps the desktop files in memory. Files are replaced atomically, and
// a stored record that cannot be decoded is kept aside (".bad") before the defaults are used.
//
// When storage fails, nothing is lost: a save that cannot be written (a full disk, a folder the
// game may not write) leaves the progress in memory as the truth (the next load keeps it
// instead of reading the older record) and every later save point tries again; a save that
// cannot be read for a reason of the machine (no permission) is left where it is and never
// written over during the run. storageTrouble() says what is wrong, for the notice on screen.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Display.h"
#include "platform/persist/IoResult.h"
#include "state/ProgressRange.h"
#include "state/SaveRecords.h"
#include "state/SettingsRange.h"
#include "state/hRegions.h"
#include "state/skyTypes.h"

namespace drovan {

class GlobalSave : public Component {
 public:
  /// Towns in the game; cityHealth has (at least) one entry per town, by owCities index.
  static constexpr std::size_t kTownCount = 9;
  /// The most dollars the player carries (and a bank keeps).
  static constexpr std::int32_t kMaxLoot = drovan::kMaxLoot;
  /// How many ".bad" copies of one record are kept side by side; beyond, the oldest goes.
  static constexpr int kMaxBackups = 100;

  /// What is wrong with storage right now, for the player's notice.
  struct StorageTrouble {
    enum class Kind {
      none,            // everything in memory is stored
      saveFailed,      // a save could not be written; the progress waits in memory
      saveUnreadable,  // the stored save could not be read; it is left alone, nothing is saved
    };
    Kind kind = Kind::none;
    IoCause cause = IoCause::none;  // why, as far as known
  };

  /// Preference keys (phones) and game paths under the data folder (desktop).
  static constexpr std::string_view kSaveKey = "drovanPrefs";
  static constexpr std::string_view kSettingsKey = "drovanSettins";
  static constexpr std::string_view kSaveFolder = "/save";
  static constexpr std::string_view kSaveFile = "/save/drovan.qsv";
  static constexpr std::string_view kSettingsFile = "/save/drovanSettin.qsv";

  // --- progress (saved in AllData) ---
  /// Story chapter 0..3: 0 weaken five towns, 1 beat five sheriffs, 2 final chase, 3 finished.
  std::int32_t chapter = 0;
  /// The boss chase has been won (towns then recover 30 a day instead of 10).
  bool valentino = false;
  /// Catalogue ids of owned guns; never empty after a load.
  std::vector<std::string> gunsOwned{"rumlow"};
  /// Catalogue ids of owned horses; never empty after a load.
  std::vector<std::string> HorsesOwned{"RedDun"};
  /// Positions in gunsOwned / HorsesOwned of the equipped gun and horse.
  std::int32_t gun_current = 0;
  std::int32_t horse_current = 0;
  /// Cash carried, dollars.
  std::int32_t _loot = 0;
  /// Wanted level 0..6 stars.
  std::int32_t notoriety = 0;
  /// Health 0..100 of each town, indexed by owCities (Ines 0 .. Cadena 8).
  std::vector<float> cityHealth = std::vector<float>(kTownCount, 100.0f);
  /// Loot buried in each town's bank, dollars; one entry per town, named after it.
  std::vector<lootStorage> UL_lootStorage = defaultBankCounters();
  /// Hunting stock held, pieces; one entry per reward kind, named after it.
  std::vector<lootStorage> UL_inventory = defaultInventoryCounters();
  /// Labors against the sheriffs of towns 4..8: 0 untouched, 1 weakened, 2 sheriff beaten.
  std::vector<lootStorage> UL_sheriff = defaultSheriffCounters();
  /// Seconds of play within the current hour, 0..3600 (scene controllers add real frame time).
  float GamePlaytime = 0.0f;
  /// Whole hours of play.
  float GamePlaytimeHours = 0.0f;
  /// The overworld, chase, hunting and stealth tutorials have been shown.
  bool tutorial = false;
  bool tutorial2 = false;
  bool tutorial3 = false;
  bool tutorial_stealth = false;
  /// What the outfit screen sold: outfits by their stored name (see OutfitNames.h) and world
  /// offers as "world:" + name. Saved in the record's `outfitsOwned` with the worn outfit.
  std::vector<std::string> outfitsOwned;
  /// The outfit Keld wears, an index into the outfits (0 the one he starts in); saved as the
  /// "worn:" entry of `outfitsOwned`.
  std::int32_t outfit_current = 0;

  // --- settings (saved in SettingData) ---
  /// Volumes, steering, language, clock, resolution and antialias as the player set them.
  savedSettings settings = startingSettings();

  // --- scene hand-over and run-time state (not saved) ---
  /// Scene the loading scene is to load next.
  std::string nextScene;
  /// Where the player arrives in the overworld: "", a town, town + "Outskirts", "HUNT_" +
  /// region, "ESCAPED" (lost a chase) or "DIED" (killed while hunting).
  std::string loc;
  /// Region of the hunt being entered.
  hRegions huntRegion = hRegions::plains;
  /// Sky preset for the next mission scene.
  skyTypes SkyType = skyTypes::GeneralDay;
  /// The chase now starting is the boss chase.
  bool bossStage = false;
  /// In-game hour 0..24; 25 or more rolls the day over at the next frame.
  std::int32_t hours = 0;
  /// Animal spawn pressure 0.1..1.
  float huntingFrequency = 1.0f;
  /// Chase retries left.
  std::int32_t lives = 3;
  /// The horse's fast gait is selected.
  bool dashing = false;
  /// Last seen sum of UL_sheriff[0..4] (labors notice).
  std::int32_t lastLaborCount = 0;
  /// Arriving in a town's outskirts after a chase posts a wanted sign there (overworld).
  bool leavingChase = false;

  // --- bookkeeping ---
  /// The persistent data folder, taken at the first frame ("" when the run keeps data in
  /// memory).
  std::string path;
  /// Set by every loadData.
  bool loaded = false;
  /// A save was found by a load (drives "continue" on the title screen).
  bool foundSaveFile = false;
  /// Take the play time from the save at the next load that finds one (once per launch).
  bool loadHoursOnce = false;
  /// The display's resolution at the first frame (the Native resolution option).
  Resolution startRes;

  /// The live game-state object of `engine`, or nullptr before one exists.
  static GlobalSave* GSinstance(Engine& engine);

  /// Becomes the shared instance and survives scene changes; a later duplicate destroys its
  /// object at once.
  void awake() override;
  /// First frame: startRes, path, starting settings, lives 3, every town at 100; removes the
  /// temporary files a save killed half-way left in the save folder.
  void start() override;
  /// Per-frame duties: resolution (phones), antialias, play time, clock, day rollover,
  /// turn-sensitivity range.
  void update() override;
  /// Clears the night darkness ("_dark") so the next launch starts bright; a last try to save
  /// what a failed save left in memory (logged as an error when that fails too).
  void onApplicationQuit() override;

  /// Replaces the progress fields with the stored save (each value brought into its range,
  /// with a warning), or with the new-game defaults; the equipped gun and horse are brought
  /// into their lists. While a save is failing the progress in memory is kept instead, and
  /// saved again.
  void loadData();
  /// Writes the progress record to storage now (creating the save folder first when needed).
  /// True when it reached storage; on failure the progress stays in memory as unsaved.
  bool saveData();
  /// Writes the settings record to storage now; true when it reached storage.
  bool saveSettings();
  /// Replaces `settings` with the stored settings, each brought into its range (with a
  /// warning); keeps them when nothing is stored, and while their last save failed.
  void loadSettings();
  /// What is wrong with storage (Kind::none when everything in memory is stored).
  StorageTrouble storageTrouble() const;
  /// Saves again what a failed save left in memory; true when nothing is left unsaved.
  bool retryFailedSaves();
  /// Erases the stored save and returns progress to a new game with every counter at 0.
  void ResetAllSaved();
  /// Adds `dollars` (negative takes) to the loot carried, kept within 0..kMaxLoot and never
  /// overflowing: the one place loot changes. Returns the change actually made.
  std::int32_t addLoot(long long dollars);
  /// Outfit `index` is Keld's to wear: the starting one, the worn one, or one bought.
  bool ownsOutfit(int index) const;
  /// The `outfitsOwned` entry (an outfit's stored name, or "world:" + name) is held.
  bool owns(std::string_view entry) const;
  /// Adds a bought outfit or world entry; false (and nothing changes) when already held.
  bool addOwned(std::string entry);
  /// Gives the player the starting horse and gun only, and equips them.
  void FreshStart();
  /// True when a save is stored ("drovanPrefs" on phones, "/save/drovan.qsv" elsewhere).
  bool hasStoredSave();
  /// The save record stored under "drovanPrefs"; nothing when absent or unreadable.
  std::optional<AllData> GetDataAndroid();

  /// The progress record as saveData writes it.
  AllData toRecord() const;

  static std::vector<lootStorage> defaultBankCounters();
  static std::vector<lootStorage> defaultInventoryCounters();
  static std::vector<lootStorage> defaultSheriffCounters();

 private:
  bool onPhone() const;
  /// The data folder in use: `path`, or the engine's before the first frame.
  std::string dataFolder() const;

  void applyResolution();
  void applyAntialias();

  /// The record under "drovanPrefs": nullopt when absent, or when unreadable (kept aside).
  std::optional<AllData> readPhoneSave();
  std::optional<AllData> readDesktopSave();
  /// Writes the record to the phone store or the desktop file; true when it got there.
  bool writeProgress(const AllData& record);
  bool writeSettings(const SettingData& record);
  /// Notes the outcome of a write for storageTrouble().
  void noteWrite(bool& unsaved, const IoResult& result);
  void takeRecord(const AllData& record);
  /// Takes the stored `outfitsOwned` apart into the bought entries and the worn outfit.
  void takeOutfits(const StringList& stored);
  /// Brings gun_current and horse_current into their owned lists.
  void clampEquipped();

  // Desktop storage by game path ("/save/drovan.qsv"): files under the data folder, or memory
  // when the run has none.
  bool storedExists(std::string_view gamePath);
  IoResult readStored(std::string_view gamePath, std::string& out);
  IoResult writeStored(std::string_view gamePath, std::string_view bytes);
  IoResult removeStored(std::string_view gamePath);
  /// Makes sure the save folder is there: creates it, and first moves aside (".bad") a file
  /// that sits where it should be. `created` is set when the folder had to be made.
  IoResult ensureSaveFolder(bool* created = nullptr);
  /// Moves an unreadable stored file to the first free "<name>.bad", "<name>.bad.2", ...; when
  /// all kMaxBackups names are taken the oldest copy (".bad") goes and the others move down
  /// one. Returns the new game path, or "" (and sets `result`) when it could not be moved.
  std::string moveStoredAside(std::string_view gamePath, IoResult& result);
  /// The same for a preference key: copies the value under the first free "<key>.bad" key
  /// (at most its first kMaxStoredRecordBytes; `note` then says so), removes the original and
  /// flushes.
  std::string movePreferenceAside(std::string_view key, IoResult& result, std::string& note);
  void logSettingFixes(std::vector<SettingFix> fixes, std::string_view where);
  void flushPreferences();

  IoResult flushPreferencesResult();

  std::map<std::string, std::string, std::less<>> memoryFiles_;
  // The last save of the progress / settings did not reach storage: memory is ahead.
  bool progressUnsaved_ = false;
  bool settingsUnsaved_ = false;
  // The stored save / settings could not be read (or, damaged, kept aside): never written over
  // during this run.
  bool progressLocked_ = false;
  bool settingsLocked_ = false;
  IoCause lastFailure_ = IoCause::none;
};

}  // namespace drovan
