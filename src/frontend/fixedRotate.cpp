/*
 * Takes the world rotation once in start() and reapplies it after each frame's updates.
 */
#include "frontend/fixedRotate.h"

#include "platform/core/Transform.h"

namespace drovan {

void fixedRotate::start() {
  rotation = transform().rotation();
}

void fixedRotate::lateUpdate() {
  transform().setRotation(rotation);
}

}  // namespace drovan
