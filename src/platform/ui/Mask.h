#pragma once
// Mask: clips everything below its element to the element's rectangle on screen (a docked
// minimap keeps its blips inside its frame). Clipping is by the axis-aligned screen bounds of
// the element's rect, so a turned mask clips to the box around it. Masks below masks clip to
// the overlap of both. What is clipped away is neither drawn (the renderer scissors it) nor
// found by the interface raycast; items wholly outside are left out of the draw list.
// The mask's own Image draws unclipped by itself, and not at all without showMaskGraphic.

#include "platform/core/Component.h"

namespace drovan {

class Mask : public Component {
 public:
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  /// Draw the element's own Images (the frame or backdrop of the clipped area).
  bool showMaskGraphic = true;
};

}  // namespace drovan
