// Phone save and settings JSON: the reader must refuse anything malformed with one line and
// never crash, and whatever it accepts must survive writing and reading again unchanged.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/SaveFileKind.h"
#include "state/SaveJson.h"

namespace {

bool oneLine(const std::string& error) {
  return !error.empty() && error.find('\n') == std::string::npos;
}

template <class Decode, class Encode>
void check(std::string_view text, Decode decode, Encode encode) {
  const auto first = decode(text);
  if (!first) {
    if (!oneLine(first.error)) std::abort();
    return;
  }
  for (const bool nulls : {false, true}) {
    const std::string written = encode(*first.value, drovan::JsonWriteOptions{nulls});
    const auto second = decode(written);
    if (!second || encode(*second.value, drovan::JsonWriteOptions{nulls}) != written) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(text, drovan::decodeSaveJson, drovan::encodeSaveJson);
  check(text, drovan::decodeSettingsJson, drovan::encodeSettingsJson);
  const auto file = drovan::readSaveFile(drovan::asBytes(text));
  if (!file && !oneLine(file.error)) std::abort();
  return 0;
}
