// huntingMaster: the calls into the animals: the pack and flock registries, the scare and the
// damage of a shot.

#include <algorithm>

#include "hunting/AnimalStats.h"
#include "hunting/animalAI.h"
#include "hunting/birdAI.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace drovan {

// Emptying the registry first keeps entries of an earlier call from lingering. The alphas are
// drawn last because the draw needs the member lists that the `AddToPack` calls are there to fill.
void huntingMaster::SortPacks() {
  AnimalFamilies.clear();
  for (GameObject* o : engine().findGameObjectsWithTag("huntable"))
    if (AnimalStats* s = o->getComponent<AnimalStats>(); s && s->Family.moveInPack) s->AddToPack();
  AssignPackAlpha();
}

void huntingMaster::AssignPackAlpha() {
  for (familyPackSystem& f : AnimalFamilies) {
    if (f.Alpha || f.allMembers.empty()) continue;
    const int i = random().range(0, static_cast<int>(f.allMembers.size()) - 1);
    animalAI* a = f.allMembers[static_cast<size_t>(i)].get();
    // Drawing an empty reference leaves the family without an alpha for now; GetPackAlpha can
    // still elect one when it is asked for this pack.
    if (!a) continue;
    f.Alpha = a;
    a->ImTheAlpha = true;
    log().info("alpha for pack " + f.packName + " is gonna be " + a->gameObject().name);
  }
}

GameObject* huntingMaster::GetPackAlpha(std::string_view packName) {
  if (AnimalFamilies.empty()) return nullptr;
  // The first family stands in when no name matches, so the result is not null merely because the
  // name is unknown.
  familyPackSystem* family = &AnimalFamilies.front();
  for (familyPackSystem& f : AnimalFamilies)
    if (f.packName == packName) family = &f;
  auto& members = family->allMembers;
  // Pruning has to come before the election, since the drawn member is dereferenced below without
  // a null check.
  members.erase(
      std::remove_if(members.begin(), members.end(), [](const Ref<animalAI>& m) { return !m; }),
      members.end());
  // An alpha just shot counts as dead before its death state shows.
  if (animalAI* alpha = family->Alpha.get(); alpha && !alpha->animTag("dead") && !alpha->dying())
    return &alpha->gameObject();
  // The alpha died or is gone: a remaining member leads; with none left there is no pack.
  if (members.empty()) {
    family->Alpha = nullptr;
    return nullptr;
  }
  const int i = random().range(0, static_cast<int>(members.size()) - 1);
  animalAI* next = members[static_cast<size_t>(i)].get();
  family->Alpha = next;
  next->ImTheAlpha = true;
  return &next->gameObject();
}

void huntingMaster::scanAllBirds() {
  bs.birds.clear();
  bs.birdLeader = nullptr;
  for (GameObject* finder : engine().findGameObjectsWithTag("birdFinder")) {
    birdAI* bird = finder->getComponentInParent<birdAI>();
    if (!bird) continue;
    // The flag is cleared before the dead check, so a former leader that has died loses it too
    // although it is left out of the list.
    bird->ImTheLeader = false;
    const AnimalStats* s = finder->getComponentInParent<AnimalStats>();
    if (s && s->dead) continue;
    if (bird->anim) bird->anim->speed = random().range(1.2f, 1.8f);
    bs.birds.emplace_back(bird);
  }
  if (!bs.birds.empty()) {
    bs.birdLeader = bs.birds.front();
    bs.birdLeader->ImTheLeader = true;
  }
}

// The animal just hit is passed as `toExclude` because its damage call already deals with it; null
// excludes nobody. With a spread of 1.5, an awareness radius of 40 is tested as 60.
void huntingMaster::sendScare(Vector3 testPos, float testSpread, GameObject* toExclude) {
  for (GameObject* o : engine().findGameObjectsWithTag("huntable")) {
    if (o == toExclude) continue;
    if (animalAI* ai = o->getComponent<animalAI>()) ai->testImpactZone(testPos, testSpread);
  }
}

// The search goes up through the parents, so a collider on a body part finds its animal. An object
// without stats counts as not alive.
bool huntingMaster::animalAliveAt(const GameObject& o) const {
  const AnimalStats* s = o.getComponentInParent<AnimalStats>();
  return s && !s->dead;
}

// A head collider finds its stats on a parent, while a body collider carries them itself. The
// returned object lets testImpact leave this animal out of the scare.
GameObject* huntingMaster::damageAnimal(GameObject& struck, float dmg, bool headshot,
                                        bool searchParents) {
  AnimalStats* s = searchParents ? struck.getComponentInParent<AnimalStats>()
                                 : struck.getComponent<AnimalStats>();
  if (!s) return nullptr;
  s->takeDMG(dmg, headshot);
  return &s->gameObject();
}

}  // namespace drovan
