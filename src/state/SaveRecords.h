#pragma once
// The game's stored records: the progress record `AllData` and the settings record
// `SettingData`, as plain data. Field order is the stored member order in both encodings
// (phone JSON and desktop MS-NRBF), so never reorder, rename or insert fields.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drovan {

// Largest stored record (file or preference value) the decoders accept, in bytes. A real save is
// a few kilobytes; the bound keeps what a hostile one can make a decoder build small.
inline constexpr std::size_t kMaxStoredRecordBytes = std::size_t{4} << 20;

// How in-game hours advance; stored as a 32-bit integer (any value may be stored).
enum class TimeStyle : std::int32_t { SyncDevice = 0, x2 = 1, x3 = 2, x4 = 3 };

// Touch steering style.
enum class joystickStyle : std::int32_t { ScreenBased = 0, DpadSmall = 1, DpadLarge = 2 };

// Render resolution option on phones.
enum class ResOps : std::int32_t { x1 = 0, x2 = 1, x3 = 2, Native = 3 };

// Subtitle and text language. `Espanol` is shown and stored by name as "Español".
enum class Lang : std::int32_t { English = 0, Espanol = 1 };

// The language's own name as shown to the player: "English", "Español"; "" for other values.
std::string_view langDisplayName(Lang language);

// A named counter: loot per town bank, hunting stock per reward kind, or labor progress per
// sheriff town.
struct lootStorage {
  std::string name;               // the key the list is searched by
  std::int32_t amountStored = 0;  // dollars, pieces or labor state, by list

  bool operator==(const lootStorage&) const = default;
};

// A stored array of counters. The array itself may be absent (null), and so may each entry:
// the desktop format keeps both, and loading only takes the entries that are present.
using LootArray = std::optional<std::vector<std::optional<lootStorage>>>;

// A stored list of strings; absent (null) and empty are different values.
using StringList = std::optional<std::vector<std::string>>;

// A stored array of floats; absent (null) and empty are different values.
using FloatArray = std::optional<std::vector<float>>;

// The settings record, with the values a new install starts from.
struct savedSettings {
  float musicVol = 1.0f;  // music volume 0..1
  float voiceVol = 1.0f;  // voice volume 0..1
  float turnSens = 1.0f;  // turn sensitivity; the game keeps it within 0.5..1
  joystickStyle joystickMode = joystickStyle::ScreenBased;
  Lang language = Lang::English;
  TimeStyle _timeStyle = TimeStyle::SyncDevice;
  ResOps _res = ResOps::x1;
  bool antialias = false;  // multisample and post-process antialias on the main camera

  bool operator==(const savedSettings&) const = default;
};

// The settings file's root record.
struct SettingData {
  savedSettings settings;

  bool operator==(const SettingData&) const = default;
};

// The save record. A default record is all zero, false and absent, which is also what a
// stored record missing a field reads as.
struct AllData {
  LootArray UL_lootStorage;        // buried loot per town, by position
  LootArray UL_inventory;          // hunting stock per reward kind, by position
  LootArray UL_sheriff;            // labor per sheriff town: 0 untouched, 1 weakened, 2 beaten
  std::int32_t chapter = 0;        // story chapter 0..3
  bool valentino = false;          // the boss chase has been won
  StringList outfitsOwned;         // bought outfits and worlds, and the worn outfit
  StringList gunsOwned;            // catalogue names of owned guns
  StringList HorsesOwned;          // catalogue names of owned horses
  float GamePlaytime = 0.0f;       // seconds within the current hour, 0..3600
  float GamePlaytimeHours = 0.0f;  // whole hours of play
  std::int32_t _loot = 0;          // cash in dollars
  std::int32_t notoriety = 0;      // wanted level 0..6
  std::int32_t gun_current = 0;    // index into gunsOwned
  std::int32_t horse_current = 0;  // index into HorsesOwned
  FloatArray cityHealth;           // town health 0..100 by town index (nine towns)
  TimeStyle _timeStyle = TimeStyle::SyncDevice;  // the game always stores SyncDevice here
  bool tutorial = false;                         // overworld tutorial shown
  bool tutorial2 = false;                        // chase tutorial shown
  bool tutorial3 = false;                        // hunting tutorial shown
  bool tutorial_stealth = false;                 // stealth tutorial shown

  // Floats compare by value, so a record holding NaN never equals itself.
  bool operator==(const AllData&) const = default;
};

}  // namespace drovan
