#pragma once
// RunPathPoints: the level's run-in path, the points Keld's horse follows while the start
// sequence runs.

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace drovan {

class RunPathPoints : public Component {
 public:
  /// World positions, in riding order.
  std::vector<Vector3> points;
};

}  // namespace drovan
