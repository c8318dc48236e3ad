#pragma once
// DebugLine: one segment of the physics debug view (collider outlines), in world space.

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

struct DebugLine {
  Vector3 from;
  Vector3 to;
  Color color;
};

}  // namespace drovan
