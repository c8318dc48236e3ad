#pragma once
// titleScreenSlider: a draggable slider of the title's settings menu. A press that begins on
// the slider's touch area starts a drag; while it lasts the knob follows the finger (or the
// pointer) sideways, and `value` is where the knob sits between its two ends.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

class RectTransform;

class titleScreenSlider : public Component {
 public:
  /// Half the knob's travel, canvas units: the knob's horizontal offset runs -160..160.
  static constexpr float kHalfTravel = 160.0f;

  /// 0 with the knob at the left end, 1 at the right end.
  float value = 0.0f;
  /// The knob; its anchored position is its offset from the middle of the track.
  Ref<RectTransform> sliderCenter;
  /// The slider's touch area.
  Ref<RectTransform> wholeBtn;
  /// A drag is in progress.
  bool startedMapTouch = false;
  /// Screen point where the drag began (pixels, z 0).
  Vector3 startPos;
  /// The pointer's screen point at the last frame of a mouse drag (pixels).
  Vector2 lastTouch;

  /// Drags (touch on phones, the mouse elsewhere), then value from the knob and the knob kept
  /// on the track.
  void update() override;
  /// Puts the knob at -160 + clamp01(nuVal) x 320, vertical 0, and value at clamp01(nuVal).
  void setPos(float nuVal);

 private:
  void touchDrag();
  void mouseDrag();
  /// Moves the knob by a screen motion in pixels.
  void moveKnob(Vector2 screenDelta);
};

}  // namespace drovan
