#pragma once
// getRegionInterests: the region's points of interest, collected once when the hunt starts from
// the objects tagged "interest": where animals find safety, meat, plants and water, and where
// they are spawned.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

class getRegionInterests : public Component {
 public:
  struct interestFinders {
    std::string interestName;
    Color matchingMeshColor;
    std::vector<Vector3> interestLocations;
  };
  /// Slots of interestsOnMap.
  static constexpr int kSafety = 0, kMeat = 1, kPlant = 2, kWater = 3, kSpawn = 4;

  /// By slot: "interest_safety", "interest_meat", "interest_plant", "interest_water",
  /// "interest_spawn".
  std::array<interestFinders, 5> interestsOnMap{{{"interest_safety", {}, {}},
                                                 {"interest_meat", {}, {}},
                                                 {"interest_plant", {}, {}},
                                                 {"interest_water", {}, {}},
                                                 {"interest_spawn", {}, {}}}};

  /// Appends the position of every object tagged "interest" to the list its name picks (the
  /// lists are not cleared first; other names are ignored).
  void GETALLINTERESTS();
};

}  // namespace drovan
