/*
 * Polls for a tap while the button is cooled down and its group opaque, then hands the press to a
 * timed sequence. The sequence reports the buttonID before its first wait, so receivers don't wait
 * for the animation, which runs on real time and still plays when game time is stopped.
 */
#include "frontend/generalBtn.h"

#include "frontend/ButtonClickTarget.h"
#include "input/TouchRules.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan {

namespace {

constexpr float kCoolStep = 0.25f;
constexpr float kPressScale = 0.9f;
constexpr float kHoldSeconds = 0.1f;

// The first image below the button (its icon), not the button's own.
Image* childIcon(const GameObject& button) {
  // The search starts at the children because one from the button itself could return its own
  // image.
  for (Transform* child : button.transform().children())
    if (Image* icon = child->gameObject().getComponentInChildren<Image>(true)) return icon;
  return nullptr;
}

// Eases the colour, keeping its opacity (a dialog's fade is the group's business).
Color towards(Color c, Color target, float t) {
  return Color::lerp(c, target, t).withAlpha(c.a);
}

Text* childLabel(const GameObject& button) {
  for (Transform* child : button.transform().children())
    if (Text* label = child->gameObject().getComponentInChildren<Text>(true)) return label;
  return nullptr;
}

}  // namespace

void generalBtn::start() {
  if (!world) world.reset(engine().findObjectOfType<ButtonClickTarget>());
}

void generalBtn::update() {
  const RectTransform* rect = getComponent<RectTransform>();
  const bool opaque = !linkedCG || linkedCG->alpha >= 1.0f;
  if (rect && cool <= 0.0f && opaque && GetTapped(input(), *rect)) {
    startSequence(press());
    cool = kPressCool;
  }
  // Counted in frames, not seconds: 1.4 drops to 1.15 on the press frame and to -0.1 on the fifth
  // frame after it, so the sixth can take a press.
  if (cool > 0.0f) cool -= kCoolStep;
}

Sequence generalBtn::press() {
  Transform& t = transform();
  if (auto* img = getComponent<Image>()) img->color = Color::gray().withAlpha(img->color.a);
  t.setLocalScale({kPressScale, kPressScale, kPressScale});
  if (world) world->buttonClicked = buttonID;
  if (onClicked) onClicked(buttonID);

  co_await waitRealSeconds(kHoldSeconds);
  // The scale is also the timer: growing from 0.9 by one unit per second, it ends the loop after
  // about 0.1 seconds.
  while (t.localScale().x < 1.0f) {
    const float dt = time().unscaledDeltaTime();
    const float ease = 10.0f * dt;
    if (auto* img = getComponent<Image>()) img->color = towards(img->color, Color::white(), ease);
    if (Image* icon = childIcon(gameObject()))
      icon->color = towards(icon->color, Color::black(), ease);
    if (Text* label = childLabel(gameObject()))
      label->color = towards(label->color, Color::black(), ease);
    t.setLocalScale(t.localScale() + Vector3{dt, dt, dt});
    co_await nextFrame();
  }
  if (auto* img = getComponent<Image>()) img->color = Color::white().withAlpha(img->color.a);
  // The last step can overshoot, for example to 1.01, so the scale is set to exactly 1.
  t.setLocalScale(Vector3::one());
}

}  // namespace drovan
