#pragma once
// One line segment of the navigation mesh's debug drawing, in world space.

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

struct NavDebugLine {
  Vector3 a;
  Vector3 b;
  Color color;
};

}  // namespace drovan
