#pragma once
// AudioListener: the ears of the scene, usually on the main camera. 3D sound is placed
// relative to the first enabled listener (or the main camera when there is none).

#include "platform/core/Component.h"

namespace drovan {

class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace drovan
