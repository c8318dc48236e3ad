// Dialogue scripts are shipped text files a player can edit: cutting any bytes into lines must
// keep every byte that is not a star or a layout line break, and never read past the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frontend/DialogueScript.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  drovan::DialogueScript script("fuzz", text);
  drovan::Log log;
  size_t kept = 0;
  for (int i = 0; i < script.size(); ++i)
    kept += script.line(i, log).size();
  if (kept > size || !log.lines().empty()) std::abort();
  if (!script.line(script.size(), log).empty() || log.lines().size() != 1) std::abort();
  return 0;
}
