/*
 * Slides every child that has a RectTransform along x and wraps it with a floored modulo.
 */
#include "content/demo/IconScroller.h"

#include <cmath>

#include "platform/core/Core.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

void IconScroller::update() {
  if (!(span > 0.0f)) return;
  const float step = speed * time().unscaledDeltaTime();
  for (Transform* child : transform().children()) {
    auto* rt = child->gameObject().getComponent<RectTransform>();
    if (!rt) continue;
    // Half the span is added before wrapping and removed after: 290 becomes 570 - 560 - 280 =
    // -270.
    float x = rt->anchoredPosition.x + step + span * 0.5f;
    rt->anchoredPosition.x = x - span * std::floor(x / span) - span * 0.5f;
  }
}

}  // namespace drovan
