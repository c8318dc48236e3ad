#pragma once
// Mask: clips everything below its element to the element's rectangle on screen (a docked
// minimap keeps its blips inside its frame). Clipping is by the axis-aligned screen bounds of
// the element's rect, so a turned mask clips to the box around it. Masks below masks clip to
// the overlap of both. What is clipped away is neither drawn (the renderer scissors it) nor
// found by the interface raycast; items wholly outside are left out of the draw list.
// The mask's own Image draws unclipped by itself, and not at all without showMaskGraphic.
//
// With `shape` Image the mask also cuts by the shape of its own Image (where its sprite's
// alpha is at least one half; the whole rect without an Image or sprite): the renderer marks
// that shape in the stencil buffer, and what is below draws only inside it (a star-shaped
// portrait frame). Shaped masks nest: below two of them only their overlap shows. An image
// below may choose for itself through its material's "_StencilComp" (3, equal: inside, the
// default below a shaped mask; 6: outside; 8: everywhere). Rectangles stay the cheap path:
// no stencil work at all. Taps are clipped by the rectangle only.

#include "platform/core/Component.h"

namespace drovan {

enum class MaskShape {
  /// The element's rectangle (a scissor).
  Rect,
  /// The shape of the element's Image (the stencil buffer).
  Image,
};

class Mask : public Component {
 public:
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  /// Draw the element's own Images (the frame or backdrop of the clipped area).
  bool showMaskGraphic = true;
  MaskShape shape = MaskShape::Rect;
};

}  // namespace drovan
