#pragma once
// ctsSkyboxStay: a cutscene's sky turns with its camera (copies the camera's rotation).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class GameObject;

class ctsSkyboxStay : public Component {
 public:
  /// The camera's object.
  Ref<GameObject> cammy;

  void update() override;
};

}  // namespace drovan
