/*
 * Turns a press held on the knob into a turn request. Each update first sets DIR from where the
 * previous frame left the knob, then reads touch or mouse, and last limits the knob's travel. The
 * animator's "grown" bool links the steps: it is set when growFloat reaches 1, lets drags move the
 * knob and DIR follow it, and is cleared by release(), which also centres the knob.
 */
#include "stealth/stealthLAF.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace drovan {

namespace {
constexpr float kTouchGrowth = 1.4f;
constexpr float kTouchDecay = 1.0f;
constexpr float kMouseRate = 2.6f;
}  // namespace

void stealthLAF::release() {
  startedMapTouch = false;
  finger_ = -1;
  if (lookAroundDwagger) lookAroundDwagger->anchoredPosition = {0.0f, 0.0f};
  if (eyeAnim) eyeAnim->setBool("grown", false);
  DIR = 0.0f;
}

void stealthLAF::moveKnob(Vector2 screenDelta) {
  RectTransform* knob = lookAroundDwagger.get();
  if (!knob) return;
  float scale = 1.0f;
  // Screen pixels become canvas units: at a scale factor of 2, a 30-pixel drag moves the knob 15.
  if (Canvas* c = knob->gameObject().getComponentInParent<Canvas>())
    if (c->scaleFactor() > 0.0f) scale = 1.0f / c->scaleFactor();
  knob->anchoredPosition.x += screenDelta.x * scale;
}

void stealthLAF::update() {
  const float dt = time().unscaledDeltaTime();
  Animator* eye = eyeAnim.get();
  RectTransform* knob = lookAroundDwagger.get();
  const bool grown = eye && eye->getBool("grown");
  if (grown && knob) {
    const float x = knob->anchoredPosition.x;
    // With the knob at 100, this variant asks for 0.5 and the other for a full 1.
    if (hunt)
      DIR = std::abs(x) > 20.0f ? x / 200.0f : 0.0f;
    else
      DIR = x < -30.0f ? -1.0f : x > 30.0f ? 1.0f : 0.0f;
  } else if (eye) {
    // growFloat is the clip's playback position, so letting go early runs the growth backwards as
    // it falls.
    eye->play("LAF_grow", 0, std::clamp(growFloat, 0.0f, 1.0f));
  }

  if (!CANTDO && knob) {
    const Input& in = input();
    auto grow = [&](float rate) {
      if (growFloat < 1.0f) {
        growFloat += rate * dt;
        if (growFloat >= 1.0f && eye) eye->setBool("grown", true);
      }
    };
    if (in.isMobile()) {
      const Touch* held = nullptr;
      for (const Touch& t : in.touches()) {
        if (t.phase == TouchPhase::Began && !startedMapTouch &&
            containsScreenPoint(*knob, t.position)) {
          startedMapTouch = true;
          finger_ = t.fingerId;
          startPos = t.position;
          // Growth starts below zero, so a full hold covers 1.1: about 0.79 s by touch, 0.42 s by
          // mouse.
          growFloat = -0.1f;
        }
        if (startedMapTouch && t.fingerId == finger_) held = &t;
      }
      if (held) {
        if (held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled) {
          release();
        } else {
          grow(kTouchGrowth);
          if (eye && eye->getBool("grown")) moveKnob(held->deltaPosition);
        }
      } else {
        if (growFloat > 0.0f) growFloat -= kTouchDecay * dt;
        // The held finger is no longer listed, so the hold ends without an Ended phase.
        if (startedMapTouch) release();
      }
    } else {
      if (in.getMouseButtonDown(0) && containsScreenPoint(*knob, in.mousePosition())) {
        startedMapTouch = true;
        startPos = in.mousePosition();
        growFloat = -0.1f;
      }
      if (startedMapTouch && in.getMouseButton(0)) {
        grow(kMouseRate);
        if (eye && eye->getBool("grown")) moveKnob(in.mouseDelta());
      } else {
        if (growFloat > 0.0f) growFloat -= kMouseRate * dt;
        if (startedMapTouch) release();
      }
    }
  } else if (CANTDO && startedMapTouch) {
    release();
  }

  if (knob) {
    // moveKnob adds drags without a limit; the knob is brought back into range here.
    knob->anchoredPosition.y = kKnobHeight;
    knob->anchoredPosition.x = std::clamp(knob->anchoredPosition.x, -kKnobReach, kKnobReach);
  }
  if (hunt && childTemp && knob)
    childTemp->setLocalRotationZ(knob->anchoredPosition.x >= 0.0f ? 0.0f : 180.0f);
}

}  // namespace drovan
