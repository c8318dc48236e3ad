#pragma once
// The game's scenes by name, in build-list order, and the tables that pick a mission scene from
// the hand-over fields (the chase of a town, a town's stealth mission, a region's hunt).

#include <string>
#include <string_view>
#include <vector>

#include "state/hRegions.h"

namespace drovan {

namespace scenes {
inline constexpr std::string_view Splash = "Splash";
inline constexpr std::string_view TitleScreen = "TitleScreen";
inline constexpr std::string_view LoadingScreen = "LoadingScreen";
inline constexpr std::string_view Overworld = "Overworld";
inline constexpr std::string_view OverworldLOAD = "OverworldLOAD";
inline constexpr std::string_view Gameover = "Gameover";
/// The outfit screen, reached from the title's main menu (in the build list, not the map).
inline constexpr std::string_view Outfits = "Outfits";
}  // namespace scenes

/// Every scene name of the game in build-list order, the splash first.
const std::vector<std::string>& sceneNames();

/// The chase level for `loc`: a town name or a town's outskirts gives that town's chase
/// ("CadenaOutskirts" and "Cadena" give "chase_cadena"); anything else gives "chase_ines".
std::string chaseSceneFor(std::string_view loc);
/// The stealth mission of a sheriff's town ("Peor" gives "law_stealth1"); "" for the others.
std::string stealthSceneFor(std::string_view town);
/// The hunting scene of a region ("swampforest" gives "hunt_swamp").
std::string huntSceneFor(hRegions region);
/// The member name of a region ("plains", ..., "caves").
std::string_view regionName(hRegions region);

}  // namespace drovan
