#include "frontend/titleScreenSlider.h"

#include "input/TouchRules.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace drovan {

void titleScreenSlider::update() {
  if (!sliderCenter) return;
  if (input().isMobile())
    touchDrag();
  else
    mouseDrag();

  RectTransform& knob = *sliderCenter;
  // With the knob at x = 80 this gives (80 + 160) / 320 = 0.75.
  value = Mathf::inverseLerp(-kHalfTravel, kHalfTravel, knob.anchoredPosition.x);
  knob.anchoredPosition = {Mathf::clamp(knob.anchoredPosition.x, -kHalfTravel, kHalfTravel), 0.0f};
}

void titleScreenSlider::touchDrag() {
  const Input& in = input();
  if (wholeBtn && GetTapped(in, *wholeBtn)) {
    startedMapTouch = true;
    for (const Touch& t : in.touches())
      if (t.phase == TouchPhase::Began && containsScreenPoint(*wholeBtn, t.position)) {
        startPos = {t.position.x, t.position.y, 0.0f};
        break;
      }
  }
  if (startedMapTouch) {
    // Every moving finger drags the knob, not only the one that started the drag.
    for (const Touch& t : in.touches())
      if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary)
        moveKnob(t.deltaPosition);
  }
  // Lifting one of two fingers does not end the drag; the screen must be free of touches.
  if (in.touchCount() == 0) startedMapTouch = false;
}

void titleScreenSlider::mouseDrag() {
  const Input& in = input();
  const Vector2 pointer = in.mousePosition();
  if (wholeBtn && GetTapped(in, *wholeBtn)) {
    startedMapTouch = true;
    startPos = {pointer.x, pointer.y, 0.0f};
    lastTouch = pointer;
    // The press frame only records the pointer. Moving here would make the knob jump by the
    // distance from the previous drag's last point.
    return;
  }
  if (!startedMapTouch) return;
  if (!in.getMouseButton(0)) {
    startedMapTouch = false;
    return;
  }
  moveKnob(pointer - lastTouch);
  lastTouch = pointer;
}

void titleScreenSlider::moveKnob(Vector2 screenDelta) {
  // The knob follows the finger on screen whatever the canvas scale: pixels become canvas
  // units through the scale of the knob's parent.
  float scale = 1.0f;
  if (Transform* parent = sliderCenter->transform().parent()) scale = parent->lossyScale().x;
  if (!(scale > 0.0f)) return;
  // Kept within its travel at every step: several fingers with huge moves in one frame would
  // otherwise add up to infinities of both signs, and a knob that is not a number.
  float& x = sliderCenter->anchoredPosition.x;
  x = Mathf::clamp(x + screenDelta.x / scale, -kHalfTravel, kHalfTravel);
}

void titleScreenSlider::setPos(float nuVal) {
  const float v = Mathf::clamp01(nuVal);
  value = v;
  if (sliderCenter) sliderCenter->anchoredPosition = {-kHalfTravel + v * 2.0f * kHalfTravel, 0.0f};
}

}  // namespace drovan
