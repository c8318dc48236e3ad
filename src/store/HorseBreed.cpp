/*
 * Applies the breed chosen by horseID to the model and to the riders above it. update calls dress
 * each frame unless standalone is set, and dress works only when horseID differs from lastHorse.
 * Selecting a breed therefore just changes the index, and the look follows at the next dress.
 */
#include "store/HorseBreed.h"

#include "platform/core/Engine.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "store/HorseSpeedTaker.h"

namespace drovan {

void HorseBreed::awake() {
  if (!body) body = gameObject().getComponentInChildren<MeshRenderer>(true);
}

void HorseBreed::update() {
  if (!standalone) dress();
}

int HorseBreed::indexOf(std::string_view name) const {
  for (size_t i = 0; i < HorseBreeds.size(); ++i)
    if (HorseBreeds[i]._Name == name) return static_cast<int>(i);
  return -1;
}

bool HorseBreed::selectByName(std::string_view name) {
  const int i = indexOf(name);
  if (i < 0) {
    log().warning("HorseBreed: no breed named \"" + std::string(name) + "\", keeping " +
                  std::to_string(horseID));
    return false;
  }
  horseID = i;
  return true;
}

const HorseBreed::horseStats* HorseBreed::current() const {
  if (HorseBreeds.empty()) return nullptr;
  if (horseID < 0 || horseID >= static_cast<int>(HorseBreeds.size())) return &HorseBreeds[0];
  return &HorseBreeds[static_cast<size_t>(horseID)];
}

void HorseBreed::dress() {
  if (horseID == lastHorse) return;
  const horseStats* breed = current();
  // With an empty catalogue lastHorse stays unchanged, so a later call tries again.
  if (!breed) return;
  if (horseID < 0 || horseID >= static_cast<int>(HorseBreeds.size()))
    log().warning("HorseBreed: breed " + std::to_string(horseID) + " out of range, using 0");
  if (MeshRenderer* r = body.get()) {
    if (!breed->newHorseMesh.empty() && !KEEPMESH) r->mesh = breed->newHorseMesh;
    MaterialPtr m = r->material();
    if (m) {
      if (!breed->newHorseTex.empty()) m->setTexture("_Main", breed->newHorseTex);
      m->setColor(breed->coat);
    }
  }
  // Starts at this object and climbs to the root, so a HorseSpeedTaker on the horse itself also
  // gets the speed.
  for (Transform* t = &transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* taker = dynamic_cast<HorseSpeedTaker*>(c.get()); taker && !c->destroyed())
        taker->takeBreedSpeed(breed->_generalSpeed);
  // Stores the index even when it is out of range, so the warning appears once per change and not
  // every frame.
  lastHorse = horseID;
}

}  // namespace drovan
