// getRegionInterests: collecting the points of interest.

#include "hunting/getRegionInterests.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace drovan {

// Names must match whole: "interest_meat" fills slot 1, "interest_meat2" none. Positions are those
// at the call; later movement is not followed.
void getRegionInterests::GETALLINTERESTS() {
  for (GameObject* o : engine().findGameObjectsWithTag("interest"))
    for (interestFinders& f : interestsOnMap)
      if (o->name == f.interestName) f.interestLocations.push_back(o->transform().position());
}

}  // namespace drovan
