/*
 * Works out how canvas units map to screen pixels and pushes that mapping into the canvas object's
 * Transform. The screen size comes from the engine's input, scaleFactor() turns it into pixels per
 * unit, and size() and rect() divide by that factor, so all of them follow a resize without stored
 * state. placeOnScreen() writes the same numbers as position and scale, which makes world space
 * below the canvas equal screen pixels. Enabling and disabling registers the canvas with the
 * UiService and takes it out again.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace drovan {

float Canvas::scaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize)
    return std::isfinite(constantScaleFactor) && constantScaleFactor > 0.0f ? constantScaleFactor
                                                                            : 1.0f;
  // Written as a negated test so that a NaN reference size also falls back to 1.
  if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) return 1.0f;
  Vector2 screen = screenSize();
  double match = std::isfinite(matchWidthOrHeight) ? Mathf::clamp01(matchWidthOrHeight) : 0.5;
  // In double, so that a screen that is an exact multiple of the reference scales exactly.
  double logW = std::log2(static_cast<double>(screen.x) / referenceResolution.x);
  double logH = std::log2(static_cast<double>(screen.y) / referenceResolution.y);
  // Interpolates between the two axis ratios in log space. A 2560x720 screen on a 1280x720
  // reference gives logW = 1 and logH = 0, so match 0.5 yields 2^0.5, about 1.41, where a plain
  // average would give 1.5.
  double s = std::exp2(logW + (logH - logW) * match);
  // A zero screen dimension makes a logarithm infinite and the result zero, infinite or NaN;
  // falling back to 1 keeps the division in size() valid.
  return std::isfinite(s) && s > 0.0 ? static_cast<float>(s) : 1.0f;
}

Vector2 Canvas::screenSize() const {
  const Input& in = engine().input();
  return {static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
}

Vector2 Canvas::size() const {
  return screenSize() / scaleFactor();
}

Rect Canvas::rect() const {
  Vector2 s = size();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

bool Canvas::isRootCanvas() const {
  // The walk starts at the parent, so the canvas does not count itself.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

void Canvas::placeOnScreen() const {
  Transform& t = transform();
  Vector2 screen = screenSize();
  Vector3 pos{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
  float s = scaleFactor();
  Vector3 scale{s, s, s};
  // Compare first: every write marks the whole interface tree's cached matrices stale.
  Vector3 lp = t.localPosition();
  if (lp.x != pos.x || lp.y != pos.y || lp.z != pos.z) t.setLocalPosition(pos);
  Vector3 ls = t.localScale();
  if (ls.x != s || ls.y != s || ls.z != s) t.setLocalScale(scale);
  Quaternion r = t.localRotation();
  if (r.x != 0.0f || r.y != 0.0f || r.z != 0.0f || r.w != 1.0f)
    t.setLocalRotation(Quaternion::identity());
}

void Canvas::awake() {
  if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

void Canvas::onEnable() {
  engine().service<UiService>().addCanvas(*this);
}

void Canvas::onDisable() {
  if (auto* ui = engine().findService<UiService>()) ui->removeCanvas(*this);
}

}  // namespace drovan
