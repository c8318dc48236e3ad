/*
 * Turns towns and regions into scene names through two fixed tables, and lists the game's scenes.
 * Towns are found by exact name but regions by enum position, so kRegions must keep the order of
 * hRegions. A failed lookup gives a default, or an empty string for stealth.
 */
#include "flow/SceneMap.h"

#include <array>
#include <utility>

namespace drovan {

namespace {

// Towns in owCities order with their chase and stealth scenes.
struct TownScenes {
  std::string_view town;
  std::string_view chase;
  std::string_view stealth;
};
constexpr std::array<TownScenes, 9> kTowns = {{
    {"Ines", "chase_ines", ""},
    {"Pau", "chase_pau", ""},
    {"Ismael", "chase_ismael", ""},
    {"LosMarti", "chase_losmarti", ""},
    {"LosPuercos", "chase_lospuercos", "law_stealth2"},
    {"Peor", "chase_peor", "law_stealth1"},
    {"Cazador", "chase_cazador", "law_stealth3"},
    {"Montero", "chase_montero", "law_stealth4"},
    {"Cadena", "chase_cadena", "law_stealth5"},
}};

// Regions in hRegions order with their hunting scenes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kRegions = {{
    {"plains", "hunt_plains"},
    {"desert", "hunt_desert"},
    {"grasslands", "hunt_grasslands"},
    {"forest", "hunt_forest"},
    {"swampforest", "hunt_swamp"},
    {"coastal", "hunt_coastal"},
    {"river", "hunt_river"},
    {"mountain", "hunt_mountain"},
    {"snowcap", "hunt_snowcap"},
    {"snowpeak", "hunt_snowpeak"},
    {"caves", "hunt_cave"},
}};

}  // namespace

const std::vector<std::string>& sceneNames() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {std::string(scenes::Splash), std::string(scenes::TitleScreen),
                                  std::string(scenes::LoadingScreen)};
    for (int i = 1; i <= 5; ++i)
      n.push_back("cut_cutscene" + std::to_string(i));
    n.push_back(std::string(scenes::Overworld));
    n.push_back(std::string(scenes::OverworldLOAD));
    // Reordering kTowns also reorders this part of the list.
    for (const TownScenes& t : kTowns)
      n.push_back(std::string(t.chase));
    // Hunting scenes in the order the scene list names them.
    for (std::string_view h : {"hunt_plains", "hunt_desert", "hunt_grasslands", "hunt_forest",
                               "hunt_swamp", "hunt_coastal", "hunt_river", "hunt_mountain",
                               "hunt_snowcap", "hunt_snowpeak", "hunt_cave"})
      n.push_back(std::string(h));
    // Listed by number, whereas kTowns reaches law_stealth2 before law_stealth1.
    for (int i = 1; i <= 5; ++i)
      n.push_back("law_stealth" + std::to_string(i));
    n.push_back(std::string(scenes::Gameover));
    return n;
  }();
  return names;
}

std::string chaseSceneFor(std::string_view loc) {
  constexpr std::string_view kOutskirts = "Outskirts";
  std::string_view town = loc;
  // "CadenaOutskirts" loses nine letters and leaves "Cadena". The strict comparison keeps a bare
  // "Outskirts" whole; it matches no town and gives chase_ines.
  if (town.size() > kOutskirts.size() && town.ends_with(kOutskirts))
    town.remove_suffix(kOutskirts.size());
  for (const TownScenes& t : kTowns)
    if (t.town == town) return std::string(t.chase);
  return "chase_ines";
}

std::string stealthSceneFor(std::string_view town) {
  for (const TownScenes& t : kTowns)
    if (t.town == town) return std::string(t.stealth);
  // An unknown town looks the same to the caller as one without a stealth mission.
  return "";
}

std::string huntSceneFor(hRegions region) {
  // A negative value would become a huge index here, so the one bound check catches it too.
  auto i = static_cast<size_t>(region);
  return i < kRegions.size() ? std::string(kRegions[i].second) : "hunt_plains";
}

std::string_view regionName(hRegions region) {
  auto i = static_cast<size_t>(region);
  return i < kRegions.size() ? kRegions[i].first : "plains";
}

}  // namespace drovan
