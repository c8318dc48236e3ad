/*
 * Fixed tables that describe the stored classes, with lookups by ClassKind and by name. The writer
 * copies names, type codes and type details from a row into the stream but writes the values in
 * its own code, so the order of members here must match the order of those writes. The enum
 * classes share one table because they have the same layout. The tables are constexpr, so no
 * set-up call is needed.
 */
#include "state/NrbfSchema.h"

#include <array>

namespace drovan::nrbf {

namespace {

constexpr MemberSchema primitive(std::string_view name, Primitive p) {
  return {name, BinaryType::Primitive, p, {}};
}
// Primitive::Null is a filler here: the writer reads that field for Primitive and PrimitiveArray
// members and skips it for classes.
constexpr MemberSchema userClass(std::string_view name, std::string_view className) {
  return {name, BinaryType::Class, Primitive::Null, className};
}
constexpr MemberSchema stringList(std::string_view name) {
  return {name, BinaryType::SystemClass, Primitive::Null, kStringListClass};
}

// Values carry no names in the stream. Swapping the rows of `chapter` and `valentino` without
// swapping their writes in encodeSaveNrbf would describe a four-byte value as a one-byte one.
constexpr std::array kAllData = {
    userClass("UL_lootStorage", kLootStorageArrayClass),
    userClass("UL_inventory", kLootStorageArrayClass),
    userClass("UL_sheriff", kLootStorageArrayClass),
    primitive("chapter", Primitive::Int32),
    primitive("valentino", Primitive::Boolean),
    stringList("outfitsOwned"),
    stringList("gunsOwned"),
    stringList("HorsesOwned"),
    primitive("GamePlaytime", Primitive::Single),
    primitive("GamePlaytimeHours", Primitive::Single),
    primitive("_loot", Primitive::Int32),
    primitive("notoriety", Primitive::Int32),
    primitive("gun_current", Primitive::Int32),
    primitive("horse_current", Primitive::Int32),
    MemberSchema{"cityHealth", BinaryType::PrimitiveArray, Primitive::Single, {}},
    userClass("_timeStyle", kTimeStyleClass),
    primitive("tutorial", Primitive::Boolean),
    primitive("tutorial2", Primitive::Boolean),
    primitive("tutorial3", Primitive::Boolean),
    primitive("tutorial_stealth", Primitive::Boolean),
};

constexpr std::array kSettingData = {userClass("settings", kSavedSettingsClass)};

constexpr std::array kSavedSettings = {
    primitive("musicVol", Primitive::Single), primitive("voiceVol", Primitive::Single),
    primitive("turnSens", Primitive::Single), userClass("joystickMode", kJoystickStyleClass),
    userClass("language", kLangClass),        userClass("_timeStyle", kTimeStyleClass),
    userClass("_res", kResOpsClass),          primitive("antialias", Primitive::Boolean),
};

constexpr std::array kLootStorage = {
    MemberSchema{"name", BinaryType::String, Primitive::Null, {}},
    primitive("amountStored", Primitive::Int32),
};

constexpr std::array kEnum = {primitive(kEnumValueMember, Primitive::Int32)};

constexpr std::array kStringList = {
    MemberSchema{"_items", BinaryType::StringArray, Primitive::Null, {}},
    primitive("_size", Primitive::Int32),
    primitive("_version", Primitive::Int32),
};

// Indexed by ClassKind.
constexpr std::array<ClassSchema, 9> kClasses = {{
    {ClassKind::AllData, kAllDataClass, false, kAllData},
    {ClassKind::SettingData, kSettingDataClass, false, kSettingData},
    {ClassKind::savedSettings, kSavedSettingsClass, false, kSavedSettings},
    {ClassKind::lootStorage, kLootStorageClass, false, kLootStorage},
    {ClassKind::TimeStyle, kTimeStyleClass, false, kEnum},
    {ClassKind::joystickStyle, kJoystickStyleClass, false, kEnum},
    {ClassKind::Lang, kLangClass, false, kEnum},
    {ClassKind::ResOps, kResOpsClass, false, kEnum},
    {ClassKind::StringList, kStringListClass, true, kStringList},
}};

}  // namespace

// Indexes without a bounds check, so row n must hold the kind whose value is n: savedSettings,
// value 2, is the third row.
const ClassSchema& classSchema(ClassKind kind) {
  return kClasses[static_cast<std::size_t>(kind)];
}

// Compares names exactly, case included. The pointer leads into static storage, so it stays valid
// and the caller must not free it.
const ClassSchema* findClassSchema(std::string_view name) {
  for (const ClassSchema& schema : kClasses) {
    if (schema.name == name) return &schema;
  }
  return nullptr;
}

}  // namespace drovan::nrbf
