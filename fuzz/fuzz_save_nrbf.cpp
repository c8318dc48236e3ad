// Desktop save and settings files: the reader must refuse anything malformed with one line and
// never crash, and whatever it accepts must survive writing and reading again unchanged.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "state/SaveFileKind.h"
#include "state/SaveNrbf.h"

namespace {

bool oneLine(const std::string& error) {
  return !error.empty() && error.find('\n') == std::string::npos;
}

template <class Decode, class Encode>
void check(std::span<const std::uint8_t> bytes, Decode decode, Encode encode) {
  const auto first = decode(bytes);
  if (!first) {
    if (!oneLine(first.error)) std::abort();
    return;
  }
  const auto written = encode(*first.value);
  const auto second = decode(written);
  if (!second || encode(*second.value) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  check(bytes, drovan::decodeSaveNrbf, drovan::encodeSaveNrbf);
  check(bytes, drovan::decodeSettingsNrbf, drovan::encodeSettingsNrbf);
  const auto file = drovan::readSaveFile(bytes);
  if (!file && !oneLine(file.error)) std::abort();
  return 0;
}
