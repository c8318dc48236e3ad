/*
 * Throws the figure by hand-stepped height rather than physics: setFree arms it, and fixedUpdate
 * runs until the horse's height is reached.
 */
#include "chase/riderThrown.h"

#include "platform/core/Engine.h"

namespace drovan {

void riderThrown::setFree(GameObject& og) {
  horse_ = og;
  transform().setParent(nullptr, true);
  transform().setPosition(transform().position() + Vector3{0, 1.5f, 0});
  grav = 26.0f;
}

void riderThrown::fixedUpdate() {
  if (!horse_) return;
  const float horseY = horse_->transform().position().y;
  Vector3 p = transform().position();
  if (p.y > horseY) {
    // With 0.02 s steps the first rise is 0.52 units; the 28th step is the first to descend.
    p.y += grav * time().deltaTime();
    grav -= 1.0f;
    transform().setPosition(p);
    return;
  }
  p.y = horseY;
  transform().setPosition(p);
  horse_ = nullptr;
  landed_ = true;
}

}  // namespace drovan
