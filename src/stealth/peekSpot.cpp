/*
 * Puts the first child back on its mark every frame, so a changed side shows at once.
 */
#include "stealth/peekSpot.h"

#include "platform/core/GameObject.h"

namespace drovan {

void peekSpot::update() {
  Transform& t = transform();
  if (t.childCount() == 0) return;
  const Vector3 mark =
      whichSide == sidey::left ? kLeftMark : Vector3{-kLeftMark.x, kLeftMark.y, kLeftMark.z};
  t.getChild(0).setLocalPosition(mark);
}

}  // namespace drovan
