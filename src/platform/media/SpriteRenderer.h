#pragma once
// SpriteRenderer: a flat picture in the object's x-y plane, centred on it, `size` world units
// across before the object's scale.

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/media/Renderer.h"

namespace drovan {

class SpriteRenderer : public Renderer {
 public:
  /// Sprite (texture) id; "" draws nothing.
  std::string sprite;
  /// Tint multiplied with the sprite, alpha included.
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  /// Width and height in world units.
  Vector2 size{1.0f, 1.0f};

  RendererKind kind() const override { return RendererKind::Sprite; }
  std::unique_ptr<Component> copy() const override { return copyRenderer(*this); }

 protected:
  Bounds defaultLocalBounds() const override;
};

}  // namespace drovan
