/*
 * Boxes a sprite by its size field alone, whatever picture it names.
 */
#include "platform/media/SpriteRenderer.h"

namespace drovan {

Bounds SpriteRenderer::defaultLocalBounds() const {
  return Bounds(Vector3::zero(), {size.x, size.y, 0.0f});
}

}  // namespace drovan
