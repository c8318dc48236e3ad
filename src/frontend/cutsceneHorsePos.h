#pragma once
// cutsceneHorsePos: keeps a cutscene horse on the ground after animation: a ray from 7 units
// above, down along the object's up axis, sets its height to the ground's; with controlParent
// the parent that carries the figure is raised with it.

#include <cstdint>

#include "platform/core/Component.h"

namespace drovan {

class cutsceneHorsePos : public Component {
 public:
  /// Layers that count as ground (LayerMask bits).
  uint32_t groundLayer = ~0u;
  /// Also move the parent (the object carrying the figure's mesh switcher).
  bool controlParent = true;

  void lateUpdate() override;
};

}  // namespace drovan
