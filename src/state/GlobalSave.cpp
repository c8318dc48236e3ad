/*
 * Holds the player's progress and settings in memory and moves them to and from storage: JSON in
 * the preference store on a phone, NRBF files elsewhere, or a map in memory when there is no data
 * folder. loadData reads a record and hands it to takeRecord; saveData goes back through toRecord
 * and writeProgress. An unsaved flag means memory is newer than storage, so a load keeps memory. A
 * locked flag means the stored file must not be written over. start() sets defaults over live
 * values, so loading belongs after it.
 */
#include "state/GlobalSave.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/FileSystem.h"
#include "platform/persist/PreferenceStore.h"
#include "state/OutfitNames.h"
#include "state/SaveFileKind.h"
#include "state/SaveJson.h"
#include "state/SaveNrbf.h"

namespace drovan {

namespace {

constexpr float kSecondsPerHour = 3600.0f;
constexpr float kMaxCityHealth = 100.0f;
constexpr float kStartingCityHealth = 100.0f;
// The defaults record marks "no save" with towns above the range; the overworld clamps them.
constexpr float kDefaultsRecordCityHealth = 200.0f;
// The day turns over when `hours` reaches 25, so 24 still belongs to the old day.
constexpr int kDayRolloverHour = 25;
constexpr float kDailyRecovery = 10.0f;
constexpr float kDailyRecoveryAfterBoss = 30.0f;
constexpr int kMaxBackups = GlobalSave::kMaxBackups;

constexpr const char* kStartingHorse = "RedDun";
constexpr const char* kStartingGun = "rumlow";

// The order of the names matters: mergeCounters matches stored and live entries by position.
std::vector<lootStorage> namedCounters(std::initializer_list<const char*> names) {
  std::vector<lootStorage> out;
  out.reserve(names.size());
  for (const char* n : names)
    out.push_back({n, 0});
  return out;
}

// The record's `outfitsOwned`: what was bought and the outfit worn; absent while there is
// neither, as a save from before the outfits were sold.
StringList storedOutfits(const std::vector<std::string>& owned, std::int32_t worn) {
  // The starting outfit, index 0, is not recorded as worn. Owning "a" while wearing outfit 2,
  // named "b", gives the list "a", then the worn prefix joined to "b".
  const std::string_view wornName = worn > 0 ? outfitName(worn) : std::string_view{};
  if (owned.empty() && wornName.empty()) return std::nullopt;
  std::vector<std::string> list = owned;
  if (!wornName.empty()) list.push_back(std::string(kWornPrefix) + std::string(wornName));
  return list;
}

// The record a load falls back to when nothing (readable) is stored.
AllData defaultsRecord() {
  AllData d;
  d.chapter = 0;
  d.valentino = false;
  // Empty lists leave the live counters as they are when merged, so falling back to this record
  // does not zero them; ResetAllSaved does that itself.
  d.UL_lootStorage.emplace();
  d.UL_inventory.emplace();
  d.UL_sheriff.emplace();
  d.cityHealth = std::vector<float>(GlobalSave::kTownCount, kDefaultsRecordCityHealth);
  return d;
}

LootArray storedCounters(const std::vector<lootStorage>& live) {
  // Makes the list present even when there are no counters, which is different from an absent one.
  LootArray out{std::in_place};
  out->reserve(live.size());
  for (const lootStorage& c : live)
    out->emplace_back(c);
  return out;
}

// Loading replaces entries by position, not by name; entries the save does not hold stay.
void mergeCounters(std::vector<lootStorage>& live, const LootArray& stored, std::string_view list,
                   Log& log) {
  if (!stored) return;
  // Taken before the loop can grow the list, so the warning can tell how many entries the save
  // added.
  const std::size_t configured = live.size();
  for (std::size_t i = 0; i < stored->size(); ++i) {
    // A null entry in the save leaves the live counter at that position alone.
    if (!(*stored)[i]) continue;
    if (i >= live.size()) live.resize(i + 1);
    // Name and count are both replaced. If a new name were put in front of Ines and Pau, a save
    // holding those two would turn the list into Ines, Pau, Pau, so new names belong at the end.
    live[i] = *(*stored)[i];
  }
  if (live.size() > configured) {
    // Keeping them loses nothing; dropping them would lose the player's counts.
    log.warning("the save holds " + std::to_string(live.size()) + " " + std::string(list) +
                " entries but " + std::to_string(configured) +
                " are configured; the extra entries are kept");
  }
}

std::string fileName(std::string_view gamePath) {
  const std::size_t slash = gamePath.rfind('/');
  return std::string(slash == std::string_view::npos ? gamePath : gamePath.substr(slash + 1));
}

// The first copy has no number: ".bad", then ".bad.2", ".bad.3" and so on.
std::string backupName(std::string_view name, int n) {
  std::string out = std::string(name) + ".bad";
  if (n > 1) out += "." + std::to_string(n);
  return out;
}

// The name to keep a new backup of `name` under: the first free one; with all taken, the last,
// after every other copy moved down one name (the oldest, ".bad", is replaced). An older copy
// is never overwritten by anything but the one after it. "" (and `result` set) on failure.
template <class Exists, class MoveOver>
std::string backupSlot(std::string_view name, Exists exists, MoveOver moveOver, IoResult& result) {
  for (int n = 1; n <= kMaxBackups; ++n)
    if (!exists(backupName(name, n))) return backupName(name, n);
  // Runs upwards so that each move lands on a name just vacated. With three names, ".bad.2"
  // replaces ".bad", ".bad.3" becomes ".bad.2", and ".bad.3" is free for the new copy.
  for (int n = 2; n <= kMaxBackups; ++n) {
    if (IoResult r = moveOver(backupName(name, n), backupName(name, n - 1)); !r) {
      // Stops at the first failed move, so no copy is moved onto one that could not make way.
      result = r.withContext("all " + std::to_string(kMaxBackups) +
                             " backup names are taken and the oldest could not make room: ");
      return {};
    }
  }
  return backupName(name, kMaxBackups);
}

std::string describeFixes(const std::vector<SettingFix>& fixes) {
  std::string out;
  for (const SettingFix& fix : fixes) {
    if (!out.empty()) out += "; ";
    out += fix.describe();
  }
  return out;
}

}  // namespace

// --- defaults ---

std::vector<lootStorage> GlobalSave::defaultBankCounters() {
  return namedCounters(
      {"Ines", "Pau", "Ismael", "LosMarti", "LosPuercos", "Peor", "Cazador", "Montero", "Cadena"});
}

std::vector<lootStorage> GlobalSave::defaultInventoryCounters() {
  return namedCounters({"bearhide", "rabbithide", "deerhide", "rabbitfoot", "beartooth",
                        "rabbitmeat", "deermeat", "turkeymeat", "wholequail", "wholepigeon",
                        "deerantlers", "bisonhide", "bisonmeat", "lambmeat", "wool", "froglegs",
                        "wolfhide", "moosehide", "antlers"});
}

// Some names also stand in the bank list at other positions (LosPuercos is fifth there and first
// here), so an index is good for one list only.
std::vector<lootStorage> GlobalSave::defaultSheriffCounters() {
  return namedCounters({"LosPuercos", "Peor", "Cazador", "Montero", "Cadena"});
}

GlobalSave* GlobalSave::GSinstance(Engine& engine) {
  return engine.shared<GlobalSave>().get();
}

// --- lifecycle ---

void GlobalSave::awake() {
  claimSingleInstance(*this);
}

void GlobalSave::start() {
  // The screen's own size is kept because applyResolution takes both the Native option and the
  // width of the other options from it.
  startRes = engine().display().nativeResolution();
  path = engine().dataPath();
  settings.turnSens = 1.0f;
  settings.musicVol = 1.0f;
  settings.voiceVol = 1.0f;
  settings.joystickMode = joystickStyle::DpadLarge;
  settings._timeStyle = TimeStyle::x2;
  lives = 3;
  std::fill(cityHealth.begin(), cityHealth.end(), kStartingCityHealth);

  // A save killed between writing its temporary file and renaming it leaves the file behind;
  // nothing else would ever remove it.
  if (!path.empty()) {
    // Done only with a real data folder; files held in memory leave nothing behind.
    int removed = 0;
    for (std::string_view file : {kSaveFile, kSettingsFile})
      if (PathResult p = joinUnder(path, file))
        removed += removeStaleTempFiles(engine().files(), p.path);
    if (removed > 0)
      log().info("removed " + std::to_string(removed) +
                 " unfinished save file(s) left by an interrupted save");
  }
}

void GlobalSave::update() {
  if (onPhone()) applyResolution();
  applyAntialias();

  // GamePlaytime holds the seconds of the current hour and GamePlaytimeHours the whole hours: two
  // hours and ten seconds are 10 and 2.
  if (GamePlaytime > kSecondsPerHour) {
    GamePlaytime = 0.0f;
    GamePlaytimeHours += 1.0f;
  }

  // The device clock's hour, through the engine (tests and replays set it there).
  if (settings._timeStyle == TimeStyle::SyncDevice) hours = engine().deviceClock().localHour();

  if (hours >= kDayRolloverHour) {
    const float recovery = valentino ? kDailyRecoveryAfterBoss : kDailyRecovery;
    // A town at 0 is passed over and stays there. The others gain 10, or 30 once `valentino` is
    // set, and stop at 100, so 95 ends at 100.
    for (float& h : cityHealth)
      if (h > 0.0f) h = std::min(h + recovery, kMaxCityHealth);
    hours = 0;
  }

  // Repeated at each update, so a value written straight into the settings is brought into range
  // by the next one.
  settings.turnSens = turnSensInRange(settings.turnSens);

  // The music and voice volumes are not applied here: each music player and each voice player
  // scales its own source by its setting (the music of the overworld, the chase and the title;
  // Keld's voice in the chase and in the overworld, the cutscenes' voices), and applying them
  // in the mixer as well would play them at their square.
}

void GlobalSave::onApplicationQuit() {
  engine().setGlobalFloat("_dark", 0.0f);
  // Quitting writes only what an earlier save failed to store. Progress made since the last
  // successful save is not saved here.
  if (storageTrouble().kind == StorageTrouble::Kind::none) return;
  if (!retryFailedSaves())
    log().error("quitting with progress that could not be saved; the last good save is kept");
}

void GlobalSave::applyResolution() {
  Display& display = engine().display();
  struct Option {
    int height;
    const char* line;
  };
  Option option{};
  switch (settings._res) {
    case ResOps::x1:
      option = {480, "changed resolution to optimal."};
      break;
    case ResOps::x2:
      option = {720, "changed resolution to performant."};
      break;
    case ResOps::x3:
      option = {1080, "changed resolution to quality."};
      break;
    case ResOps::Native:
      option = {startRes.height, "changed resolution to overkill."};
      break;
    default:
      return;  // a stored value outside the enumeration chooses nothing
  }
  // The options name a height; the width keeps the phone's own shape, so a 20:9 screen is not
  // squeezed into 16:9 (a screen of unknown size takes 16:9).
  const bool known = startRes.width > 0 && startRes.height > 0;
  // A 2400 x 1080 screen at height 720 gets width 1600, and at 480 gets 1067 after rounding. With
  // the screen size unknown, 480 gives 853.
  const int width = settings._res == ResOps::Native
                        ? startRes.width
                        : (known ? static_cast<int>(std::lround(static_cast<double>(option.height) *
                                                                startRes.width / startRes.height))
                                 : option.height * 16 / 9);
  // This runs at every update on a phone; the check keeps the mode change and its log line to the
  // moments when the width differs.
  if (display.width() == width) return;
  display.setResolution(width, option.height, true);
  log().info(option.line);
}

void GlobalSave::applyAntialias() {
  CameraService* cameras = engine().findService<CameraService>();
  Camera* main = cameras ? cameras->main() : nullptr;
  // With no main camera yet nothing is applied, and the next update tries again, so a camera that
  // appears later still gets the setting.
  if (!main) return;
  const int samples = settings.antialias ? 2 : 0;
  engine().display().antiAliasing = samples;
  main->allowMSAA = settings.antialias;
  if (settings.antialias) {
    main->antialiasing = CameraAntialiasing::FXAA;
    main->renderPostProcessing = true;
  } else {
    main->antialiasing = CameraAntialiasing::None;
  }
}

// --- progress ---

std::int32_t GlobalSave::addLoot(long long dollars) {
  const std::int32_t before = _loot;
  _loot = lootPlus(_loot, dollars);
  // The change that really took place, which is not `dollars` when lootPlus gives something other
  // than the plain sum.
  return _loot - before;
}

// Resets horses, guns and the equipped pair only. Counters, loot, outfits and chapter are left to
// the caller.
void GlobalSave::FreshStart() {
  HorsesOwned = {kStartingHorse};
  gunsOwned = {kStartingGun};
  // The starting pair is what is equipped (not a stored choice out of range).
  gun_current = 0;
  horse_current = 0;
}

bool GlobalSave::ownsOutfit(int index) const {
  // The starting outfit needs no purchase, and the worn one counts as owned though takeOutfits
  // does not put it in outfitsOwned. The range check still applies, since outfit_current itself
  // may hold a bad index.
  if (index == 0 || index == outfit_current) return index >= 0 && index < kOutfitCount;
  const std::string_view name = outfitName(index);
  return !name.empty() && owns(name);
}

bool GlobalSave::owns(std::string_view entry) const {
  return std::find(outfitsOwned.begin(), outfitsOwned.end(), entry) != outfitsOwned.end();
}

bool GlobalSave::addOwned(std::string entry) {
  // An entry with the worn prefix would be read back by takeOutfits as the outfit being worn, so
  // it is refused along with empty names and duplicates.
  if (entry.empty() || entry.starts_with(kWornPrefix) || owns(entry)) return false;
  outfitsOwned.push_back(std::move(entry));
  return true;
}

// Replaces the owned list and the worn outfit instead of merging, so an absent list leaves nothing
// bought and the starting outfit on.
void GlobalSave::takeOutfits(const StringList& stored) {
  outfitsOwned.clear();
  outfit_current = 0;
  if (!stored) return;
  for (const std::string& entry : *stored) {
    if (!entry.starts_with(kWornPrefix)) {
      // Names this version does not know (a later one's outfits) are kept as they are.
      if (!entry.empty() && !owns(entry)) outfitsOwned.push_back(entry);
      continue;
    }
    const std::string_view worn = std::string_view(entry).substr(kWornPrefix.size());
    const int index = outfitIndex(worn);
    if (index < 0) {
      log().warning("the save names an outfit worn that the game does not have: '" +
                    std::string(worn) + "'; wearing the starting one");
    } else {
      // If several entries carry the prefix, the last one with a known name wins.
      outfit_current = index;
    }
  }
}

void GlobalSave::clampEquipped() {
  auto clampInto = [this](std::int32_t& index, std::size_t size, const char* field) {
    // With two owned, index 5 becomes 1 and -1 becomes 0. An empty list gives 0, which is then not
    // a valid position, so takeRecord refills empty lists first.
    const std::int32_t last = size == 0 ? 0 : static_cast<std::int32_t>(size - 1);
    const std::int32_t fixed = std::clamp(index, std::int32_t{0}, last);
    if (fixed == index) return;
    log().warning(std::string(field) + " " + std::to_string(index) + " is outside the " +
                  std::to_string(size) + " owned; using " + std::to_string(fixed));
    index = fixed;
  };
  clampInto(gun_current, gunsOwned.size(), "gun_current");
  clampInto(horse_current, HorsesOwned.size(), "horse_current");
}

// The counterpart of takeRecord: a progress field added to one has to be added to the other, or it
// is lost over a save and load.
AllData GlobalSave::toRecord() const {
  AllData d;
  d.UL_lootStorage = storedCounters(UL_lootStorage);
  d.UL_inventory = storedCounters(UL_inventory);
  d.UL_sheriff = storedCounters(UL_sheriff);
  d.chapter = chapter;
  d.valentino = valentino;
  d.outfitsOwned = storedOutfits(outfitsOwned, outfit_current);
  d.gunsOwned = gunsOwned;
  d.HorsesOwned = HorsesOwned;
  d.GamePlaytime = GamePlaytime;
  d.GamePlaytimeHours = GamePlaytimeHours;
  d._loot = _loot;
  d.notoriety = notoriety;
  d.gun_current = gun_current;
  d.horse_current = horse_current;
  d.cityHealth = cityHealth;
  // The clock style belongs to the settings record; the save's copy is always the first member.
  d._timeStyle = TimeStyle::SyncDevice;
  d.tutorial = tutorial;
  d.tutorial2 = tutorial2;
  d.tutorial3 = tutorial3;
  d.tutorial_stealth = tutorial_stealth;
  return d;
}

void GlobalSave::loadData() {
  if (progressUnsaved_) {
    // The stored record is older than memory: reading it would throw progress away.
    log().warning(
        "the last save did not reach storage; the progress in memory is kept and "
        "saved again");
    loaded = true;
    // The progress in memory is a game to continue (and a new game must warn before it goes),
    // stored or not.
    foundSaveFile = true;
    // A locked save cannot be written, so the progress simply stays in memory and remains marked
    // as unsaved.
    if (!progressLocked_) saveData();
    return;
  }
  // Comes before reading so that a record without horse or gun lists still leaves the starting
  // pair in place.
  FreshStart();
  std::optional<AllData> stored = onPhone() ? readPhoneSave() : readDesktopSave();
  if (stored) {
    // Corrects the record itself and returns what was changed, so takeRecord below sees the values
    // already in range.
    const std::vector<SettingFix> fixes = bringIntoRange(*stored);
    if (!fixes.empty())
      log().warning(std::string("the stored save (") +
                    (onPhone() ? "\"drovanPrefs\"" : "drovan.qsv") +
                    ") holds values out of range: " + describeFixes(fixes));
  }
  // Nothing stored and nothing readable end the same way here, with the defaults record.
  takeRecord(stored ? *stored : defaultsRecord());
}

void GlobalSave::takeRecord(const AllData& record) {
  mergeCounters(UL_lootStorage, record.UL_lootStorage, "UL_lootStorage", log());
  mergeCounters(UL_inventory, record.UL_inventory, "UL_inventory", log());
  mergeCounters(UL_sheriff, record.UL_sheriff, "UL_sheriff", log());

  chapter = record.chapter;
  valentino = record.valentino;
  _loot = record._loot;
  tutorial = record.tutorial;
  tutorial2 = record.tutorial2;
  tutorial3 = record.tutorial3;
  tutorial_stealth = record.tutorial_stealth;
  notoriety = record.notoriety;
  // A list that is absent or too short for the towns is ignored whole, and the current health
  // values stay.
  if (record.cityHealth && record.cityHealth->size() >= kTownCount) cityHealth = *record.cityHealth;

  // The stored playing time is taken once. A later load in the same run would otherwise set the
  // clock back to the last save. Requiring a found save keeps the defaults record from using up
  // that one chance.
  if (foundSaveFile && loadHoursOnce) {
    GamePlaytime = record.GamePlaytime;
    GamePlaytimeHours = record.GamePlaytimeHours;
    loadHoursOnce = false;
  }

  takeOutfits(record.outfitsOwned);
  if (record.HorsesOwned) HorsesOwned = *record.HorsesOwned;
  if (record.gunsOwned) gunsOwned = *record.gunsOwned;
  gun_current = record.gun_current;
  horse_current = record.horse_current;
  loaded = true;

  // One empty list resets both, so horses and guns return to the starting pair together.
  if (HorsesOwned.empty() || gunsOwned.empty()) FreshStart();
  // Has to come last, since the valid range depends on the lists settled above.
  clampEquipped();
}

// Tells only that something is stored, not that it can be decoded.
bool GlobalSave::hasStoredSave() {
  return onPhone() ? engine().prefs().hasKey(kSaveKey) : storedExists(kSaveFile);
}

// A look at the stored save without side effects on it: a damaged entry stays under its key and
// foundSaveFile is not touched, unlike in readPhoneSave.
std::optional<AllData> GlobalSave::GetDataAndroid() {
  PreferenceStore& prefs = engine().prefs();
  if (!prefs.hasKey(kSaveKey)) return std::nullopt;
  Decoded<AllData> decoded = decodeSaveJson(prefs.getString(kSaveKey));
  if (!decoded) {
    log().error("the save stored under \"drovanPrefs\" cannot be read: " + decoded.error);
    return std::nullopt;
  }
  return std::move(*decoded.value);
}

std::optional<AllData> GlobalSave::readPhoneSave() {
  PreferenceStore& prefs = engine().prefs();
  if (!prefs.hasKey(kSaveKey)) {
    log().info("There was nothing to load, using defaults");
    return std::nullopt;
  }
  Decoded<AllData> decoded = decodeSaveJson(prefs.getString(kSaveKey));
  if (!decoded) {
    IoResult moved;
    std::string note;
    // The damaged text has to leave the key, because the next save writes to that same key.
    const std::string backup = movePreferenceAside(kSaveKey, moved, note);
    if (!backup.empty()) {
      log().error("the save stored under \"drovanPrefs\" cannot be read (" + decoded.error +
                  "); it is kept under \"" + backup + "\"" + note + " and the defaults are used");
    } else {
      log().error("the save stored under \"drovanPrefs\" cannot be read (" + decoded.error +
                  ") and could not be kept aside (" + moved.error + "); the defaults are used");
    }
    return std::nullopt;
  }
  // Set only after decoding succeeded, so a damaged entry is not offered as a game to continue.
  foundSaveFile = true;
  return std::move(*decoded.value);
}

std::optional<AllData> GlobalSave::readDesktopSave() {
  if (!storedExists(kSaveFile)) {
    // With no file there is nothing left to protect, so a lock from an earlier attempt is lifted.
    progressLocked_ = false;
    log().info("There was nothing to load at, using defaults");
    return std::nullopt;
  }
  std::string bytes;
  IoResult read = readStored(kSaveFile, bytes);
  // A file over the size limit comes back as refused and is treated below as a damaged save, to be
  // moved aside. Other causes say nothing about the content.
  if (!read && read.cause != IoCause::refused) {
    // The machine would not let us read it (permissions, a failing disk): the save itself may
    // be whole. It stays where it is, and this run never writes over it.
    progressLocked_ = true;
    lastFailure_ = read.cause;
    log().error("the save file drovan.qsv cannot be read (" + read.error +
                "); it is left as it is, and this run plays from memory without saving over it");
    return std::nullopt;
  }
  // The storage answered this time, so an earlier lock no longer holds; it is set again below if
  // the damaged file cannot be moved.
  progressLocked_ = false;
  Decoded<AllData> decoded =
      read ? decodeSaveNrbf(asBytes(bytes)) : Decoded<AllData>::failure(read.error);
  if (!decoded) {
    IoResult moved;
    const std::string backup = moveStoredAside(kSaveFile, moved);
    if (!backup.empty()) {
      log().error("the save file drovan.qsv cannot be read (" + decoded.error +
                  "); it is kept as " + fileName(backup) + " and the defaults are used");
    } else {
      // Never written over: the damaged file is all that is left of the player's progress.
      progressLocked_ = true;
      lastFailure_ = moved.cause;
      log().error("the save file drovan.qsv cannot be read (" + decoded.error +
                  ") and could not be kept aside (" + moved.error +
                  "); it is left as it is and this run does not save over it");
    }
    return std::nullopt;
  }
  foundSaveFile = true;
  log().info("loaded the file: drovan.qsv to " + dataFolder());
  return std::move(*decoded.value);
}

bool GlobalSave::saveData() {
  const AllData record = toRecord();
  if (progressLocked_) {
    // The mark makes a later loadData keep the progress in memory instead of replacing it with
    // defaults.
    progressUnsaved_ = true;
    log().warning(
        "not saving: the stored save could not be read and is left as it is; the "
        "progress stays in memory");
    return false;
  }
  const bool saved = writeProgress(record);
  // Settings that failed to save earlier are tried again once a progress save gets through.
  if (saved && settingsUnsaved_ && !settingsLocked_) saveSettings();  // space is back
  return saved;
}

bool GlobalSave::writeProgress(const AllData& record) {
  if (onPhone()) {
    // Changes the store in memory; the progress counts as saved only when the flush below
    // succeeds.
    engine().prefs().setString(kSaveKey, encodeSaveJson(record));
    IoResult flushed = flushPreferencesResult();
    if (!flushed)
      log().error(
          "could not save the progress (kept in memory, saved again at the next save "
          "point): " +
          flushed.error);
    noteWrite(progressUnsaved_, flushed);
    return bool(flushed);
  }
  bool created = false;
  // Made sure of before each file save, so a folder removed while the game runs is made again.
  IoResult folder = ensureSaveFolder(&created);
  if (created) log().info("The directory did not exist so we created it!");
  if (!folder) {
    log().error("could not save drovan.qsv, the save folder cannot be made: " + folder.error);
    noteWrite(progressUnsaved_, folder);
    return false;
  }
  const std::vector<std::uint8_t> bytes = encodeSaveNrbf(record);
  // The view borrows the encoded bytes, which must stay alive until the write returns.
  IoResult written = writeStored(
      kSaveFile, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (written) {
    log().info("saved data!");
  } else {
    log().error(
        "could not save drovan.qsv, the previous save is kept and the progress waits in "
        "memory for the next save point: " +
        written.error);
  }
  // Success clears the mark and failure sets it, which is what loadData and retryFailedSaves act
  // on.
  noteWrite(progressUnsaved_, written);
  return bool(written);
}

void GlobalSave::noteWrite(bool& unsaved, const IoResult& result) {
  // Success leaves the old cause in lastFailure_, and storageTrouble reports it only while a flag
  // is set. Progress and settings share the field, so the latest failure is the one kept.
  unsaved = !result;
  if (!result) lastFailure_ = result.cause;
}

GlobalSave::StorageTrouble GlobalSave::storageTrouble() const {
  // The lock is tested first, so an unreadable save is reported even when unsaved progress is
  // waiting too.
  if (progressLocked_) return {StorageTrouble::Kind::saveUnreadable, lastFailure_};
  if (progressUnsaved_ || settingsUnsaved_) return {StorageTrouble::Kind::saveFailed, lastFailure_};
  return {};
}

bool GlobalSave::retryFailedSaves() {
  if (progressUnsaved_ && !progressLocked_) saveData();
  // The flag is read again here because a successful saveData may already have written the
  // settings.
  if (settingsUnsaved_ && !settingsLocked_) saveSettings();
  // Locked records were skipped above, so they still count as trouble and the result is false.
  return storageTrouble().kind == StorageTrouble::Kind::none;
}

void GlobalSave::ResetAllSaved() {
  // A new game is the player's choice: it is what memory holds from here on.
  progressUnsaved_ = false;
  bool erased = true;
  if (onPhone()) {
    PreferenceStore& prefs = engine().prefs();
    if (prefs.hasKey(kSaveKey)) {
      // Once the key is gone from the store in memory, loadData below finds nothing, even if the
      // flush has failed.
      prefs.deleteKey(kSaveKey);
      flushPreferences();
    }
  } else if (progressLocked_) {
    erased = false;
    log().warning(
        "the save that could not be read is left as it is; the new game is played "
        "from memory");
  } else if (storedExists(kSaveFile)) {
    if (IoResult r = removeStored(kSaveFile); !r) {
      erased = false;
      lastFailure_ = r.cause;
      log().error("could not erase the save: " + r.error);
    }
  }
  FreshStart();
  if (erased) {
    // With the stored save gone this ends in the defaults record.
    loadData();
  } else {
    // The old save is still stored: the new game must not be replaced by it at the next load.
    takeRecord(defaultsRecord());
    progressUnsaved_ = true;
  }
  // The defaults record has empty lists, which leave the live counts standing, so they are zeroed
  // here with their names kept.
  for (auto* list : {&UL_lootStorage, &UL_inventory, &UL_sheriff})
    for (lootStorage& c : *list)
      c.amountStored = 0;
  // Comes after the load, so the new game does not count as a found save. The playing time is
  // cleared by hand because takeRecord reads it only for a found one.
  foundSaveFile = false;
  GamePlaytime = 0.0f;
  GamePlaytimeHours = 0.0f;
}

// --- settings ---

bool GlobalSave::saveSettings() {
  // A copy, so the range corrections reach storage without changing the settings in use.
  SettingData record{settings};
  // Nothing out of range (a slider's NaN) reaches storage.
  logSettingFixes(bringIntoRange(record.settings), "being saved");
  if (settingsLocked_) {
    // Remembered so that loadSettings keeps the values in memory instead of reading older ones.
    settingsUnsaved_ = true;
    log().warning(
        "not saving the settings: the stored settings could not be read and are left "
        "as they are");
    return false;
  }
  return writeSettings(record);
}

bool GlobalSave::writeSettings(const SettingData& record) {
  if (onPhone()) {
    engine().prefs().setString(kSettingsKey, encodeSettingsJson(record));
    IoResult flushed = flushPreferencesResult();
    if (!flushed)
      log().error(
          "could not save the settings (kept in memory, saved again at the next save "
          "point): " +
          flushed.error);
    // Tracked apart from the progress, so a failed settings save does not stop loadData from
    // reading the stored save.
    noteWrite(settingsUnsaved_, flushed);
    return bool(flushed);
  }
  if (IoResult folder = ensureSaveFolder(); !folder) {
    log().error("could not save drovanSettin.qsv, the save folder cannot be made: " + folder.error);
    noteWrite(settingsUnsaved_, folder);
    return false;
  }
  const std::vector<std::uint8_t> bytes = encodeSettingsNrbf(record);
  IoResult written = writeStored(
      kSettingsFile, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (written) {
    log().info("saved settings data!");
  } else {
    log().error("could not save drovanSettin.qsv, the previous settings are kept: " +
                written.error);
  }
  noteWrite(settingsUnsaved_, written);
  return bool(written);
}

void GlobalSave::loadSettings() {
  if (settingsUnsaved_) {
    log().warning(
        "the last settings save did not reach storage; the settings in memory are "
        "kept and saved again");
    if (!settingsLocked_) saveSettings();
    return;
  }
  if (onPhone()) {
    PreferenceStore& prefs = engine().prefs();
    // With nothing stored the current settings stay, which are the defaults from start() unless
    // something has changed them.
    if (!prefs.hasKey(kSettingsKey)) return;
    Decoded<SettingData> decoded = decodeSettingsJson(prefs.getString(kSettingsKey));
    if (!decoded) {
      IoResult moved;
      std::string note;
      const std::string backup = movePreferenceAside(kSettingsKey, moved, note);
      if (!backup.empty()) {
        log().error("the settings stored under \"drovanSettins\" cannot be read (" + decoded.error +
                    "); they are kept under \"" + backup + "\"" + note +
                    " and the current settings stay");
      } else {
        log().error("the settings stored under \"drovanSettins\" cannot be read (" + decoded.error +
                    ") and could not be kept aside (" + moved.error +
                    "); the current settings stay");
      }
      return;
    }
    settings = decoded.value->settings;
    // Unlike in saveSettings, the live settings are corrected, since they have just come from
    // storage.
    logSettingFixes(bringIntoRange(settings), "\"drovanSettins\"");
    return;
  }

  // A first run makes the folder now and has no settings to read.
  if (!storedExists(kSaveFolder)) {
    if (IoResult r = ensureSaveFolder(); !r)
      log().error("could not create the save folder: " + r.error);
    return;
  }
  if (!storedExists(kSettingsFile)) {
    log().info("There was nothing to load at: " + dataFolder() + std::string(kSettingsFile));
    return;
  }
  std::string bytes;
  IoResult read = readStored(kSettingsFile, bytes);
  // Same split as for the save: trouble with the machine locks the file in place, while refused
  // content goes on to be moved aside.
  if (!read && read.cause != IoCause::refused) {
    settingsLocked_ = true;
    lastFailure_ = read.cause;
    log().error("the settings file drovanSettin.qsv cannot be read (" + read.error +
                "); it is left as it is and the current settings stay");
    return;
  }
  settingsLocked_ = false;
  Decoded<SettingData> decoded =
      read ? decodeSettingsNrbf(asBytes(bytes)) : Decoded<SettingData>::failure(read.error);
  if (!decoded) {
    IoResult moved;
    const std::string backup = moveStoredAside(kSettingsFile, moved);
    if (!backup.empty()) {
      log().error("the settings file drovanSettin.qsv cannot be read (" + decoded.error +
                  "); it is kept as " + fileName(backup) + " and the current settings stay");
    } else {
      log().error("the settings file drovanSettin.qsv cannot be read (" + decoded.error +
                  ") and could not be kept aside (" + moved.error + "); the current settings stay");
    }
    return;
  }
  // Assigned only after a full decode, so a damaged file never leaves the settings half replaced.
  settings = decoded.value->settings;
  log().info("loaded settings");
  logSettingFixes(bringIntoRange(settings), "drovanSettin.qsv");
}

void GlobalSave::logSettingFixes(std::vector<SettingFix> fixes, std::string_view where) {
  for (const SettingFix& fix : fixes)
    log().warning("the stored settings (" + std::string(where) +
                  ") are out of range: " + fix.describe());
}

// --- storage ---

bool GlobalSave::onPhone() const {
  return engine().input().isMobile();
}

std::string GlobalSave::dataFolder() const {
  // Before start() has set `path` the engine is asked directly. An empty result is the sign,
  // throughout the functions below, to use memoryFiles_ instead of the disk.
  return path.empty() ? engine().dataPath() : path;
}

bool GlobalSave::storedExists(std::string_view gamePath) {
  const std::string folder = dataFolder();
  // There are no folders in memory, so the save folder is said to exist and callers do not try to
  // make it.
  if (folder.empty()) return gamePath == kSaveFolder || memoryFiles_.contains(gamePath);
  PathResult file = joinUnder(folder, gamePath);
  // A path that cannot be joined under the folder counts as not there.
  return file && engine().files().exists(file.path);
}

IoResult GlobalSave::readStored(std::string_view gamePath, std::string& out) {
  const std::string folder = dataFolder();
  if (folder.empty()) {
    auto it = memoryFiles_.find(gamePath);
    if (it == memoryFiles_.end()) return IoResult::failure("no such file");
    out = it->second;
    return IoResult::success();
  }
  PathResult file = joinUnder(folder, gamePath);
  if (!file) return IoResult::failure(file.error);
  // Refused by its size before a byte is read: a huge file costs no memory.
  return engine().files().readFileAtMost(file.path, out, kMaxStoredRecordBytes);
}

IoResult GlobalSave::writeStored(std::string_view gamePath, std::string_view bytes) {
  const std::string folder = dataFolder();
  if (folder.empty()) {
    memoryFiles_.insert_or_assign(std::string(gamePath), std::string(bytes));
    return IoResult::success();
  }
  PathResult file = joinUnder(folder, gamePath);
  if (!file) return IoResult::failure(file.error);
  // Through a temporary file and a rename, so a crash mid-save leaves the previous save whole.
  return atomicReplace(engine().files(), file.path, bytes);
}

IoResult GlobalSave::removeStored(std::string_view gamePath) {
  const std::string folder = dataFolder();
  if (folder.empty()) {
    // Removing a file that is not in memory counts as success.
    if (auto it = memoryFiles_.find(gamePath); it != memoryFiles_.end()) memoryFiles_.erase(it);
    return IoResult::success();
  }
  PathResult file = joinUnder(folder, gamePath);
  if (!file) return IoResult::failure(file.error);
  return engine().files().remove(file.path);
}

IoResult GlobalSave::ensureSaveFolder(bool* created) {
  const std::string folder = dataFolder();
  if (folder.empty()) return IoResult::success();
  PathResult dir = joinUnder(folder, kSaveFolder);
  if (!dir) return IoResult::failure(dir.error);
  FileSystem& files = engine().files();
  // Looked up before the call, since afterwards a folder just made could not be told from one
  // already there.
  const bool existed = files.exists(dir.path);
  IoResult made = files.createDirectories(dir.path);
  // A failure with nothing at that path is a real one and goes back to the caller. A failure
  // although something exists leads on to moving that thing away.
  if (made || !existed) {
    if (created) *created = made && !existed;
    return made;
  }
  // Something that is not a folder sits where the folder should be: keep it aside, then make
  // the folder, so saving works again.
  IoResult moved;
  const std::string backup = moveStoredAside(kSaveFolder, moved);
  if (backup.empty()) {
    return IoResult::failure(made.error + "; it could not be moved aside (" + moved.error + ")");
  }
  log().warning("a file named \"save\" stood where the save folder goes; it is kept as " +
                fileName(backup) + " and the folder is made");
  made = files.createDirectories(dir.path);
  // On this path the folder is new whenever making it worked, so `created` needs no further test.
  if (created) *created = bool(made);
  return made;
}

// Gives the new name, or an empty string with the reason in `result`. The same moveOver shifts the
// older copies and moves the file itself, on disk or in memory.
std::string GlobalSave::moveStoredAside(std::string_view gamePath, IoResult& result) {
  const std::string folder = dataFolder();
  auto moveOver = [&](const std::string& from, const std::string& to) -> IoResult {
    if (folder.empty()) {
      auto node = memoryFiles_.extract(from);
      if (node.empty()) return IoResult::failure("no such file");
      // The old entry has to go first: inserting a node whose key is already present does nothing,
      // and the content would stay outside the map.
      memoryFiles_.erase(to);
      node.key() = to;
      memoryFiles_.insert(std::move(node));
      return IoResult::success();
    }
    PathResult a = joinUnder(folder, from);
    PathResult b = joinUnder(folder, to);
    if (!a || !b) return IoResult::failure(!a ? a.error : b.error);
    return engine().files().rename(a.path, b.path);
  };
  result = IoResult::success();
  const std::string candidate = backupSlot(
      gamePath, [this](const std::string& n) { return storedExists(n); }, moveOver, result);
  if (candidate.empty()) return {};
  // Done once backupSlot has settled the name; if this move fails, the original stays where it
  // was.
  result = moveOver(std::string(gamePath), candidate);
  return result ? candidate : std::string();
}

std::string GlobalSave::movePreferenceAside(std::string_view key, IoResult& result,
                                            std::string& note) {
  PreferenceStore& prefs = engine().prefs();
  // Works on the store in memory, where it reports success each time; the disk is reached by the
  // single flush at the end.
  auto moveOver = [&prefs](const std::string& from, const std::string& to) {
    prefs.setString(to, prefs.getString(from));
    prefs.deleteKey(from);
    return IoResult::success();
  };
  result = IoResult::success();
  const std::string candidate = backupSlot(
      key, [&prefs](const std::string& n) { return prefs.hasKey(n); }, moveOver, result);
  if (candidate.empty()) return {};
  std::string value = prefs.getString(key);
  // Every launch loads the whole store: a huge backup would cost that memory every time.
  if (value.size() > kMaxStoredRecordBytes) {
    note = " (only its first " + std::to_string(kMaxStoredRecordBytes) + " of " +
           std::to_string(value.size()) + " bytes)";
    value.resize(kMaxStoredRecordBytes);
  }
  prefs.setString(candidate, value);
  prefs.deleteKey(key);
  // Callers tell success by the returned name, not by this result, so a failed flush still counts
  // as kept aside.
  result = prefs.flush();
  // A failed flush leaves the move pending in memory; the next flush writes it.
  return candidate;
}

void GlobalSave::flushPreferences() {
  // For callers that have no use for the outcome; saves call flushPreferencesResult so that they
  // can record a failure.
  if (IoResult r = flushPreferencesResult(); !r)
    log().error("could not write the preference store (kept for the next try): " + r.error);
}

IoResult GlobalSave::flushPreferencesResult() {
  PreferenceStore& prefs = engine().prefs();
  // A store that could not be opened keeps everything in memory: nothing reaches the disk.
  if (!prefs.persistent() && !engine().dataPath().empty())
    return IoResult::failure("the preference store could not be opened; it is kept in memory",
                             IoCause::noAccess);
  return prefs.flush();
}

}  // namespace drovan
