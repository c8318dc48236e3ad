#pragma once
// Text: a label drawn inside its element's rect (UTF-8), with an optional outline.

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace drovan {

/// Where the text sits in its rect.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Component {
 public:
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  /// UTF-8 text; "\n" breaks lines.
  std::string text;
  /// Its alpha is multiplied by the CanvasGroups above.
  Color color{0.19607843f, 0.19607843f, 0.19607843f, 1.0f};
  /// Line height in canvas units (> 0 to be drawn).
  float fontSize = 14.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Draw an outline copy behind the text.
  bool outline = false;
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
  /// Offset of the outline copies, canvas units (drawn at (+-x, +-y)).
  Vector2 outlineDistance{1.0f, -1.0f};
  /// Found by raycastUi.
  bool raycastTarget = true;
};

}  // namespace drovan
