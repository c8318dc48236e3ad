/*
 * Converts the save and settings records to and from JSON text. Writing appends to a string by
 * hand, member after member in a fixed order. Reading parses the text into a tree and looks
 * members up by key, so their order is free and unknown keys are ignored. A missing or null member
 * becomes zero, false or an absent list, while a value of the wrong type or range stops the read:
 * the converters throw BadField, and decodeObject turns it into a failed Decoded. Both directions
 * must spell the keys alike.
 */
#include "state/SaveJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <new>

#include "state/JsonText.h"
#include "state/Utf8.h"

namespace drovan {

namespace {

using json = StoredJson;

// ---- writing ----

void appendString(std::string& out, std::string_view raw) {
  // Stored strings are UTF-8; anything ill-formed is repaired so the text stays valid JSON.
  const std::string repaired = isValidUtf8(raw) ? std::string() : repairUtf8(raw);
  // `repaired` stays empty when `raw` is well-formed, so the common case views the original
  // without a copy.
  const std::string_view text = repaired.empty() ? raw : std::string_view(repaired);
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void appendInt(std::string& out, std::int32_t value) {
  // The longest value, -2147483648, has 11 characters, so the conversion can't run out of room.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void appendFloat(std::string& out, float value) {
  // JSON has no NaN or infinity, so NaN is written as 0 and an infinity as the largest float of
  // the same sign.
  if (std::isnan(value)) {
    value = 0.0f;
  } else if (std::isinf(value)) {
    value = std::copysign(std::numeric_limits<float>::max(), value);
  }
  // Plain "-0" would be read back as an integer, which has no negative zero; the fraction keeps
  // the sign.
  if (value == 0.0f && std::signbit(value)) {
    out += "-0.0";
    return;
  }
  char buffer[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float: 0.1f
  // becomes 0.1. A whole value such as 3.0f becomes 3, which toFloat accepts as an integer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void appendBool(std::string& out, bool value) {
  out += value ? "true" : "false";
}

void appendKey(std::string& out, std::string_view key) {
  // The last character tells whether this is the first member: after "{" no comma is due. The
  // caller must have opened the object already, as back() needs a non-empty string. The key is
  // copied unescaped, so it must not need escaping.
  if (out.back() != '{') out += ',';
  out += '"';
  out += key;
  out += "\":";
}

void appendAbsent(std::string& out, const JsonWriteOptions& options) {
  // Written as "[]", an absent list reads back as a present, empty one; "null" keeps the
  // difference.
  out += options.absentAsNull ? "null" : "[]";
}

void appendLoot(std::string& out, const LootArray& list, const JsonWriteOptions& options) {
  if (!list) return appendAbsent(out, options);
  out += '[';
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (i > 0) out += ',';
    const auto& entry = (*list)[i];
    if (!entry) {
      out += "null";
      continue;
    }
    out += "{\"name\":";
    appendString(out, entry->name);
    out += ",\"amountStored\":";
    appendInt(out, entry->amountStored);
    out += '}';
  }
  out += ']';
}

void appendStrings(std::string& out, const StringList& list, const JsonWriteOptions& options) {
  if (!list) return appendAbsent(out, options);
  out += '[';
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (i > 0) out += ',';
    appendString(out, (*list)[i]);
  }
  out += ']';
}

void appendFloats(std::string& out, const FloatArray& list, const JsonWriteOptions& options) {
  if (!list) return appendAbsent(out, options);
  out += '[';
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (i > 0) out += ',';
    appendFloat(out, (*list)[i]);
  }
  out += ']';
}

template <class Enum>
void appendEnum(std::string& out, Enum value) {
  appendInt(out, static_cast<std::int32_t>(value));
}

// ---- reading ----

// Thrown only inside this file and caught at the public entry points.
struct BadField {
  std::string message;
};

// Where a value sits, spelled out only when a message needs it.
struct Where {
  const char* key;
  std::int64_t index = -1;       // entry of a list, when there is one
  const char* member = nullptr;  // key inside that entry, when there is one

  // {"UL_inventory", 2, "name"} gives UL_inventory[2].name, and a key alone gives just the key.
  std::string text() const {
    std::string out = key;
    if (index >= 0) out += "[" + std::to_string(index) + "]";
    if (member) out += std::string(".") + member;
    return out;
  }
};

// Builds messages such as 'chapter' is not a 32-bit integer. Since it can't return, the converters
// may end on a call to it without a return value.
[[noreturn]] void bad(const Where& where, const char* expected) {
  throw BadField{"'" + where.text() + "' is not " + expected};
}

// The value under `key`, or null when the key is missing or its value is null.
const json* field(const json& object, const char* key) {
  const auto it = object.find(key);
  // Null counts as missing, so callers handle one case. The pointer leads into the parsed tree and
  // is valid while that tree lives.
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::int32_t toInt32(const json& value, const Where& where) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned comes first because is_number_integer() is also true for unsigned values, and reading
  // a huge one as int64 would change it. A number out of range, such as 2147483648, falls through
  // to bad().
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(kMax)) return static_cast<std::int32_t>(v);
  } else if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v >= kMin && v <= kMax) return static_cast<std::int32_t>(v);
  } else if (value.is_number_float()) {
    // Some writers print every number with a fraction; 3.0 is still the integer 3.
    const double v = value.get<float>();
    // The comparison is done in double, where the upper limit 2147483647 is exact; as a float it
    // would round up to 2147483648 and let that value reach the cast. 3.5 fails the trunc test,
    // and infinity the range test.
    if (std::trunc(v) == v && v >= kMin && v <= kMax) return static_cast<std::int32_t>(v);
  }
  bad(where, "a 32-bit integer");
}

float toFloat(const json& value, const Where& where) {
  // Whole numbers are accepted too, since appendFloat writes 3.0f as 3. Large ones are rounded to
  // a float.
  if (value.is_number_unsigned()) return static_cast<float>(value.get<std::uint64_t>());
  if (value.is_number_integer()) return static_cast<float>(value.get<std::int64_t>());
  if (!value.is_number_float()) bad(where, "a number");
  const float v = value.get<float>();
  if (!std::isfinite(v)) bad(where, "within the range of a float");
  return v;
}

bool toBool(const json& value, const Where& where) {
  if (!value.is_boolean()) bad(where, "true or false");
  return value.get<bool>();
}

std::string toString(const json& value, const Where& where) {
  if (!value.is_string()) bad(where, "a string");
  return value.get<std::string>();
}

std::int32_t readInt(const json& object, const char* key) {
  const json* value = field(object, key);
  // A missing value gives 0, but a present one of the wrong kind throws. {key} makes a Where
  // without index or member.
  return value ? toInt32(*value, {key}) : 0;
}

float readFloat(const json& object, const char* key) {
  const json* value = field(object, key);
  return value ? toFloat(*value, {key}) : 0.0f;
}

bool readBool(const json& object, const char* key) {
  const json* value = field(object, key);
  return value ? toBool(*value, {key}) : false;
}

template <class Enum>
Enum readEnum(const json& object, const char* key) {
  // There is no check against the enumerators: a missing key gives the value 0, and a number that
  // names none of them is cast just the same.
  return static_cast<Enum>(readInt(object, key));
}

const json* readArray(const json& object, const char* key) {
  const json* value = field(object, key);
  if (value && !value->is_array()) bad({key}, "a list");
  return value;
}

LootArray readLoot(const json& object, const char* key) {
  const json* list = readArray(object, key);
  if (!list) return std::nullopt;
  // Sized up front with empty slots, so a null entry is simply skipped and later entries keep
  // their positions.
  std::vector<std::optional<lootStorage>> entries(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& item = (*list)[i];
    if (item.is_null()) continue;
    const auto index = static_cast<std::int64_t>(i);
    if (!item.is_object()) bad({key, index}, "an object with \"name\" and \"amountStored\"");
    // The entry exists from here on, so {} gives a present entry with its default members, unlike
    // null, which leaves the slot empty.
    lootStorage& entry = entries[i].emplace();
    if (const json* name = field(item, "name")) entry.name = toString(*name, {key, index, "name"});
    if (const json* amount = field(item, "amountStored")) {
      entry.amountStored = toInt32(*amount, {key, index, "amountStored"});
    }
  }
  return entries;
}

StringList readStrings(const json& object, const char* key) {
  const json* list = readArray(object, key);
  if (!list) return std::nullopt;
  std::vector<std::string> items(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    // A null entry reads as "", as the desktop reader takes a null string.
    const json& item = (*list)[i];
    if (!item.is_null()) items[i] = toString(item, {key, static_cast<std::int64_t>(i)});
  }
  return items;
}

FloatArray readFloats(const json& object, const char* key) {
  const json* list = readArray(object, key);
  if (!list) return std::nullopt;
  std::vector<float> items(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& item = (*list)[i];
    // A null entry keeps the 0 the vector was filled with: [1, null, 2] reads as 1, 0, 2.
    if (!item.is_null()) items[i] = toFloat(item, {key, static_cast<std::int64_t>(i)});
  }
  return items;
}

savedSettings readSettings(const json& object) {
  savedSettings s;
  s.musicVol = readFloat(object, "musicVol");
  s.voiceVol = readFloat(object, "voiceVol");
  s.turnSens = readFloat(object, "turnSens");
  s.joystickMode = readEnum<joystickStyle>(object, "joystickMode");
  s.language = readEnum<Lang>(object, "language");
  s._timeStyle = readEnum<TimeStyle>(object, "_timeStyle");
  s._res = readEnum<ResOps>(object, "_res");
  s.antialias = readBool(object, "antialias");
  return s;
}

template <class Record, class Read>
Decoded<Record> decodeObject(std::string_view text, const char* what, Read read) {
  auto parsed = parseJsonText(text);
  if (!parsed) return Decoded<Record>::failure(std::move(parsed.error));
  if (!parsed.value->is_object()) {
    return Decoded<Record>::failure(std::string("the ") + what + " JSON is not an object");
  }
  try {
    return Decoded<Record>::success(read(*parsed.value));
  } catch (const BadField& e) {
    return Decoded<Record>::failure(e.message);
  } catch (const std::bad_alloc&) {
    // This handler must stay ahead of the std::exception one, which would also match bad_alloc.
    // BadField has no base class, so it needs the handler of its own above.
    return Decoded<Record>::failure("out of memory while reading the JSON");
  } catch (const std::exception& e) {
    return Decoded<Record>::failure(std::string("could not read the JSON: ") + e.what());
  }
}

}  // namespace

std::string formatJsonFloat(float value) {
  std::string out;
  appendFloat(out, value);
  return out;
}

std::string encodeSaveJson(const AllData& d, JsonWriteOptions options) {
  // The members follow the order of the binary schema. Reading goes by key and doesn't depend on
  // it, but a key changed here must change in decodeSaveJson too.
  std::string out = "{";
  appendKey(out, "UL_lootStorage");
  appendLoot(out, d.UL_lootStorage, options);
  appendKey(out, "UL_inventory");
  appendLoot(out, d.UL_inventory, options);
  appendKey(out, "UL_sheriff");
  appendLoot(out, d.UL_sheriff, options);
  appendKey(out, "chapter");
  appendInt(out, d.chapter);
  appendKey(out, "valentino");
  appendBool(out, d.valentino);
  appendKey(out, "outfitsOwned");
  appendStrings(out, d.outfitsOwned, options);
  appendKey(out, "gunsOwned");
  appendStrings(out, d.gunsOwned, options);
  appendKey(out, "HorsesOwned");
  appendStrings(out, d.HorsesOwned, options);
  appendKey(out, "GamePlaytime");
  appendFloat(out, d.GamePlaytime);
  appendKey(out, "GamePlaytimeHours");
  appendFloat(out, d.GamePlaytimeHours);
  appendKey(out, "_loot");
  appendInt(out, d._loot);
  appendKey(out, "notoriety");
  appendInt(out, d.notoriety);
  appendKey(out, "gun_current");
  appendInt(out, d.gun_current);
  appendKey(out, "horse_current");
  appendInt(out, d.horse_current);
  appendKey(out, "cityHealth");
  appendFloats(out, d.cityHealth, options);
  appendKey(out, "_timeStyle");
  appendEnum(out, d._timeStyle);
  appendKey(out, "tutorial");
  appendBool(out, d.tutorial);
  appendKey(out, "tutorial2");
  appendBool(out, d.tutorial2);
  appendKey(out, "tutorial3");
  appendBool(out, d.tutorial3);
  appendKey(out, "tutorial_stealth");
  appendBool(out, d.tutorial_stealth);
  out += '}';
  return out;
}

// The options go unused because the settings hold no list that could be absent.
std::string encodeSettingsJson(const SettingData& data, JsonWriteOptions) {
  const savedSettings& s = data.settings;
  // The text ends in "{", so the first appendKey adds no comma; the "}}" at the end closes both
  // objects.
  std::string out = "{\"settings\":{";
  appendKey(out, "musicVol");
  appendFloat(out, s.musicVol);
  appendKey(out, "voiceVol");
  appendFloat(out, s.voiceVol);
  appendKey(out, "turnSens");
  appendFloat(out, s.turnSens);
  appendKey(out, "joystickMode");
  appendEnum(out, s.joystickMode);
  appendKey(out, "language");
  appendEnum(out, s.language);
  appendKey(out, "_timeStyle");
  appendEnum(out, s._timeStyle);
  appendKey(out, "_res");
  appendEnum(out, s._res);
  appendKey(out, "antialias");
  appendBool(out, s.antialias);
  out += "}}";
  return out;
}

Decoded<AllData> decodeSaveJson(std::string_view text) {
  // Fields are read in this order and the first bad one ends the read, so the message names a
  // single field.
  return decodeObject<AllData>(text, "save", [](const json& o) {
    AllData d;
    d.UL_lootStorage = readLoot(o, "UL_lootStorage");
    d.UL_inventory = readLoot(o, "UL_inventory");
    d.UL_sheriff = readLoot(o, "UL_sheriff");
    d.chapter = readInt(o, "chapter");
    d.valentino = readBool(o, "valentino");
    d.outfitsOwned = readStrings(o, "outfitsOwned");
    d.gunsOwned = readStrings(o, "gunsOwned");
    d.HorsesOwned = readStrings(o, "HorsesOwned");
    d.GamePlaytime = readFloat(o, "GamePlaytime");
    d.GamePlaytimeHours = readFloat(o, "GamePlaytimeHours");
    d._loot = readInt(o, "_loot");
    d.notoriety = readInt(o, "notoriety");
    d.gun_current = readInt(o, "gun_current");
    d.horse_current = readInt(o, "horse_current");
    d.cityHealth = readFloats(o, "cityHealth");
    d._timeStyle = readEnum<TimeStyle>(o, "_timeStyle");
    d.tutorial = readBool(o, "tutorial");
    d.tutorial2 = readBool(o, "tutorial2");
    d.tutorial3 = readBool(o, "tutorial3");
    d.tutorial_stealth = readBool(o, "tutorial_stealth");
    return d;
  });
}

Decoded<SettingData> decodeSettingsJson(std::string_view text) {
  return decodeObject<SettingData>(text, "settings", [](const json& o) {
    SettingData data;
    const json* settings = field(o, "settings");
    if (settings && !settings->is_object()) bad({"settings"}, "an object");
    // A missing or null "settings" is read as an empty object, which gives zeros and false
    // throughout. The conditional yields a temporary, which lives until readSettings has returned;
    // the result holds no pointers into it.
    data.settings = readSettings(settings ? *settings : json::object());
    return data;
  });
}

}  // namespace drovan
