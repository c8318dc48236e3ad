#pragma once
// The classes the desktop save files may hold, member by member, exactly as the .NET binary
// formatter describes them. The writer emits these descriptions and the reader accepts nothing
// else: it never looks a type up by the name a file gives.

#include <cstdint>
#include <span>
#include <string_view>

#include "state/NrbfFormat.h"

namespace drovan::nrbf {

enum class ClassKind : std::uint8_t {
  AllData,
  SettingData,
  savedSettings,
  lootStorage,
  TimeStyle,
  joystickStyle,
  Lang,
  ResOps,
  StringList,
};

struct MemberSchema {
  std::string_view name;
  BinaryType type;
  Primitive primitive = Primitive::Null;  // for Primitive and PrimitiveArray members
  std::string_view className;             // for Class and SystemClass members
};

struct ClassSchema {
  ClassKind kind;
  std::string_view name;
  bool system;  // a core-library class: no library record
  std::span<const MemberSchema> members;
};

// The schema of `kind`.
const ClassSchema& classSchema(ClassKind kind);

// The schema named `name`, or null when the name is not one of the stored classes.
const ClassSchema* findClassSchema(std::string_view name);

}  // namespace drovan::nrbf
