#pragma once
// Keld's outfits as the save names them, by outfit index (0 is the one he starts in). The save
// keeps what the player bought in its `outfitsOwned` list of strings: an outfit by its name
// here, a world offer as "world:" followed by its name, and the outfit worn as "worn:" followed
// by its name. The names are the stored contract: never rename one; add new outfits at the end.

#include <array>
#include <string>
#include <string_view>

namespace drovan {

inline constexpr std::array<std::string_view, 5> kOutfitNames = {"drifter", "duster", "poncho",
                                                                 "waistcoat", "snowcoat"};
inline constexpr int kOutfitCount = static_cast<int>(kOutfitNames.size());
/// Prefixes of the `outfitsOwned` entries that are not outfits.
inline constexpr std::string_view kWornPrefix = "worn:";
inline constexpr std::string_view kWorldPrefix = "world:";

/// The stored name of outfit `index` ("" outside 0..kOutfitCount-1).
constexpr std::string_view outfitName(int index) {
  return index >= 0 && index < kOutfitCount ? kOutfitNames[static_cast<std::size_t>(index)]
                                            : std::string_view{};
}
/// The index of the outfit stored as `name`, or -1.
constexpr int outfitIndex(std::string_view name) {
  for (int i = 0; i < kOutfitCount; ++i)
    if (kOutfitNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}
/// The `outfitsOwned` entry of a world offer named `worldName`.
inline std::string worldEntry(std::string_view worldName) {
  return std::string(kWorldPrefix) + std::string(worldName);
}

}  // namespace drovan
