/*
 * Overwrites the local scale with an absolute value, so repeated frames don't compound.
 */
#include "frontend/cts_shrankHead.h"

#include "platform/core/Transform.h"

namespace drovan {

void cts_shrankHead::lateUpdate() {
  transform().setLocalScale(Vector3::one() * kScale);
}

}  // namespace drovan
