#pragma once
// The nine towns. A member's name is the town's key in `loc`, in the banks and in scene names;
// its value indexes the game state's cityHealth and the overworld's CityWP.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace drovan {

enum class owCities : std::int32_t {
  Ines = 0,
  Pau = 1,
  Ismael = 2,
  LosMarti = 3,
  LosPuercos = 4,
  Peor = 5,
  Cazador = 6,
  Montero = 7,
  Cadena = 8,
};

inline constexpr int kOwCityCount = 9;

/// Member names by value ("Ines", ..., "Cadena").
inline constexpr std::array<std::string_view, kOwCityCount> kOwCityNames{
    "Ines", "Pau", "Ismael", "LosMarti", "LosPuercos", "Peor", "Cazador", "Montero", "Cadena"};

/// The member name of a town; "" for a value outside the nine.
constexpr std::string_view cityName(owCities c) {
  const auto i = static_cast<std::int32_t>(c);
  return i >= 0 && i < kOwCityCount ? kOwCityNames[static_cast<std::size_t>(i)] : "";
}

/// The town of a member name, or nothing.
constexpr std::optional<owCities> cityFromName(std::string_view name) {
  for (int i = 0; i < kOwCityCount; ++i)
    if (kOwCityNames[static_cast<std::size_t>(i)] == name) return static_cast<owCities>(i);
  return std::nullopt;
}

/// Towns 4..8 have a sheriff, a stealth mission and a UL_sheriff entry (town - 4).
constexpr bool hasSheriff(owCities c) {
  return static_cast<std::int32_t>(c) >= 4 && static_cast<std::int32_t>(c) <= 8;
}

}  // namespace drovan
