#pragma once
// Telling stored files apart by their content, and reading or writing either record in either
// encoding through one call.

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "state/Decoded.h"
#include "state/SaveRecords.h"

namespace drovan {

enum class SaveEncoding : std::uint8_t { json, nrbf };
enum class SaveRecordKind : std::uint8_t { save, settings };

struct SaveFileKind {
  SaveEncoding encoding;
  SaveRecordKind record;

  bool operator==(const SaveFileKind&) const = default;
};

// "phone JSON" / "desktop binary (MS-NRBF)"; "save" / "settings".
std::string_view describe(SaveEncoding encoding);
std::string_view describe(SaveRecordKind record);

// What `bytes` hold, judged from the content alone. MS-NRBF when they start with the stream
// header, then save or settings by the root class record that follows it; JSON when the first
// character after an optional byte-order mark and blanks is "{", then settings when the
// top-level object has the key "settings" and save otherwise (so "{}" is an empty save).
// Fails with a one-line reason when the content is neither, or is JSON that does not parse.
Decoded<SaveFileKind> detectSaveFile(std::span<const std::uint8_t> bytes);

using SaveRecord = std::variant<AllData, SettingData>;

struct SaveFile {
  SaveFileKind kind;
  SaveRecord record;
};

// Detects and decodes `bytes`. Never throws.
Decoded<SaveFile> readSaveFile(std::span<const std::uint8_t> bytes);

// `record` in `encoding`: JSON text as UTF-8 bytes, or the MS-NRBF stream.
std::vector<std::uint8_t> writeSaveFile(const SaveRecord& record, SaveEncoding encoding);

// The bytes of `text`, for passing JSON strings to the byte-oriented calls.
inline std::span<const std::uint8_t> asBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace drovan
