#pragma once
// A line segment the debug overlay draws in the world (physics shapes, navigation meshes,
// paths), in the renderer's own terms so no service's types reach it.

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

struct OverlayLine {
  Vector3 from;
  Vector3 to;
  Color color = Color::green();
};

}  // namespace drovan
