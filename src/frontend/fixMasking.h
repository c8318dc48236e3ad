#pragma once
// fixMasking: an interface image drawn only inside the shaped mask above it. When it starts it
// gives the image on its object its own material with the stencil comparison "_StencilComp" 3
// (equal), so whatever of it lies outside the mask's shape is not drawn.

#include "platform/core/Component.h"

namespace drovan {

class fixMasking : public Component {
 public:
  /// The stencil comparison it sets: equal, inside the mask.
  static constexpr int kInsideMask = 3;

  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  void start() override;
};

}  // namespace drovan
