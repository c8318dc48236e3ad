/*
 * Reports a tap by writing btnText into SM->buttonClicked for the store to read, then starts
 * press(), which plays the look over later frames. The cool counter holds off further taps
 * meanwhile.
 */
#include "store/storeBtn.h"

#include "input/TouchRules.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "store/storeMaster.h"

namespace drovan {

namespace {
constexpr float kCoolStep = 0.25f;
constexpr float kPressScale = 0.9f;
constexpr float kHoldSeconds = 0.16f;
}  // namespace

void storeBtn::awake() {
  if (!SM) SM.reset(engine().findObjectOfType<storeMaster>());
  if (!label) label.reset(gameObject().getComponentInChildren<Text>());
  if (!image) image.reset(getComponent<Image>());
}

void storeBtn::update() {
  if (label) label->text = btnText;
  const RectTransform* rect = getComponent<RectTransform>();
  // The test precedes the fall below: 1.4 drops to 1.15 on the press frame and to -0.1 five frames
  // later, so the sixth frame takes taps again.
  if (cool <= 0.0f && interact && rect && GetTapped(input(), *rect)) {
    if (SM) SM->buttonClicked = btnText;
    startSequence(press());
    cool = kPressCool;
  }
  if (cool > 0.0f) cool -= kCoolStep;
}

Sequence storeBtn::press() {
  Transform& t = transform();
  if (changeColor && image) image->color = Color::gray().withAlpha(image->color.a);
  t.setLocalScale({kPressScale, kPressScale, kPressScale});
  co_await waitRealSeconds(kHoldSeconds);
  // The last step can overshoot full size and the ease stops short of white, so both are set
  // outright after the loop.
  while (t.localScale().x < 1.0f) {
    co_await nextFixedStep();
    const float dt = time().unscaledDeltaTime();
    t.setLocalScale(t.localScale() + Vector3{dt, dt, dt});
    if (changeColor) {
      const float ease = 10.0f * dt;
      if (image) image->color = Color::lerp(image->color, Color::white(), ease);
      if (label) label->color = Color::lerp(label->color, Color::black(), ease);
    }
  }
  if (changeColor && image) image->color = Color::white();
  t.setLocalScale(Vector3::one());
}

}  // namespace drovan
