/*
 * Plays a sliding notice with a number bubble. update() eases the rectangle towards endPoint and
 * the bubble towards sizeMultiplier on every frame, while run() only sets those targets and waits
 * between them. start() must come first, since it records home_, from which the parked and shown
 * places are derived. SHOW() starts run(), and running_ keeps a second run out until the first
 * ends.
 */
#include "overworld/owPopup.h"

#include <string>

#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "overworld/owNotoriety.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan {

Vector2 owPopup::parked() const {
  return _popupType == popupType::wanted ? Vector2{290.0f, home_.y} : Vector2{home_.x, -150.0f};
}

Vector2 owPopup::shownAt() const {
  return _popupType == popupType::wanted ? Vector2{-26.0f, home_.y} : Vector2{home_.x, 78.0f};
}

int owPopup::newNumber() const {
  const owNotoriety* b = board.get();
  if (!b) return 0;
  return _popupType == popupType::labor ? b->laborsLeft : b->signCount();
}

void owPopup::start() {
  if (!hub) hub = engine().findObjectOfType<overworld>();
  if (!board) board = engine().findObjectOfType<owNotoriety>();
  RectTransform* rt = getComponent<RectTransform>();
  if (rt) home_ = rt->anchoredPosition;
  endPoint = parked();
  if (rt) rt->anchoredPosition = endPoint;
  sizeMultiplier = 0.0f;
  if (RectTransform* bubble = notifChild.get()) bubble->transform().setLocalScale(Vector3::zero());
  if (Text* t = notifNumber.get()) t->text = std::to_string(newNumber());
}

void owPopup::update() {
  const float k = Mathf::clamp(time().unscaledDeltaTime() * 10.0f, 0.0f, 1.0f);
  if (RectTransform* rt = getComponent<RectTransform>())
    rt->anchoredPosition = rt->anchoredPosition + (endPoint - rt->anchoredPosition) * k;
  if (RectTransform* bubble = notifChild.get()) {
    const float s = bubble->transform().localScale().x;
    bubble->transform().setLocalScale(Vector3::one() * (s + (sizeMultiplier - s) * k));
  }
}

void owPopup::SHOW() {
  if (running_) return;
  startSequence(run());
}

Sequence owPopup::run() {
  running_ = true;
  const Ref<overworld> h = hub;
  // Holds the notice back while the pause menu or the notoriety banner is up; a missing hub ends
  // the wait.
  co_await waitUntil([h] {
    const overworld* o = h.get();
    if (!o) return true;
    const Animator* b = o->_pauseBanner.get();
    return !o->pauseShown() && !(b && b->getCurrentAnimatorStateInfo(0).isName(owanim::NOTORIETY));
  });
  sizeMultiplier = 0.0f;
  const int number = newNumber();
  if (_popupType == popupType::labor) {
    const Text* t = notifNumber.get();
    // A labor notice that already reads 0 and would still read 0 has nothing to tell; going from 1
    // to 0 is still shown.
    if (t && t->text == "0" && number == 0) {
      running_ = false;
      co_return;
    }
  } else {
    co_await waitRealSeconds(2.5f);
  }
  co_await waitRealSeconds(0.6f);
  endPoint = shownAt();
  co_await waitRealSeconds(0.3f);
  sizeMultiplier = 1.4f;
  const Ref<RectTransform> bubble = notifChild;
  // The target of 1.4 lies past 1.0, so the eased scale is sure to cross it; the number then
  // changes while the bubble is swollen.
  co_await waitUntil([bubble] { return !bubble || bubble->transform().localScale().x >= 1.0f; });
  co_await waitRealSeconds(0.25f);
  if (Text* t = notifNumber.get()) t->text = std::to_string(number);
  co_await waitRealSeconds(0.1f);
  sizeMultiplier = 1.0f;
  co_await waitRealSeconds(1.5f);
  endPoint = parked();
  running_ = false;
}

}  // namespace drovan
