// huntingMaster: the calls into the animals: the pack and flock registries, the scare and the
// damage of a shot.
//
// The animals themselves are still to come; until they land these calls find no animal.

#include "hunting/huntingMaster.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace drovan {

void huntingMaster::SortPacks() {
  AnimalFamilies.clear();
  AssignPackAlpha();
}

void huntingMaster::AssignPackAlpha() {}

GameObject* huntingMaster::GetPackAlpha(std::string_view) {
  return nullptr;
}

void huntingMaster::scanAllBirds() {
  bs.birds.clear();
  bs.birdLeader = nullptr;
}

void huntingMaster::sendScare(Vector3, float, GameObject*) {}

bool huntingMaster::animalAliveAt(const GameObject&) const {
  return false;
}

GameObject* huntingMaster::damageAnimal(GameObject&, float, bool, bool) {
  return nullptr;
}

}  // namespace drovan
