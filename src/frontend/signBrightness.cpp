/*
 * Recomputes the tint from the stored resting colour each frame, so darkening does not build up.
 */
#include "frontend/signBrightness.h"

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/SpriteRenderer.h"

namespace drovan {

void signBrightness::start() {
  if (const SpriteRenderer* sprite = getComponent<SpriteRenderer>()) initColor = sprite->color;
}

void signBrightness::update() {
  SpriteRenderer* sprite = getComponent<SpriteRenderer>();
  if (!sprite) return;
  const float dark = Mathf::clamp01(engine().globalFloat("_dark"));
  // The black target keeps initColor's alpha; at _dark 0.25 a red of 0.8 becomes 0.6.
  sprite->color = Color::lerp(initColor, Color{0.0f, 0.0f, 0.0f, initColor.a}, dark);
}

}  // namespace drovan
