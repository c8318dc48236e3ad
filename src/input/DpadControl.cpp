/*
 * Each frame places and sizes the pad for the chosen control style, moves an invisible knob by the
 * finger's or pointer's motion, derives the visible knob from it and reads the two axes off the
 * visible knob. The order matters: knobLimit is set before tracking uses it, and the axes come
 * last so they reflect this frame's motion. Touches and the pointer share moveFakeKnob and
 * release, and startedDPADTouch links the press to the motion that follows.
 */
#include "input/DpadControl.h"

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

Vector2 easeToward(Vector2 current, Vector2 target, float factor) {
  return current + (target - current) * factor;
}

// Leaves a dead zone of 10 units round the centre, relying on inverseLerp clamping to 0..1. With d
// at 90, a knob at 50 gives (50 - 10) / (90 - 10) = 0.5, and one at -50 gives -0.5.
float axisFromKnob(float k, float d) {
  return k > 0.0f ? Mathf::inverseLerp(10.0f, d, k) : -Mathf::inverseLerp(-10.0f, -d, k);
}

}  // namespace

void DpadControl::awake() {
  if (input().isMobile()) testOnPC = false;
}

joystickStyle DpadControl::joystickMode() const {
  GlobalSave* gs = GlobalSave::GSinstance(engine());
  return gs ? gs->settings.joystickMode : joystickStyle::DpadLarge;
}

const DpadShiftPos& DpadControl::profile() const {
  return joystickMode() == joystickStyle::DpadLarge ? largePos : defPos;
}

Vector2 DpadControl::GetCurAnchoredPos() const {
  return profile().anchoredPos;
}

float DpadControl::GetCurKnobDist() const {
  return profile().maxKnobDist;
}

void DpadControl::update() {
  const float ease = Mathf::clamp01(10.0f * time().unscaledDeltaTime());
  const joystickStyle mode = joystickMode();
  RectTransform* bg = dpadBG ? dpadBG->getComponent<RectTransform>() : nullptr;

  // Profile and size.
  const DpadShiftPos& p = profile();
  if (bg) bg->sizeDelta = {p.scaleNu, p.scaleNu};
  knobLimit = mode == joystickStyle::DpadLarge ? 142.0f : 100.0f;

  // Visibility and placement.
  if (!forceDPAD && mode == joystickStyle::ScreenBased) {
    if (group) group->alpha = 0.0f;
    if (bg) bg->anchoredPosition = easeToward(bg->anchoredPosition, kHiddenPadPos, ease);
    if (btnSide)
      btnSide->anchoredPosition = easeToward(btnSide->anchoredPosition, kHiddenButtonsPos, ease);
  } else {
    if (group) group->alpha = 1.0f;
    // Counts frames, not seconds: a hide of 1 lasts four frames. The pad jumps away at once but
    // eases back when the lease runs out.
    if (hide > 0.0f) {
      hide -= 0.25f;
      if (bg) bg->anchoredPosition = kHiddenPadPos;
      if (btnSide) btnSide->anchoredPosition = kHiddenButtonsPos;
    } else {
      if (btnSide)
        btnSide->anchoredPosition = easeToward(btnSide->anchoredPosition, kButtonsPos, ease);
      if (bg) bg->anchoredPosition = easeToward(bg->anchoredPosition, p.anchoredPos, ease);
    }
  }

  // Finger tracking; the pad keeps tracking while hidden.
  const Input& in = input();
  if (!testOnPC) {
    for (const Touch& t : in.touches()) {
      if (bg && t.phase == TouchPhase::Began && containsScreenPoint(*bg, t.position)) {
        startedDPADTouch = true;
        startPos = {t.position.x, t.position.y, 0.0f};
      }
      if (startedDPADTouch && (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary)) {
        moveFakeKnob(t.deltaPosition);
      }
    }
    if (in.touchCount() == 0) release(ease);
  } else {
    const Vector2 pointer = in.mousePosition();
    if (in.getMouseButtonDown(0) && !startedDPADTouch && bg && containsScreenPoint(*bg, pointer)) {
      startedDPADTouch = true;
      startPos = {pointer.x, pointer.y, 0.0f};
    }
    if (!in.getMouseButton(0)) {
      release(ease);
    } else if (startedDPADTouch) {
      // Feeds only the motion since the last frame, so startPos has to move along with the
      // pointer; the touch path gets its delta ready-made and leaves startPos alone.
      moveFakeKnob(pointer - Vector2{startPos.x, startPos.y});
      startPos = {pointer.x, pointer.y, 0.0f};
    }
  }

  // Axes from the visible knob.
  if (dpadKnob) {
    const Vector2 k = dpadKnob->anchoredPosition;
    const float d = GetCurKnobDist();
    horizontal = axisFromKnob(k.x, d);
    vertical = OnlyXAxis ? 0.0f : axisFromKnob(k.y, d);
  }
}

void DpadControl::moveFakeKnob(Vector2 delta) {
  if (fakeKnob) fakeKnob->anchoredPosition += delta;
  recomputeKnob();
}

// Runs every frame without a press. The invisible knob resets at once so the next press starts
// from the centre, while the visible one glides back and the axes fade with it.
void DpadControl::release(float ease) {
  startedDPADTouch = false;
  if (fakeKnob) fakeKnob->anchoredPosition = Vector2::zero();
  if (dpadKnob)
    dpadKnob->anchoredPosition = easeToward(dpadKnob->anchoredPosition, Vector2::zero(), ease);
}

// Blends from the proportional offset towards the unit direction as the finger moves out, so the
// knob leads the finger and then stops on a circle of radius knobLimit. At 45 of 90 units t is
// 0.5, giving (0.5 + 0.5 * 0.5) * 100 = 75.
void DpadControl::recomputeKnob() {
  const Vector2 f = fakeKnob ? fakeKnob->anchoredPosition : Vector2::zero();
  const float d = GetCurKnobDist();
  const float t = Mathf::clamp01(f.magnitude() / d);
  inputVector = f / d;
  inputVectorClamped = f.normalized();
  if (OnlyXAxis) {
    inputVector.y = 0.0f;
    inputVectorClamped.y = 0.0f;
  }
  if (dpadKnob)
    dpadKnob->anchoredPosition = (inputVector + (inputVectorClamped - inputVector) * t) * knobLimit;
}

}  // namespace drovan
