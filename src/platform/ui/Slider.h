#pragma once
// Slider: a 0..1 value shown by a fill image (the image's fillAmount follows the value after
// late update). Dragging is the screen's business.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Image;

class Slider : public Component {
 public:
  /// 0..1; kept in range after late update.
  float value = 0.0f;
  /// Shows the value as its fillAmount (any fill method); may be empty.
  Ref<Image> fillImage;

  /// Sets the value, clamped into 0..1, and updates the fill at once.
  void setValue(float v);
  void lateUpdate() override;
};

}  // namespace drovan
