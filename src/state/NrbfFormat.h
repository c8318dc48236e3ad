#pragma once
// Constants of the .NET binary formatter stream (MS-NRBF) as the desktop save files use it.

#include <cstdint>
#include <string_view>

namespace drovan::nrbf {

// The library (assembly) named in the class records: the game's script assembly. The .NET
// runtime looks the classes up in the assembly of this name when it reads the file.
inline constexpr std::string_view kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The runtime's own list of strings; it lives in the core library, so it has no library record.
inline constexpr std::string_view kStringListClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

inline constexpr std::string_view kAllDataClass = "GlobalSave+AllData";
inline constexpr std::string_view kSettingDataClass = "GlobalSave+SettingData";
inline constexpr std::string_view kSavedSettingsClass = "GlobalSave+savedSettings";
inline constexpr std::string_view kLootStorageClass = "GlobalSave+lootStorage";
inline constexpr std::string_view kLootStorageArrayClass = "GlobalSave+lootStorage[]";
inline constexpr std::string_view kTimeStyleClass = "GlobalSave+TimeStyle";
inline constexpr std::string_view kJoystickStyleClass = "GlobalSave+joystickStyle";
inline constexpr std::string_view kLangClass = "GlobalSave+Lang";
inline constexpr std::string_view kResOpsClass = "GlobalSave+ResOps";

// The one member of a stored enumeration.
inline constexpr std::string_view kEnumValueMember = "value__";

enum class Record : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class Primitive : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class ArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

}  // namespace drovan::nrbf
