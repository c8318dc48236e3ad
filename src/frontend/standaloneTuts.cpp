/*
 * Steps a paged animation through its speed: 0 is halted on a page, kTurnSpeed is turning.
 * update() lets a press turn the page, hurry the first one or queue a turn; the animation's stop
 * events then reach tutSTOP(), which plays a queued turn or halts.
 */
#include "frontend/standaloneTuts.h"

#include "input/DpadControl.h"
#include "input/TouchRules.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

void standaloneTuts::awake() {
  if (!anim) anim.reset(getComponent<Animator>());
  // Unscaled time keeps the pages moving while update() holds timeScale at 0.
  if (anim) anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  if (!tutMaster) tutMaster.reset(&gameObject());
  if (!dpad) dpad.reset(engine().findObjectOfType<DpadControl>());
}

void standaloneTuts::update() {
  if (tutID == 0 || tutID == 1) {
    time().timeScale = 0.0f;
    if (dpad) dpad->hide = 3.0f;
  }
  if (!anim || !nextPressed()) return;
  // During the first page, one press raises the speed to 8; another before the stop is queued.
  if (waiting())
    turnPage();
  else if (anim->speed < kTurnSpeed)
    anim->speed = kTurnSpeed;  // the first page comes in at once
  else
    ++pendingTurns_;
}

bool standaloneTuts::nextPressed() const {
  const Input& in = input();
  // An unset or inactive button blocks the keys as well as taps.
  if (!nextBtn || !nextBtn->gameObject().activeInHierarchy()) return false;
  return GetTapped(in, *nextBtn) ||
         (!in.isMobile() && (in.getKeyDown(Key::Space) || in.getKeyDown(Key::Return)));
}

void standaloneTuts::turnPage() {
  anim->speed = kTurnSpeed;
  if (tutMaster)
    if (auto* source = tutMaster->getComponent<AudioSource>(); source && nextSnd)
      source->playOneShot(nextSnd);
}

void standaloneTuts::onAnimEvent(const AnimationEvent& event) {
  if (event.functionName == "tutSTOP") tutSTOP();
  if (event.functionName == "ByeBye") ByeBye();
}

void standaloneTuts::tutSTOP() {
  if (!anim) return;
  // With one turn queued, this stop plays on and the next one halts.
  if (pendingTurns_ > 0) {
    --pendingTurns_;
    turnPage();
    return;
  }
  anim->speed = 0.0f;
}

void standaloneTuts::ByeBye() {
  if (tutMaster) engine().destroy(*tutMaster);
}

bool standaloneTuts::waiting() const {
  return anim && anim->speed <= 0.0f;
}

bool standaloneTuts::showingTutorial(const Engine& engine) {
  return engine.findObjectOfType<standaloneTuts>() != nullptr;
}

}  // namespace drovan
