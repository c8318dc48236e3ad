// Input scripts come from files a player or developer passes with --replay: parsing any bytes
// must fail cleanly or give a script whose text parses back to the same events.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = drovan::InputScript::parse(text, error);
  if (!script) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::string again = script->toText();
  auto reparsed = drovan::InputScript::parse(again, error);
  if (!reparsed || reparsed->toText() != again) std::abort();
  return 0;
}
