#pragma once
// stealthLAF: the turn slider. The player holds its knob (about 0.8 s on a phone, less with the
// mouse) until the indicator has grown, then drags it left or right to turn Keld on the spot.
// Runs on real time.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace drovan {

class Animator;
class RectTransform;

class stealthLAF : public Component {
 public:
  /// The slider knob.
  Ref<RectTransform> lookAroundDwagger;
  /// Indicator animation: bool "grown", state "LAF_grow".
  Ref<Animator> eyeAnim;
  /// Hold progress; 1 grows the indicator.
  float growFloat = 0.0f;
  /// Turn request, -1..1.
  float DIR = 0.0f;
  /// The slider is out of use (while Keld peeks).
  bool CANTDO = false;
  /// Proportional variant (knob x / 200 beyond +-20).
  bool hunt = false;
  /// The arrow image of the proportional variant.
  Ref<RectTransform> childTemp;
  bool startedMapTouch = false;
  Vector2 startPos;

  /// Knob travel limits, canvas units.
  static constexpr float kKnobHeight = 99.0f;
  static constexpr float kKnobReach = 239.0f;

  void update() override;

 private:
  void release();
  void moveKnob(Vector2 screenDelta);
  int finger_ = -1;
};

}  // namespace drovan
