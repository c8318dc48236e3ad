/*
 * Builds the state machines that animate the chase: horses, riders, and the banners, fades and
 * markers drawn over them. In each builder chain, calls after state() shape that state and calls
 * after transition() shape that transition, so their order matters. Horse and rider machines share
 * state names and lengths because the rider figure mirrors the horse. Machines that take no
 * argument are built on the first call and then shared by every caller; those with an argument are
 * built anew each time.
 */
#include "chase/ChaseNames.h"
#include "content/ChaseContent.h"
#include "platform/anim/AnimatorControllerBuilder.h"

namespace drovan::chaseAnim {

namespace {

// The galloping horse, steered by `steer`; a simple chaser's horse ends its trip with "dead".
std::shared_ptr<const AnimatorController> horseMachine(float gallop, const char* steer,
                                                       bool deadAfterTrip) {
  using B = AnimatorControllerBuilder;
  // The steering parameter scales the rate, so half steering at 75 turns at 37.5. Only MOTION has
  // a turn rate, so the clips do not turn the horse during a jump, a shift or a trip.
  const auto turn = [steer](float rate) { return ParamExpr::param(steer, rate); };
  // `grounded` starts true, as otherwise MOTION would slip into FALLING before the first ground
  // ray has reported. In JUMP, YControl stays at 1 until 0.97, the point where the height curve is
  // back at 0, and has dropped to 0 by 0.99; riderControl::onAnimatorMove() thus takes the height
  // from the clip for the flight and returns it to physics at landing. Move one curve's end and
  // the other has to follow. Speeds are shares of the gallop: with a gallop of 10, JUMP keeps 10
  // and TRIP has 4.
  B b(deadAfterTrip ? "simpleHorse" : "horse");
  b.floatParam(steer)
      .floatParam(chaseanim::YControl)
      .floatParam(chaseanim::nTime)
      .floatParam(chaseanim::shotLoc)
      .floatParam(chaseanim::grind)
      .boolParam(chaseanim::grounded, true)
      .boolParam(chaseanim::dead)
      .state(chaseanim::MOTION)
      .length(0.6f)
      .loop()
      .forward(gallop)
      .turnRate(turn(75.0f))
      .event(0.1f, "onAnimEvent", "hoof")
      // A leap of about a metre and a quarter, over a fallen log, never over the rails: up in
      // the first fifth of the state, high through its middle, and down just before it ends, so
      // the whole flight is the jump (a lawman cannot take a horse that is still in the air).
      .state(chaseanim::JUMP)
      .tag(chaseanim::tagMidair)
      .length(1.25f)
      .forward(gallop)
      .verticalCurve({{0.0f, 0.0f},
                      {0.07f, 0.6f},
                      {0.15f, 0.97f},
                      {0.25f, 1.17f},
                      {0.5f, 1.3f},
                      {0.75f, 1.17f},
                      {0.86f, 0.95f},
                      {0.92f, 0.55f},
                      {0.97f, 0.0f},
                      {1.0f, 0.0f}})
      .parameterCurve(chaseanim::YControl,
                      {{0.0f, 1.0f}, {0.97f, 1.0f}, {0.99f, 0.0f}, {1.0f, 0.0f}})
      .event(0.05f, "onAnimEvent", "sfx_jump")
      .state(chaseanim::SHIFT)
      .length(0.5f)
      .forward(gallop)
      .sideways(9.0f)
      .state(chaseanim::TRIP)
      .tag(chaseanim::tagDed)
      .length(1.4f)
      .forward(gallop * 0.4f)
      .event(0.1f, "onAnimEvent", "sfx_hurt");
  // The chain is broken off here while TRIP is still the current state, so the event lands on
  // TRIP; after the next state() it would belong to CRASH. It fires about 1.39 s into the 1.4 s,
  // and riderControl::onAnimEvent() then removes the horse.
  if (deadAfterTrip) b.event(0.99f, "onAnimEvent", "dead");
  // CRASH has no forward motion, so its clip stops the horse where it struck. Only MOTION leads to
  // FALLING, which means that losing the ground in mid-jump does not cut the jump short: JUMP
  // first runs to its end, and MOTION then falls if there is still no ground. TRIP, CRASH and
  // REARING have no transition out, so the machine stays in them until another state is played
  // from outside.
  return b.state(chaseanim::CRASH)
      .tag(chaseanim::tagDed)
      .length(1.2f)
      .event(0.05f, "onAnimEvent", "sfx_hurt")
      .state(chaseanim::INJURED)
      .length(0.6f)
      .forward(gallop * 0.6f)
      .state(chaseanim::FALLING)
      .tag(chaseanim::tagMidair)
      .length(0.8f)
      .loop()
      .forward(gallop * 0.5f)
      .state(chaseanim::REARING)
      .length(1.0f)
      .loop()
      .defaultState(chaseanim::MOTION)
      .transition(chaseanim::JUMP, chaseanim::MOTION)
      .exitTime(1.0f)
      .duration(0.1f)
      .transition(chaseanim::SHIFT, chaseanim::MOTION)
      .exitTime(1.0f)
      .duration(0.1f)
      .transition(chaseanim::INJURED, chaseanim::MOTION)
      .exitTime(1.0f)
      .duration(0.1f)
      .transition(chaseanim::MOTION, chaseanim::FALLING)
      .ifFalse(chaseanim::grounded)
      .duration(0.2f)
      .transition(chaseanim::FALLING, chaseanim::MOTION)
      .ifTrue(chaseanim::grounded)
      .duration(0.2f)
      .build();
}

}  // namespace

// Steered by `Turn`, with no "dead" event at the end of a trip, so tripping does not by itself
// remove this horse.
std::shared_ptr<const AnimatorController> horse(float gallop) {
  return horseMachine(gallop, chaseanim::Turn, false);
}

// Steered by `turn`, the parameter riderControl::update() reads from the horse and hands to the
// rider. The trip ends in "dead", so this horse does not get up from it.
std::shared_ptr<const AnimatorController> simpleHorse(float gallop) {
  return horseMachine(gallop, chaseanim::turn, true);
}

// None of these states has forward or turning motion: the figure is carried by the horse. The
// states it shares with horseMachine() have the same lengths, such as 1.25 s for JUMP and 1.4 s
// for TRIP, so a mirrored state ends together with the horse's. Change a length in one machine and
// the two drift apart.
std::shared_ptr<const AnimatorController> rider() {
  using B = AnimatorControllerBuilder;
  // JUMP, SHIFT and INJURED return to MOTION by themselves in the horse machine but not here; for
  // a jump the way back comes from mirroring the horse's MOTION. HIT_GROUND, THROW and FIRE have
  // no counterpart on the horse, so they carry their own way back, while AIM loops until another
  // state is played. "Toss" comes at 0.35 of the 0.5 s throw, about 0.18 s in, which is when the
  // item leaves the hand.
  static const auto c = B("rider")
                            .floatParam(chaseanim::Turn)
                            .floatParam(chaseanim::shotLoc)
                            .floatParam(chaseanim::nTime)
                            .boolParam(chaseanim::riderOnly)
                            .floatParam(chaseanim::relX)
                            .floatParam(chaseanim::relZ)
                            .floatParam(chaseanim::switching)
                            .state(chaseanim::MOTION)
                            .length(0.6f)
                            .loop()
                            .state(chaseanim::JUMP)
                            .length(1.25f)
                            .state(chaseanim::SHIFT)
                            .length(0.5f)
                            .state(chaseanim::TRIP)
                            .length(1.4f)
                            .state(chaseanim::CRASH)
                            .length(1.2f)
                            .state(chaseanim::INJURED)
                            .length(0.6f)
                            .state(chaseanim::FALLING)
                            .length(0.8f)
                            .loop()
                            .state(chaseanim::REARING)
                            .length(1.0f)
                            .loop()
                            .state(chaseanim::HIT_GROUND)
                            .length(0.3f)
                            .state(chaseanim::THROW)
                            .tag(chaseanim::tagIndie)
                            .length(0.5f)
                            .event(0.35f, "onAnimEvent", "Toss")
                            .state(chaseanim::AIM)
                            .tag(chaseanim::tagIndie)
                            .length(1.0f)
                            .loop()
                            .state(chaseanim::FIRE)
                            .tag(chaseanim::tagIndie)
                            .clip("shoot")
                            .length(0.6f)
                            .defaultState(chaseanim::MOTION)
                            .transition(chaseanim::HIT_GROUND, chaseanim::MOTION)
                            .exitTime(1.0f)
                            .duration(0.1f)
                            .transition(chaseanim::THROW, chaseanim::MOTION)
                            .exitTime(1.0f)
                            .duration(0.1f)
                            .transition(chaseanim::FIRE, chaseanim::MOTION)
                            .exitTime(1.0f)
                            .duration(0.1f)
                            .build();
  return c;
}

// The two slides run through and hide themselves again, whereas PROMPT and CAPTURED have no way
// out and stay up. PROMPT is taken down by playing PROMPT_END, which starts with the plank at the
// height of 120 where PROMPT left it, so nothing jumps.
std::shared_ptr<const AnimatorController> banner() {
  using B = AnimatorControllerBuilder;
  // Each state sets the alpha of "Prompt", even where it is just 0, so that a prompt shown earlier
  // cannot linger into a slide or a capture. In a slide the plank rests in the middle from 0.15 to
  // 0.85 of 1.5 s, a little over a second to read it. The slides and PROMPT_END finish fully
  // transparent, which is why they can switch to `hidden` with no blend. "captured" fires halfway
  // through its state, 1 s after the stamp begins to shrink into place.
  static const auto c =
      B("banner")
          .state(chaseanim::hidden)
          .canvasAlpha("", {{0, 0}}, true)
          .canvasAlpha("Prompt", {{0, 0}}, true)
          .state(chaseanim::SLIDE_LEFT)
          .length(1.5f)
          .canvasAlpha("", {{0, 0}, {0.1f, 1}, {0.85f, 1}, {1, 0}})
          .anchoredPosition(
              "Plank", {{0, {900, 120}}, {0.15f, {0, 120}}, {0.85f, {0, 120}}, {1, {-900, 120}}})
          .canvasAlpha("Prompt", {{0, 0}}, true)
          .state(chaseanim::SLIDE_RIGHT)
          .length(1.5f)
          .canvasAlpha("", {{0, 0}, {0.1f, 1}, {0.85f, 1}, {1, 0}})
          .anchoredPosition(
              "Plank", {{0, {-900, 120}}, {0.15f, {0, 120}}, {0.85f, {0, 120}}, {1, {900, 120}}})
          .canvasAlpha("Prompt", {{0, 0}}, true)
          .state(chaseanim::PROMPT)
          .length(0.5f)
          .canvasAlpha("", {{0, 0}, {0.4f, 1}})
          .anchoredPosition("Plank", {{0, {0, 420}}, {0.6f, {0, 120}}})
          .canvasAlpha("Prompt", {{0, 0}, {0.8f, 0}, {1, 1}})
          .state(chaseanim::PROMPT_END)
          .length(0.6f)
          .canvasAlpha("", {{0, 1}, {1, 0}})
          .anchoredPosition("Plank", {{0, {0, 120}}, {1, {0, 420}}})
          .canvasAlpha("Prompt", {{0, 1}, {0.5f, 0}})
          .state(chaseanim::CAPTURED)
          .length(2.0f)
          .canvasAlpha("", {{0, 0}, {0.1f, 1}})
          .localScale("Plank", {{0, {2.2f, 2.2f, 1}}, {0.15f, {1, 1, 1}}})
          .anchoredPosition("Plank", {{0, {0, 120}}}, true)
          .canvasAlpha("Prompt", {{0, 0}}, true)
          .event(0.5f, "onAnimEvent", "captured")
          .defaultState(chaseanim::hidden)
          .transition(chaseanim::SLIDE_LEFT, chaseanim::hidden)
          .exitTime(1.0f)
          .duration(0.0f)
          .transition(chaseanim::SLIDE_RIGHT, chaseanim::hidden)
          .exitTime(1.0f)
          .duration(0.0f)
          .transition(chaseanim::PROMPT_END, chaseanim::hidden)
          .exitTime(1.0f)
          .duration(0.0f)
          .build();
  return c;
}

// The default state starts on full white, so a scene with this fader opens white, holds it for
// 0.36 s and clears by 1.2 s. There are no transitions: fade_out and fade_cutBlack end on full
// black and stay there until another state is played. Each state sets its own colour, because the
// one played before may have left white or black behind.
std::shared_ptr<const AnimatorController> fader() {
  using B = AnimatorControllerBuilder;
  static const auto c = B("chaseFader")
                            .boolParam(chaseanim::reddy)
                            .state(chaseanim::whitefull)
                            .length(1.2f)
                            .canvasAlpha("", {{0, 1}, {0.3f, 1}, {1, 0}})
                            .imageColor("", {{0, Color::white()}}, true)
                            .state(chaseanim::fade_out)
                            .length(1.0f)
                            .canvasAlpha("", {{0, 0}, {1, 1}})
                            .imageColor("", {{0, Color::black()}}, true)
                            .state(chaseanim::fade_cutBlack)
                            .length(0.1f)
                            .canvasAlpha("", {{0, 1}}, true)
                            .imageColor("", {{0, Color::black()}}, true)
                            .defaultState(chaseanim::whitefull)
                            .build();
  return c;
}

// A single state that fades in within 0.16 s, stays until 1.6 s and is clear again at 2 s. With no
// idle state it ends transparent by its own curve; playing it again starts it over.
std::shared_ptr<const AnimatorController> notify() {
  using B = AnimatorControllerBuilder;
  static const auto c = B("notify")
                            .state(chaseanim::NOTIFY)
                            .length(2.0f)
                            .canvasAlpha("", {{0, 0}, {0.08f, 1}, {0.8f, 1}, {1, 0}})
                            .localScale("", {{0, {1.3f, 1.3f, 1}}, {0.1f, {1, 1, 1}}})
                            .build();
  return c;
}

// Unlike the notice above, this one rests in a transparent idle state, so it stays unseen until
// WIPEOUT is played. The last alpha key is 0, so the switch back to idle without a blend does not
// show.
std::shared_ptr<const AnimatorController> wipeout() {
  using B = AnimatorControllerBuilder;
  static const auto c = B("wipeout")
                            .state(chaseanim::idle)
                            .canvasAlpha("", {{0, 0}}, true)
                            .state(chaseanim::WIPEOUT)
                            .length(1.6f)
                            .canvasAlpha("", {{0, 0}, {0.08f, 1}, {0.8f, 1}, {1, 0}})
                            .localScale("", {{0, {1.6f, 1.6f, 1}}, {0.12f, {1, 1, 1}}})
                            .defaultState(chaseanim::idle)
                            .transition(chaseanim::WIPEOUT, chaseanim::idle)
                            .exitTime(1.0f)
                            .duration(0.0f)
                            .build();
  return c;
}

// Being shootable outranks being close: it can take over from either other state. When it ends,
// the marker goes to markerFar first and from there to markerClose if that flag is still set, so a
// close target's marker dips toward transparent for a moment before it pulses red again.
std::shared_ptr<const AnimatorController> marker() {
  using B = AnimatorControllerBuilder;
  // canTransitionToSelf(false) matters because the flag stays true for as long as the target is in
  // the sights: without it the any-state transition could keep restarting the pulse. Both pulses
  // begin and end on the same colour, so the loop has no visible seam. `markerClose` and
  // `shootable` each name a parameter and a state, so renaming one changes both uses.
  static const auto c = B("marker")
                            .boolParam(chaseanim::markerClose)
                            .boolParam(chaseanim::shootable)
                            .state(chaseanim::markerFar)
                            .imageColor("", {{0, Color{0.85f, 0.12f, 0.08f, 0.0f}}}, true)
                            .state(chaseanim::markerClose)
                            .length(0.5f)
                            .loop()
                            .imageColor("", {{0, Color{0.85f, 0.12f, 0.08f, 0.9f}},
                                             {0.5f, Color{0.85f, 0.12f, 0.08f, 0.5f}},
                                             {1, Color{0.85f, 0.12f, 0.08f, 0.9f}}})
                            // In the sharpshooter's sights: a quick gold pulse.
                            .state(chaseanim::shootable)
                            .length(0.35f)
                            .loop()
                            .imageColor("", {{0, Color{1.0f, 0.85f, 0.2f, 1.0f}},
                                             {0.5f, Color{1.0f, 0.95f, 0.6f, 0.55f}},
                                             {1, Color{1.0f, 0.85f, 0.2f, 1.0f}}})
                            .defaultState(chaseanim::markerFar)
                            .anyState(chaseanim::shootable)
                            .ifTrue(chaseanim::shootable)
                            .canTransitionToSelf(false)
                            .duration(0.1f)
                            .transition(chaseanim::shootable, chaseanim::markerFar)
                            .ifFalse(chaseanim::shootable)
                            .duration(0.2f)
                            .transition(chaseanim::markerFar, chaseanim::markerClose)
                            .ifTrue(chaseanim::markerClose)
                            .duration(0.2f)
                            .transition(chaseanim::markerClose, chaseanim::markerFar)
                            .ifFalse(chaseanim::markerClose)
                            .duration(0.2f)
                            .build();
  return c;
}

// One looping state that animates nothing; the machine is there to hold the `aim` flag.
std::shared_ptr<const AnimatorController> aimOverlay() {
  static const auto c = AnimatorControllerBuilder("aimOverlay")
                            .boolParam(chaseanim::aim)
                            .state(chaseanim::idle)
                            .loop()
                            .build();
  return c;
}

// The poster comes up from 700 below, overshoots to 10 and settles at 0.7 of the second.
// "confirmStats" fires at 0.9, so whatever it sets off begins with the poster at rest. Nothing
// leads out of SHOW, so the poster stays up.
std::shared_ptr<const AnimatorController> results() {
  using B = AnimatorControllerBuilder;
  static const auto c =
      B("results")
          .state(chaseanim::SHOW)
          .length(1.0f)
          .canvasAlpha("", {{0, 0}, {0.3f, 1}})
          .anchoredPosition("Poster", {{0, {0, -700}}, {0.6f, {0, 10}}, {0.7f, {0, 0}}})
          .event(0.9f, "onAnimEvent", "confirmStats")
          .build();
  return c;
}

// Grows the object from 0.3 of its size to full size in 0.4 s and leaves it there.
std::shared_ptr<const AnimatorController> drop() {
  static const auto c = AnimatorControllerBuilder("drop")
                            .state(chaseanim::DROP)
                            .length(0.4f)
                            .localScale("", {{0, {0.3f, 0.3f, 0.3f}}, {1, {1, 1, 1}}})
                            .build();
  return c;
}

// A hit stretches the picture, more in height than in width, and lets it shrink back within 0.3 s.
// The scale is 1 again when HURT ends, so the unblended return to idle does not show.
std::shared_ptr<const AnimatorController> hurt() {
  static const auto c = AnimatorControllerBuilder("bossHurt")
                            .state(chaseanim::idle)
                            .state(chaseanim::HURT)
                            .length(0.3f)
                            .localScale("", {{0, {1.15f, 1.3f, 1}}, {1, {1, 1, 1}}})
                            .defaultState(chaseanim::idle)
                            .transition(chaseanim::HURT, chaseanim::idle)
                            .exitTime(1.0f)
                            .duration(0.0f)
                            .build();
  return c;
}

// The length comes from the caller, so the controller cannot be kept in a static like the others:
// that would hold on to the first caller's length. The keys are fractions and stretch with it: for
// 5 s the fade in takes 0.4 s and the fade out starts at 4.6 s. The poster shrinks into place over
// the first tenth, then creeps up to 1.05 so the picture is not quite still.
std::shared_ptr<const AnimatorController> gameoverSequence(float seconds) {
  return AnimatorControllerBuilder("gameoverSequence")
      .state(chaseanim::PLAY)
      .length(seconds)
      .canvasAlpha("", {{0, 0}, {0.08f, 1}, {0.92f, 1}, {1, 0}})
      .localScale("Poster", {{0, {1.25f, 1.25f, 1}}, {0.1f, {1, 1, 1}}, {1, {1.05f, 1.05f, 1}}})
      .build();
}

}  // namespace drovan::chaseAnim
