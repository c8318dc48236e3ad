#include "overworld/overworldControl.h"

#include "overworld/overworld.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace drovan {

void overworldControl::awake() {}
void overworldControl::start() {}
void overworldControl::update() {}
void overworldControl::fixedUpdate() {}
void overworldControl::onAnimatorMove() {}
void overworldControl::onTriggerEnter(Collider&) {}
void overworldControl::onTriggerStay(Collider&) {}
void overworldControl::onTriggerExit(Collider&) {}
void overworldControl::onCollisionEnter(const Collision&) {}
void overworldControl::onCollisionStay(const Collision&) {}
void overworldControl::takeBreedSpeed(float generalSpeed) {
  rt.speedMultiplier = generalSpeed * 1.4f;
}
void overworldControl::QuickLookAt(Vector3) {}
bool overworldControl::animTag(std::string_view) const {
  return false;
}
bool overworldControl::animName(std::string_view) const {
  return false;
}
bool overworldControl::whenToGallopSound() const {
  return false;
}
void overworldControl::goToChase() {}
void overworldControl::stepGround(float) {}

}  // namespace drovan
