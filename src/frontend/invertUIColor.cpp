/*
 * Stores the element's colour once at awake and writes it, or its inverse, every update. The
 * inverse comes from the stored colour, not the shown one, so repeated updates don't flip it back
 * and forth.
 */
#include "frontend/invertUIColor.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace drovan {

void invertUIColor::awake() {
  if (auto* image = getComponent<Image>())
    startColor = image->color;
  else if (auto* label = getComponent<Text>())
    startColor = label->color;
  else
    startColor = Color::black();
}

void invertUIColor::update() {
  const Color shown = invert ? inverted(startColor) : startColor;
  if (auto* image = getComponent<Image>()) image->color = shown;
  if (auto* label = getComponent<Text>()) label->color = shown;
}

Color invertUIColor::inverted(Color c) {
  // Pure red averages 0.33 and so turns white.
  const float brightness = (c.r + c.g + c.b) / 3.0f;
  // A faded element stays as faded as it was.
  return brightness >= 0.5f ? Color::black().withAlpha(c.a) : Color::white().withAlpha(c.a);
}

}  // namespace drovan
