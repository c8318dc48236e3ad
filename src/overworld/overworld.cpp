#include "overworld/overworld.h"

#include "platform/core/Engine.h"
#include "state/GlobalSave.h"

namespace drovan {

void overworld::awake() {}
void overworld::start() {}
void overworld::update() {}
bool overworld::TimesToPause() {
  return false;
}
void overworld::DPNDT(float, float) {}
void overworld::clickedNPC(overworldNPC&) {}
void overworld::ActionReady(const std::string&, const std::string&, actions, actions, actions) {}
void overworld::dialogueSet(const std::string&, const std::string&) {}
void overworld::dialogueSet(const std::string&, const std::string&, bool) {}
void overworld::showCity(const std::string&, const std::string&) {}
void overworld::SoundFromSM(int) {}
void overworld::SoundFromVocal(int) {}
void overworld::SoundFromVocal(int, int) {}
void overworld::playParticles(Vector3, int) {}
void overworld::universalRobbingProperties(overworldNPC&, int) {}
void overworld::GoToStealth(owCities) {}
void overworld::gainNotoriety(int) {}
void overworld::loseNotoriety(int) {}
void overworld::createdWantedSignRandom(int, bool) {}
void overworld::setProperHorse() {}
void overworld::startingSpawn() {}
bool overworld::actionMenuShown() const {
  return false;
}
bool overworld::dialogueShown() const {
  return false;
}
bool overworld::pauseShown() const {
  return false;
}
CityWaypoints* overworld::city(int) {
  return nullptr;
}
int overworld::dialogueLineForVocal(int) {
  return -1;
}
GlobalSave* overworld::gs() const {
  return GlobalSave::GSinstance(engine());
}

}  // namespace drovan
