/*
 * Adds a small local turn each frame, for the Fan style only.
 */
#include "frontend/propAnim.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace drovan {

void propAnim::update() {
  if (ps != propStyle::Fan) return;
  Transform& t = transform();
  // A rotDir.y of 90 over a 0.02 s frame adds 1.8 degrees.
  t.setLocalRotation(t.localRotation() * Quaternion::euler(rotDir * time().deltaTime()));
}

}  // namespace drovan
