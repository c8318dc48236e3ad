#pragma once
// invertUIColor: shows an interface element in its resting colour, or inverted (light
// elements black, dark ones white) while `invert` is set. buttonAnim's flicker toggles it.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace drovan {

class invertUIColor : public Component {
 public:
  /// The resting colour: of the element's image, else of its label, else black (at creation).
  Color startColor = Color::black();
  /// Show the inverted colour.
  bool invert = false;

  void awake() override;
  /// Gives the image and the label the resting or the inverted colour.
  void update() override;

  /// Black for a light colour (average of red, green and blue at least 0.5), else white; the
  /// alpha is kept.
  static Color inverted(Color c);
};

}  // namespace drovan
