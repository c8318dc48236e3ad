#pragma once
// huntingRegion: the region spawner. When the hunt starts it reads the region from the game
// state, fills the city-impact panel with the towns this region's hunting harms, and creates
// the region's animals by its spawn table, the hunting frequency and the weather. At the end of
// the hunt it marks the sheriff towns whose health has fallen to zero as weakened.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/hRegions.h"
#include "state/skyTypes.h"

namespace drovan {

class GameObject;
class GlobalSave;
class Image;
class Text;
class huntingMaster;

class huntingRegion : public Component {
 public:
  using hRegions = ::drovan::hRegions;
  enum class nimals : int {
    bear = 0,
    bison = 1,
    deer = 2,
    frog = 3,
    lamb = 4,
    moose = 5,
    pigeon = 6,
    quail = 7,
    rabbit = 8,
    turkey = 9,
    wolf = 10,
  };
  static constexpr int kNimalCount = 11;
  enum class SpawnType : int { random = 0, pack = 1, sky = 2 };

  struct citiesToSort {
    std::string cityName;
    /// Percent of the hunt's points this town loses.
    int cityAffected = 0;
    /// Index into GlobalSave::cityHealth.
    int gsHealthID = 0;
  };
  struct cityHealthBars {
    /// Row label; row 0's first child text carries "Most affected City (n%)".
    Ref<Text> cityLabel;
    Ref<Image> cityBar;
    int sharedPercent = 0;
    int healthID = 0;
  };
  /// One line of a region's spawn table.
  struct SpawnLine {
    nimals species;
    /// Chances out of 9.
    int spawnProbability;
    int maxAmount;
    SpawnType spawnProximity;
    bool SpawnInGoodWeather;
  };

  hRegions CurrentRegions = hRegions::plains;
  /// One template name per nimals member, in member order ("" when the scene has none).
  std::array<std::string, kNimalCount> animalTemplates{};
  /// Parent of every spawned animal.
  Ref<GameObject> animalParent;
  Ref<huntingMaster> hm;
  Ref<GlobalSave> gs;
  /// One per town, in owCities order.
  std::array<citiesToSort, 9> theCities{};
  /// The panel's rows, most affected first.
  std::array<cityHealthBars, 9> cityBars{};
  /// Height marker for flying birds (optional).
  Ref<GameObject> skyLevl;

  void awake() override;
  void update() override;

  /// City panel and spawns for the region in the game state; once per hunt.
  void regionID();
  /// Spawns up to frequency × maxAmount animals of `species`, each with its chance in nine.
  void spawnCreature(nimals species, int spawnProbability, int maxAmount, SpawnType spawnProximity,
                     bool SpawnInGoodWeather);
  /// Nine percentages in owCities order; orders the panel rows from the most affected town.
  void sortCityByPercent(int Ines, int Pau, int Ismael, int LosMarti, int LosPuercos, int Peor,
                         int Cazador, int Montero, int Cadena);
  /// Marks sheriff towns at 0 health or below as weakened.
  void checkIfCityWeak();

  /// The nine town percentages of a region, in owCities order.
  static std::array<int, 9> regionShares(hRegions region);
  /// The fixed spawn lines of a region (grasslands: `grasslandsHerd` picks lambs and turkeys
  /// when true, deer when false).
  static std::vector<SpawnLine> regionSpawns(hRegions region, bool grasslandsHerd);
  /// Whether `sky` counts as good weather (clear or snowy day).
  static bool goodWeather(skyTypes sky);
  /// The member name of a species ("bison").
  static const char* nimalName(nimals n);

 private:
  bool spawned_ = false;
};

}  // namespace drovan
