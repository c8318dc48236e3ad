/*
 * Clamps the value and copies it to the linked image, again in each late update, so direct writes
 * to the field show as well.
 */
#include "platform/ui/Slider.h"

#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"

namespace drovan {

void Slider::setValue(float v) {
  value = Mathf::clamp01(v);
  if (Image* fill = fillImage.get()) fill->fillAmount = value;
}

void Slider::lateUpdate() {
  setValue(value);
}

}  // namespace drovan
