#pragma once
// The wilderness regions a hunt takes place in. The member names are the region keys used in
// `loc` ("HUNT_" + name) and in the hunting scenes; the values are stored as 32-bit integers.
// Lives beside the game state because the state carries it from the overworld to the hunt; the
// hunting regions component takes it in as its own `hRegions`.

#include <cstdint>

namespace drovan {

enum class hRegions : std::int32_t {
  plains = 0,
  desert = 1,
  grasslands = 2,
  forest = 3,
  swampforest = 4,
  coastal = 5,
  river = 6,
  mountain = 7,
  snowcap = 8,
  snowpeak = 9,
  caves = 10,
};

}  // namespace drovan
