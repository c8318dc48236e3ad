#pragma once
// ctsAlignGround: lays a cutscene prop on the ground every frame: its height follows the ground
// 22 units below its top (plus 0.002), and it turns toward the ground's slope by 10 x the frame
// time of the remaining turn.

#include <cstdint>

#include "platform/core/Component.h"

namespace drovan {

class ctsAlignGround : public Component {
 public:
  uint32_t groundLayer = ~0u;

  void update() override;
};

}  // namespace drovan
