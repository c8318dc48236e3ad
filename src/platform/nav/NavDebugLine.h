#pragma once
// One line segment of the navigation mesh's debug drawing, in world space.

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

struct NavDebugLine {
  /// The segment's ends, world space.
  Vector3 a;
  Vector3 b;
  /// Opaque for outer edges, translucent for edges between polygons.
  Color color;
};

}  // namespace drovan
