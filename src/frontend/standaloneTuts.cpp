/*
 * Plays the overlay's animation on unscaled time, because update holds the time scale at 0 and
 * would otherwise freeze it too. The animator's speed doubles as the state: tutSTOP sets it to 0,
 * which waiting reads as a page on hold, and a tap on the button sets it back to 1.
 */
#include "frontend/standaloneTuts.h"

#include "input/DpadControl.h"
#include "input/TouchRules.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

void standaloneTuts::awake() {
  if (!anim) anim.reset(getComponent<Animator>());
  if (anim) anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  // With no root given, ByeBye destroys this component's own object.
  if (!tutMaster) tutMaster.reset(&gameObject());
  if (!dpad) dpad.reset(engine().findObjectOfType<DpadControl>());
}

void standaloneTuts::update() {
  if (tutID == 0 || tutID == 1) {
    time().timeScale = 0.0f;
    if (dpad) dpad->hide = 3.0f;
  }
  // waiting is also the null check for anim, which is used unguarded below.
  if (waiting() && nextBtn && GetTapped(input(), *nextBtn)) {
    anim->speed = 1.0f;
    if (tutMaster)
      if (auto* source = tutMaster->getComponent<AudioSource>(); source && nextSnd)
        source->playOneShot(nextSnd);
  }
}

void standaloneTuts::onAnimEvent(const AnimationEvent& event) {
  if (event.functionName == "tutSTOP") tutSTOP();
  if (event.functionName == "ByeBye") ByeBye();
}

void standaloneTuts::tutSTOP() {
  if (anim) anim->speed = 0.0f;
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
