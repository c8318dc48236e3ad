#pragma once
// cts_shrankHead: keeps a figure's part (a head) at 0.85 of its size after animation.

#include "platform/core/Component.h"

namespace drovan {

class cts_shrankHead : public Component {
 public:
  static constexpr float kScale = 0.85f;
  void lateUpdate() override;
};

}  // namespace drovan
