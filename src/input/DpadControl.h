#pragma once
// DpadControl: the on-screen D-pad, a virtual thumb-stick that turns finger (or pointer) motion
// into two axes. One per scene that shows it; controllers find it and read `horizontal`,
// `vertical` and `startedDPADTouch`, and write `hide` every frame they want it out of the way.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

class RectTransform;
class Image;
class CanvasGroup;
enum class joystickStyle : std::int32_t;

/// A layout profile of the pad.
struct DpadShiftPos {
  /// The pad's resting position relative to its anchor, canvas units.
  Vector2 anchoredPos;
  /// The pad background's width and height, canvas units.
  float scaleNu = 200.0f;
  /// The knob offset at which an axis reaches full value.
  float maxKnobDist = 90.0f;
};

class DpadControl : public Component {
 public:
  /// Invisible knob that follows the finger without limit.
  Ref<RectTransform> fakeKnob;
  /// The visible knob, kept inside the pad.
  Ref<RectTransform> dpadKnob;
  /// The pad's background; its rectangle is the touch zone.
  Ref<Image> dpadBG;
  /// The group of action buttons beside the pad.
  Ref<RectTransform> btnSide;
  /// The pad's overall opacity (0 while the screen-based style hides it).
  Ref<CanvasGroup> group;
  /// Radius of the visible knob's travel; 100, or 142 for the large pad, set every frame.
  float knobLimit = 70.0f;
  /// Invisible knob position divided by the profile's maxKnobDist.
  Vector2 inputVector;
  /// Invisible knob position normalised to length 1.
  Vector2 inputVectorClamped;
  /// Output axes, -1..1 (vertical 0 with OnlyXAxis).
  float horizontal = 0.0f;
  float vertical = 0.0f;
  /// Use the pointer path; turned off at creation on a phone.
  bool testOnPC = true;
  /// Hide lease: while above 0 the pad is pushed off screen; falls by 0.25 a frame.
  float hide = 0.0f;
  /// The pad yields a horizontal axis only.
  bool OnlyXAxis = false;
  /// Show the pad even in the screen-based control style.
  bool forceDPAD = false;
  /// Profile for the screen-based and small styles, and for the large style.
  DpadShiftPos defPos{{160.0f, 160.0f}, 200.0f, 90.0f};
  DpadShiftPos largePos{{200.0f, 200.0f}, 284.0f, 90.0f};
  /// A touch (or press) began inside the pad and has not been released.
  bool startedDPADTouch = false;
  /// Screen position where the active touch began (pointer path: last pointer position).
  Vector3 startPos;

  /// Off-screen places of the background and the button group while hidden, and the group's
  /// resting place.
  static constexpr Vector2 kHiddenPadPos{-273.0f, 0.0f};
  static constexpr Vector2 kHiddenButtonsPos{300.0f, 0.0f};
  static constexpr Vector2 kButtonsPos{-50.0f, 0.0f};

  void awake() override;
  void update() override;

  /// The active profile's resting position.
  Vector2 GetCurAnchoredPos() const;
  /// The active profile's full-value knob offset.
  float GetCurKnobDist() const;
  /// The control style of the settings (the large pad when there is no game state).
  joystickStyle joystickMode() const;

 private:
  const DpadShiftPos& profile() const;
  void release(float ease);
  void recomputeKnob();
  void moveFakeKnob(Vector2 delta);
};

}  // namespace drovan
