#pragma once
// ctsCableTest: keeps a cable joint's local turn about x and z within limits when limitRot is
// called (its turn about y is kept).

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace drovan {

class ctsCableTest : public Component {
 public:
  /// Degrees; only x and z are used.
  Vector3 minAngle{-30.0f, 0.0f, -30.0f};
  Vector3 maxAngle{30.0f, 0.0f, 30.0f};

  void limitRot();
};

}  // namespace drovan
