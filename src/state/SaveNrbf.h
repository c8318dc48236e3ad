#pragma once
// The desktop encoding of the records: the .NET binary formatter stream (MS-NRBF), written
// byte for byte as the runtime's formatter writes these classes, so the runtime reads our files
// and we read its files.
//
// Layout: a header, one library record naming nrbf::kLibraryName, the root class record
// ("GlobalSave+AllData" or "GlobalSave+SettingData") with its members in field order, then the
// objects the root refers to by id: lootStorage[] as class-typed array records of references,
// float[] as primitive arrays, List<string> as the runtime's list class (_items, _size, _version)
// with a string array; enumerations inline as class records holding one int32 "value__".
//
// The reader is bound to exactly these classes. It never loads a type by name, bounds nesting,
// array lengths and the total it materialises, checks every length against the bytes left
// before using it, resolves references by id (each object id once, no cycles), and refuses
// everything else with a one-line reason. It never throws.

#include <cstdint>
#include <span>
#include <vector>

#include "state/Decoded.h"
#include "state/SaveRecords.h"

namespace drovan {

// The save record as the contents of "/save/drovan.qsv".
std::vector<std::uint8_t> encodeSaveNrbf(const AllData& data);

// The settings record as the contents of "/save/drovanSettin.qsv".
std::vector<std::uint8_t> encodeSettingsNrbf(const SettingData& data);

// Reads a save file. A null list or array reads as absent, a null array entry as an absent
// entry, a null string (a counter's name or a list entry) as "". A stored enumeration may hold
// any int32. Trailing bytes after the end-of-message record are ignored, as the runtime does.
Decoded<AllData> decodeSaveNrbf(std::span<const std::uint8_t> bytes);

// Reads a settings file by the same rules; a null `settings` object reads as all zero.
Decoded<SettingData> decodeSettingsNrbf(std::span<const std::uint8_t> bytes);

}  // namespace drovan
