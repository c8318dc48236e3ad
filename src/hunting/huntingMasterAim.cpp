// huntingMaster: turning the view by mouse, touch and D-pad drag, the two-finger zoom and the
// fire request.

#include <cmath>

#include "hunting/HuntingUIAdditional.h"
#include "hunting/huntingMaster.h"
#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace drovan {

namespace {

// A null rectangle counts as not touched, so a button absent from the scene neither holds the arms
// still nor stops a shot.
bool inside(const RectTransform* r, Vector2 p) {
  return r && containsScreenPoint(*r, p);
}

}  // namespace

// The stored pitch is clamped, not just the rotation built from it; otherwise a drag past the
// limit would pile up and have to be undone before the view moved back. A pitch of 63 becomes 50
// and enters `look` as -50. Yaw has no limit.
void huntingMaster::clampAndLook() {
  _currentAngles.y = Mathf::clamp(_currentAngles.y, -50.0f, 50.0f);
  look = Quaternion::euler(-_currentAngles.y, _currentAngles.x, 0.0f);
}

void huntingMaster::turnArms(float fraction) {
  if (!FirstPersonRef.arms) return;
  Transform& t = FirstPersonRef.arms->transform();
  // The target is rebuilt from the starting orientation, so the easing steps add no drift. In a
  // 0.02 s frame the callers pass 10 × 0.02 = 0.2, a fifth of the remaining turn.
  t.setRotation(Quaternion::slerp(t.rotation(), _initialOrientation * look, fraction));
}

void huntingMaster::PCaiming() {
  if (townview || inCycle) return;
  Input& in = input();
  const float udt = time().unscaledDeltaTime();
  if (in.getMouseButton(1)) {
    if (in.cursorLock != CursorLockMode::Locked) {
      in.cursorLock = CursorLockMode::Locked;
      in.cursorVisible = false;
    }
    _currentAngles.x += in.getAxis("Mouse X") * turnSpeed * udt;
    _currentAngles.y += in.getAxis("Mouse Y") * turnSpeed * udt;
    clampAndLook();
    turnArms(10.0f * udt);
  } else if (in.cursorLock == CursorLockMode::Locked) {
    in.cursorLock = CursorLockMode::None;
    in.cursorVisible = true;
  }
  const float wheel = in.getAxis("Mouse ScrollWheel");
  if (wheel > 0.0f) aimMode = true;
  if (wheel < 0.0f) aimMode = false;
}

void huntingMaster::mobileAiming() {
  if (townview || inCycle) return;
  zoomForAim(false);
  Input& in = input();
  const float udt = time().unscaledDeltaTime();
  bool turn = true;
  if (in.touchCount() > 0) {
    const Touch& t0 = in.getTouch(0);
    if (t0.phase == TouchPhase::Moved) {
      _currentAngles += t0.deltaPosition * 13.0f * udt;
      clampAndLook();
    }
    // A finger on one of these buttons holds the arms still. `look` may already have changed
    // above; the arms ease toward it once the finger leaves the button.
    if (inside(fireBtn.get(), t0.position) || inside(reloadBtn.get(), t0.position) ||
        inside(cycleBtn.get(), t0.position))
      turn = false;
  }
  if (turn) turnArms(10.0f * udt);
}

void huntingMaster::mobileAimingDPAD() {
  if (townview || inCycle) return;
  zoomForAim(true);
  Input& in = input();
  const float udt = time().unscaledDeltaTime();
  bool turn = true;
  if (in.touchCount() > 0) {
    const Touch& t0 = in.getTouch(0);
    // A drag that did not start on the D-pad leaves the angles alone, while the easing below still
    // runs toward the last `look`.
    if (t0.phase == TouchPhase::Moved && dpad && dpad->startedDPADTouch) {
      _currentAngles += t0.deltaPosition * 13.0f * udt;
      clampAndLook();
    }
    if (inside(fireBtn.get(), t0.position) || inside(reloadBtn.get(), t0.position) ||
        inside(cycleBtn.get(), t0.position))
      turn = false;
  }
  if (turn) turnArms(10.0f * udt);
}

void huntingMaster::zoomForAim(bool dpadMode) {
  Input& in = input();
  const int n = in.touchCount();
  if (n >= 2) {
    const Vector2 p0 = in.getTouch(0).position;
    const Vector2 p1 = in.getTouch(1).position;
    if (dpadMode && dpad && dpad->dpadBG) {
      const RectTransform* bg = dpad->dpadBG->gameObject().getComponent<RectTransform>();
      if (inside(bg, p0) || inside(bg, p1)) return;
    }
    if (!inZoom) {
      touchPoints = {p0, p1};
      inZoom = true;
      return;
    }
    const float d = (p0 - p1).magnitude();
    const float d0 = (touchPoints[0] - touchPoints[1]).magnitude();
    // With fingers first 200 apart, 214 changes nothing, 215 gives -1 and 185 gives 1. A verdict
    // already given stays when the fingers drift back within 15.
    if (std::fabs(d - d0) >= 15.0f) zoomIn = d > d0 ? -1 : 1;
    return;
  }
  // With one finger still down the gesture is not over; the verdict waits until both are lifted.
  if (n == 1) return;
  inZoom = false;
  if (zoomIn > 0) aimMode = true;
  if (zoomIn < 0) aimMode = false;
  zoomIn = 0;
}

// The vetoes come before the input test. On mobile only a tap on the fire button counts; on a
// desktop a left click fires on the frame it goes down, except over the two buttons tested here.
bool huntingMaster::timeToFire() {
  if (townview) return false;
  if (HUA && HUA->cooldown > 0.0f) return false;
  if (HUA && HUA->titleAnim && !HUA->titleAnim->getCurrentAnimatorStateInfo(0).isName("CLEAR"))
    return false;
  if (townStatBG && townStatBG->localScale().x >= 0.7f) return false;
  Input& in = input();
  if (in.isMobile()) return GetTapped(fireBtn.get());
  const Vector2 mouse = in.mousePosition();
  if (inside(townStatBtn.get(), mouse) || inside(cycleBtn.get(), mouse)) return false;
  return in.getMouseButtonDown(0);
}

}  // namespace drovan
