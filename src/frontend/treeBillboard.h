#pragma once
// treeBillboard: a flat stand-in (a far tree's picture) that keeps facing the camera. Every
// frame it turns about the vertical to face the main camera's position taken at its own height,
// then turns further by `t`. With the camera straight above it, it keeps the way it faced.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace drovan {

class treeBillboard : public Component {
 public:
  /// Euler offset in degrees, applied after facing the camera (a quad that faces -z wants
  /// (0, 180, 0)).
  Vector3 t;

  void update() override;
};

}  // namespace drovan
