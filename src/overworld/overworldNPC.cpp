#include "overworld/overworldNPC.h"

#include <cmath>

#include "overworld/overworld.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace drovan {

std::string_view overworldNPC::styleName(npcStyle s) {
  static constexpr std::string_view kNames[] = {"citizen",          "law",
                                                "wealth",           "wantedSign",
                                                "horseStableCheap", "horseStableFair",
                                                "horseStableRare",  "horseStableFarm",
                                                "gunShop",          "market",
                                                "huntingZone",      "horseSales",
                                                "gunSales",         "MoneyBank",
                                                "Hidezone",         "totem",
                                                "sheriff"};
  const auto i = static_cast<size_t>(s);
  return i < std::size(kNames) ? kNames[i] : "";
}

void overworldNPC::awake() {
  if (!anim) anim = gameObject().getComponentInChildren<Animator>(true);
}

void overworldNPC::update() {
  const float dt = time().deltaTime();
  inRange -= 0.25f;
  if (bribed > 0.0f) bribed -= dt;
  if (forcedTurn > 0.0f) forcedTurn = std::fmax(0.0f, forcedTurn - dt);
  if (NPCstyle == npcStyle::law && inPursuit) {
    if (pursuitLeft <= 0.0f) pursuitLeft = pursuitSeconds;
    pursuitLeft -= dt;
    if (pursuitLeft <= 0.0f) {
      inPursuit = false;
    } else if (overworld* hub = engine().findObjectOfType<overworld>()) {
      hub->pursuitCount = std::fmax(hub->pursuitCount, 1.0f);
    }
  }
}

Vector3 overworldNPC::arrowPoint() const {
  if (const GameObject* t = arrowPos.get()) return t->transform().position();
  return transform().position() + Vector3::up() * 3.0f;
}

void overworldNPC::faceTowards(Vector3 pos) {
  Vector3 d = pos - transform().position();
  d.y = 0.0f;
  if (d.sqrMagnitude() < 1e-8f) return;
  transform().setRotation(Quaternion::lookRotation(d.normalized()));
}

void overworldNPC::playState(std::string_view state) {
  Animator* a = anim.get();
  if (a && a->hasController() && a->hasState(0, state)) a->play(state, 0, 0.0f);
}

bool overworldNPC::inState(std::string_view state) const {
  const Animator* a = anim.get();
  return a && a->hasController() && a->getCurrentAnimatorStateInfo(0).isName(state);
}

bool overworldNPC::inTaggedState(std::string_view tag) const {
  const Animator* a = anim.get();
  return a && a->hasController() && a->getCurrentAnimatorStateInfo(0).isTag(tag);
}

}  // namespace drovan
