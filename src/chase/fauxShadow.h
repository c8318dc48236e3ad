#pragma once
// fauxShadow: a soft round shadow under an object, laid on the ground below it by a ray each
// frame and hidden over gaps, or while `hideShadow` is set (in water).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace drovan {

class SpriteRenderer;

class fauxShadow : public Component {
 public:
  std::string shadowSprite = "shadow";
  float size = 4.0f;
  float heightFromGround = 0.05f;
  uint32_t ground = 0;
  bool hideShadow = false;
  bool adjustManual = false;
  float rotationOffset = 0.0f;
  Ref<GameObject> shadow;
  Color main{1.0f, 1.0f, 1.0f, 0.3f};

  void start() override;
  void update() override;
  /// Places the shadow once (for shadows placed by hand).
  void adjustShadow();

 private:
  Ref<SpriteRenderer> sprite_;
};

}  // namespace drovan
