#pragma once
// peekSpot: a place at a corner where Keld can peek round it (a trigger tagged "notif"). Its
// first child marks where the peek rig goes: beside the corner and a step back from it, on the
// side away from the way he peeks.

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace drovan {

class peekSpot : public Component {
 public:
  enum class sidey { left = 0, right = 1 };
  sidey whichSide = sidey::left;

  /// Where the first child is kept for a left spot (a right one mirrors x).
  static constexpr Vector3 kLeftMark{0.65f, 0.0f, -1.4f};

  void update() override;
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
};

}  // namespace drovan
