/*
 * Tells a stored file's encoding and record from its bytes, sends it to the decoder that fits, and
 * picks the encoder on the way back. A first byte of 0 leads to the binary path, where a cursor
 * walks to the root class name; other input must open a JSON object, which is parsed. readSaveFile
 * takes both choices from detectSaveFile, so a JSON file is parsed twice: once to look for a key
 * and once to decode.
 */
#include "state/SaveFileKind.h"

#include <string>
#include <type_traits>

#include "state/JsonText.h"
#include "state/NrbfFormat.h"
#include "state/SaveJson.h"
#include "state/SaveNrbf.h"
#include "state/Utf8.h"

namespace drovan {

namespace {

// Reads just far enough into an MS-NRBF stream to find the name of its first class record,
// which is the root in every file the formatter writes.
Decoded<SaveFileKind> detectNrbf(std::span<const std::uint8_t> bytes) {
  using Result = Decoded<SaveFileKind>;
  // One type byte and four 32-bit integers make 17. The integers are skipped unread;
  // detectSaveFile has checked that they are present.
  std::size_t pos = 17;  // the stream header
  // Reads a length of at most five bytes, seven bits in each, then steps over the text. AC 02
  // gives 44 + (2 << 7) = 300. The view handed back points into `bytes`, so nothing is copied.
  const auto skipString = [&](std::string_view* text) {
    std::uint32_t length = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      if (pos >= bytes.size()) return false;
      const std::uint8_t b = bytes[pos++];
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) {
        // pos is at most the size here, so the subtraction can't wrap.
        if (bytes.size() - pos < length) return false;
        if (text) *text = {reinterpret_cast<const char*>(bytes.data() + pos), length};
        pos += length;
        return true;
      }
    }
    return false;
  };
  const auto record = static_cast<std::uint8_t>(nrbf::Record::ClassWithMembersAndTypes);
  const auto library = static_cast<std::uint8_t>(nrbf::Record::BinaryLibrary);
  while (pos < bytes.size() && bytes[pos] == library) {
    // Skips the type byte and the four-byte library id. The jump may pass the end, so pos is
    // checked before it is used again.
    pos += 5;
    if (pos > bytes.size() || !skipString(nullptr)) break;
  }
  std::string_view name;
  if (pos < bytes.size() && bytes[pos] == record) {
    pos += 5;
    if (pos <= bytes.size() && skipString(&name)) {
      if (name == nrbf::kAllDataClass) {
        return Result::success({SaveEncoding::nrbf, SaveRecordKind::save});
      }
      if (name == nrbf::kSettingDataClass) {
        return Result::success({SaveEncoding::nrbf, SaveRecordKind::settings});
      }
      return Result::failure("a .NET binary stream whose root is " + quoteForMessage(name) +
                             ", not a save or settings record");
    }
  }
  return Result::failure("a .NET binary stream without a save or settings record at its start");
}

}  // namespace

std::string_view describe(SaveEncoding encoding) {
  return encoding == SaveEncoding::json ? "phone JSON" : "desktop binary (MS-NRBF)";
}

std::string_view describe(SaveRecordKind record) {
  return record == SaveRecordKind::save ? "save" : "settings";
}

Decoded<SaveFileKind> detectSaveFile(std::span<const std::uint8_t> bytes) {
  using Result = Decoded<SaveFileKind>;
  if (bytes.empty()) return Result::failure("the file is empty");
  if (bytes[0] == 0) {  // the stream header's record type; JSON text never starts with it
    if (bytes.size() < 17) return Result::failure("the data ends inside the .NET stream header");
    return detectNrbf(bytes);
  }
  std::size_t pos = 0;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) pos = 3;
  while (pos < bytes.size() &&
         (bytes[pos] == ' ' || bytes[pos] == '\t' || bytes[pos] == '\n' || bytes[pos] == '\r')) {
    ++pos;
  }
  // Turns away arrays and other text before the cost of a parse. The scan moves just pos: the
  // parser still gets the whole input, mark and blanks included.
  if (pos == bytes.size() || bytes[pos] != '{') {
    return Result::failure("neither a .NET binary stream nor a JSON object");
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const auto parsed = parseJsonText(text);
  if (!parsed) return Result::failure(parsed.error);
  if (!parsed.value->is_object()) return Result::failure("the JSON text is not an object");
  // The key's presence decides, whatever its value: {"settings":null} counts as settings.
  return Result::success({SaveEncoding::json, parsed.value->contains("settings")
                                                  ? SaveRecordKind::settings
                                                  : SaveRecordKind::save});
}

Decoded<SaveFile> readSaveFile(std::span<const std::uint8_t> bytes) {
  using Result = Decoded<SaveFile>;
  const auto kind = detectSaveFile(bytes);
  if (!kind) return Result::failure(kind.error);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The decoders return Decoded values of different record types; this generic lambda folds either
  // into a SaveFile or passes its error on.
  const auto finish = [&](auto decoded) {
    if (!decoded) return Result::failure(std::move(decoded.error));
    return Result::success(SaveFile{*kind.value, SaveRecord(std::move(*decoded.value))});
  };
  switch (kind.value->record) {
    case SaveRecordKind::save:
      return kind.value->encoding == SaveEncoding::json ? finish(decodeSaveJson(text))
                                                        : finish(decodeSaveNrbf(bytes));
    case SaveRecordKind::settings:
      return kind.value->encoding == SaveEncoding::json ? finish(decodeSettingsJson(text))
                                                        : finish(decodeSettingsNrbf(bytes));
  }
  return Result::failure("unknown record kind");
}

std::vector<std::uint8_t> writeSaveFile(const SaveRecord& record, SaveEncoding encoding) {
  if (encoding == SaveEncoding::nrbf) {
    // The variant has two alternatives, so the else branch means SettingData. A third would need
    // its own branch here and in the JSON visit below.
    return std::visit(
        [](const auto& r) {
          if constexpr (std::is_same_v<std::decay_t<decltype(r)>, AllData>) {
            return encodeSaveNrbf(r);
          } else {
            return encodeSettingsNrbf(r);
          }
        },
        record);
  }
  const std::string text = std::visit(
      [](const auto& r) {
        if constexpr (std::is_same_v<std::decay_t<decltype(r)>, AllData>) {
          return encodeSaveJson(r);
        } else {
          return encodeSettingsJson(r);
        }
      },
      record);
  return {text.begin(), text.end()};
}

}  // namespace drovan
