#pragma once
// Light: the scene's sun. The first enabled directional light lights every mesh along its
// object's forward axis; its ambient colour is the light that reaches surfaces turned away.
// Without a light the renderer uses a default sun from above and in front.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace drovan {

enum class LightType { Directional };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  /// Multiplies color; 0 turns the sun off (ambient still lights).
  float intensity = 1.0f;
  /// Light from everywhere, added to every surface.
  Color ambientColor{0.36f, 0.38f, 0.44f, 1.0f};

  void onEnable() override;
  void onDisable() override;
};

}  // namespace drovan
