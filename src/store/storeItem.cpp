/*
 * Eases a row's texts, icon and highlight bar toward the look its clicked flag asks for, a step
 * each frame in unscaled time, so setting the flag is enough.
 */
#include "store/storeItem.h"

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan {

namespace {
constexpr float kStrokeHidden = -351.3f;
}

void storeItem::update() {
  const float t = Mathf::clamp01(10.0f * time().unscaledDeltaTime());
  const Color target = clicked ? Color::white() : Color::black();
  // The colour's own alpha is put back, so the ease leaves a row's transparency alone.
  auto ease = [&](Color c) { return Color::lerp(c, target, t).withAlpha(c.a); };
  if (_name) _name->color = ease(_name->color);
  if (amount) amount->color = ease(amount->color);
  if (img) img->color = ease(img->color);
  if (stroke) {
    const Vector2 goal(clicked ? 0.0f : kStrokeHidden, 0.0f);
    stroke->anchoredPosition = Vector2::lerp(stroke->anchoredPosition, goal, t);
  }
}

}  // namespace drovan
