#pragma once
// The sky presets a mission scene can be lit with. The overworld writes the current one into
// the game state every frame so the next mission scene matches it; the sky dome component takes
// it in as its own `skyTypes`. Stored as 32-bit integers.

#include <cstdint>

namespace drovan {

enum class skyTypes : std::int32_t {
  GeneralDay = 0,
  GeneralNight = 1,
  StormDay = 2,
  StormNight = 3,
  SnowDay = 4,
  SnowNight = 5,
};

}  // namespace drovan
