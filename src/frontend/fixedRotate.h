#pragma once
// fixedRotate: keeps the world rotation its object had when it started, put back every frame
// after animation (a lamp that hangs level however its post sways, a shadow that never tips).

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

namespace drovan {

class fixedRotate : public Component {
 public:
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  /// The world rotation at creation.
  Quaternion rotation = Quaternion::identity();

  void start() override;
  void lateUpdate() override;
};

}  // namespace drovan
