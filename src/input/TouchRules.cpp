/*
 * Answers each question about a press from the input of the current frame and an element's
 * rectangle. The tap and hold tests keep nothing between calls, while the swipe test stores its
 * start point and timer in the caller's SwipeState, so the same state has to come back frame after
 * frame.
 */
#include "input/TouchRules.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace drovan {

namespace {

// One rule for taps inside and outside: a press that began this frame, with containment as
// asked.
bool pressBegan(const Input& input, const RectTransform& element, bool inside) {
  if (!input.isMobile()) {
    return input.getMouseButtonDown(0) &&
           containsScreenPoint(element, input.mousePosition()) == inside;
  }
  // One matching touch is enough: when two fingers land in the same frame, one on the element and
  // one beside it, both the inside and the outside question are answered with true.
  for (const Touch& t : input.touches()) {
    if (t.phase == TouchPhase::Began && containsScreenPoint(element, t.position) == inside)
      return true;
  }
  return false;
}

}  // namespace

bool GetTapped(const Input& input, const RectTransform& element) {
  return pressBegan(input, element, true);
}

bool GetTappedOutside(const Input& input, const RectTransform& element) {
  return pressBegan(input, element, false);
}

bool GetTappedWithCooldown(const Input& input, const RectTransform& element, float cooldown) {
  if (cooldown > 0.0f || !element.gameObject().activeInHierarchy()) return false;
  return GetTapped(input, element);
}

bool GetHeld(const Input& input, const RectTransform& element, HoldRule rule) {
  if (!input.isMobile()) {
    return rule == HoldRule::Resting && input.getMouseButton(0) &&
           containsScreenPoint(element, input.mousePosition());
  }
  for (const Touch& t : input.touches()) {
    bool phaseOk = t.phase == TouchPhase::Stationary ||
                   (rule == HoldRule::TouchMovingOrResting && t.phase == TouchPhase::Moved);
    if (phaseOk && containsScreenPoint(element, t.position)) return true;
  }
  return false;
}

bool GetSwipe(const Input& input, SwipeState& s, std::string_view dir, SwipeRule rule,
              float frameSeconds) {
  if (input.touchCount() == 0) return false;
  const Touch& t = input.getTouch(input.touchCount() >= 2 ? 1 : 0);
  if (t.phase == TouchPhase::Began) {
    s.touchOrigin = t.position;
    s.swipeTime = 0.0f;  // each swipe is timed on its own
  }
  // The frames of touching down and lifting add no time, so ten moving frames of 0.1 s count as
  // 1.0 s and stay under the limit.
  if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary)
    s.swipeTime += frameSeconds;
  if (t.phase != TouchPhase::Ended) return false;
  s.touchEnd = t.position;
  if (s.swipeTime >= kSwipeMaxSeconds) {
    s.swipeTime = 0.0f;
    return false;
  }
  const float dx = s.touchEnd.x - s.touchOrigin.x;
  const float dy = s.touchEnd.y - s.touchOrigin.y;
  switch (rule) {
    case SwipeRule::CentralBandUp: {
      const float half = std::floor(static_cast<float>(input.screenWidth()) / 2.0f);
      // On a screen 1080 wide, half is 540 and the band runs from about 356 to 724. The test of
      // half comes first, so a width of 0 never divides.
      auto inBand = [half](float x) { return half > 0.0f && std::fabs(x - half) / half <= 0.34f; };
      if (!inBand(s.touchOrigin.x) && !inBand(s.touchEnd.x)) return false;
      return dir == "up" && dy >= s.swipeDistance && std::fabs(dx) <= 30.0f;
    }
    case SwipeRule::StorePages:
      // A finger going from x 700 to x 450 gives dx -250, which answers "right"; vertical travel
      // is not looked at.
      if (dir == "right") return dx <= -200.0f;
      if (dir == "left") return dx >= 200.0f;
      return false;
  }
  return false;
}

}  // namespace drovan
