#pragma once
// signBrightness: a sign's sprite darkening with the night. It remembers the sprite's resting
// colour when it starts and every frame blends it toward black by the global shader value
// "_dark" (0 by day, 1 fully dark), keeping its opacity.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace drovan {

class signBrightness : public Component {
 public:
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  /// The sprite's colour at rest (taken when it starts).
  Color initColor = Color::white();

  void start() override;
  void update() override;
};

}  // namespace drovan
