#pragma once
// fauxShadow: a blob shadow under an object: a child sprite laid on the ground below it, found
// by a ray from 10 units above along the object's down axis.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

class SpriteRenderer;
class GameObject;

class fauxShadow : public Component {
 public:
  /// A soft dark disc (the renderer draws "shadow" textures as black blobs, so the white tint
  /// leaves them dark).
  std::string shadowSprite = "shadow_blob";
  float size = 4.0f;
  float heightFromGround = 0.05f;
  /// Layer mask of the ground.
  uint32_t ground = ~0u;
  /// Hidden (opacity 0 from the next frame); the rider reads it as "in water".
  bool hideShadow = false;
  /// Placed only when adjustShadow is called.
  bool adjustManual = false;
  Vector3 rotationOffset;
  /// The created child "shadow" and its colour.
  Ref<GameObject> shadow;
  Color main = Color::white().withAlpha(0.3f);

  void awake() override;
  void update() override;
  /// Places the shadow once.
  void adjustShadow();

 private:
  Ref<SpriteRenderer> sprite_;
};

}  // namespace drovan
