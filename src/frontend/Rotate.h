#pragma once
// Rotate: turns its object about the vertical at 100 degrees a second of game time (a coin on
// show, a turning sign), from the Euler angles it had when it started.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Rotate : public Component {
 public:
  /// Degrees a second about the vertical.
  static constexpr float kDegreesPerSecond = 100.0f;

  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  /// The world Euler angles, degrees (taken when it starts; y grows every frame).
  Vector3 angle;

  void start() override;
  void update() override;
};

}  // namespace drovan
