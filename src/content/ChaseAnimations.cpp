/*
 * Builds the state machines that move the chase's horses, riders, banners, fades and panels,
 * written as states with timed curves, events and transitions. Nothing plays here: a controller is
 * handed to an Animator, and a state that no transition leads to has to be started by the code
 * that uses it. Curve keys and event times are fractions of a state's length, so changing the
 * length moves them too. Builders without an argument make their controller on the first call and
 * share it afterwards; those given a speed or a duration build a new one per call. Both kinds of
 * horse come from one private builder.
 */
#include "content/ChaseContent.h"
#include "platform/anim/AnimatorControllerBuilder.h"

namespace drovan::chaseAnim {

namespace {

// The galloping horse, steered by `steer`; a simple chaser's horse ends its trip with "dead".
std::shared_ptr<const AnimatorController> horseMachine(float gallop, const char* steer,
                                                       bool deadAfterTrip) {
  using B = AnimatorControllerBuilder;
  // Ties the turn rate to the steering parameter instead of a fixed number. MOTION is the one
  // state that uses it, so this machine does not steer a horse that is jumping, shifting or
  // tripping.
  const auto turn = [steer](float rate) { return ParamExpr::param(steer, rate); };
  B b(deadAfterTrip ? "simpleHorse" : "horse");
  // Settings belong to the state named last, so they must stay below their own state call.
  // "grounded" starts true, or the machine would leave MOTION for FALLING at once. JUMP also
  // drives YControl: it holds 1 up to 0.4 of the 0.9 seconds (0.36 s), drops to 0 by 0.45 (0.405
  // s) and stays there until the jump ends.
  b.floatParam(steer)
      .floatParam("YControl")
      .floatParam("nTime")
      .floatParam("shotLoc")
      .floatParam("grind")
      .boolParam("grounded", true)
      .boolParam("dead")
      .state("MOTION")
      .length(0.6f)
      .loop()
      .forward(gallop)
      .turnRate(turn(75.0f))
      .event(0.1f, "onAnimEvent", "hoof")
      .state("JUMP")
      .tag("midair")
      .length(0.9f)
      .forward(gallop)
      .vertical(9.0f)
      .parameterCurve("YControl", {{0.0f, 1.0f}, {0.4f, 1.0f}, {0.45f, 0.0f}, {1.0f, 0.0f}})
      .event(0.05f, "onAnimEvent", "sfx_jump")
      .state("SHIFT")
      .length(0.5f)
      .forward(gallop)
      .sideways(9.0f)
      .state("TRIP")
      .tag("ded")
      .length(1.4f)
      .forward(gallop * 0.4f)
      .event(0.1f, "onAnimEvent", "sfx_hurt");
  // Must stay between the TRIP and CRASH states, since an event joins the state described last. At
  // 0.99 of 1.4 seconds it fires after about 1.39 s, just before the trip has played out.
  if (deadAfterTrip) b.event(0.99f, "onAnimEvent", "dead");
  // JUMP, SHIFT and INJURED return to MOTION by themselves. TRIP, CRASH and REARING have no way
  // out, so the horse stays in them until code plays another state. FALLING is entered from MOTION
  // alone: a jump that ends in the air passes through MOTION first and then falls because
  // "grounded" is still false.
  return b.state("CRASH")
      .tag("ded")
      .length(1.2f)
      .event(0.05f, "onAnimEvent", "sfx_hurt")
      .state("INJURED")
      .length(0.6f)
      .forward(gallop * 0.6f)
      .state("FALLING")
      .tag("midair")
      .length(0.8f)
      .loop()
      .forward(gallop * 0.5f)
      .state("REARING")
      .length(1.0f)
      .loop()
      .defaultState("MOTION")
      .transition("JUMP", "MOTION")
      .exitTime(1.0f)
      .duration(0.1f)
      .transition("SHIFT", "MOTION")
      .exitTime(1.0f)
      .duration(0.1f)
      .transition("INJURED", "MOTION")
      .exitTime(1.0f)
      .duration(0.1f)
      .transition("MOTION", "FALLING")
      .ifFalse("grounded")
      .duration(0.2f)
      .transition("FALLING", "MOTION")
      .ifTrue("grounded")
      .duration(0.2f)
      .build();
}

}  // namespace

// Steers by "Turn" with a capital, where the simple horse uses "turn"; the code that sets the
// parameter has to use the same spelling. The result is not cached, because the gallop speed is
// baked into the states.
std::shared_ptr<const AnimatorController> horse(float gallop) {
  return horseMachine(gallop, "Turn", false);
}

// Passes true for the closing "dead" event, which is the one difference from the other horse
// besides the controller's name and the steering parameter.
std::shared_ptr<const AnimatorController> simpleHorse(float gallop) {
  return horseMachine(gallop, "turn", true);
}

// Repeats the horse's states with the same names and lengths, so the figure keeps step with the
// horse when both are started together. It has no forward, sideways or vertical movement of its
// own; the horse carries it. If a length changes in the horse's machine, change it here too.
std::shared_ptr<const AnimatorController> rider() {
  using B = AnimatorControllerBuilder;
  // HIT GROUND, THROW and FIRE fall back to MOTION when they end. AIM loops and the mirrored horse
  // states have no exit, so whoever starts them must also end them. THROW sends "Toss" at 0.35 of
  // half a second, about 0.18 s in, when the arm has swung and the object should leave the hand.
  static const auto c = B("rider")
                            .floatParam("Turn")
                            .floatParam("shotLoc")
                            .floatParam("nTime")
                            .boolParam("riderOnly")
                            .floatParam("relX")
                            .floatParam("relZ")
                            .floatParam("switching")
                            .state("MOTION")
                            .length(0.6f)
                            .loop()
                            .state("JUMP")
                            .length(0.9f)
                            .state("SHIFT")
                            .length(0.5f)
                            .state("TRIP")
                            .length(1.4f)
                            .state("CRASH")
                            .length(1.2f)
                            .state("INJURED")
                            .length(0.6f)
                            .state("FALLING")
                            .length(0.8f)
                            .loop()
                            .state("REARING")
                            .length(1.0f)
                            .loop()
                            .state("HIT GROUND")
                            .length(0.3f)
                            .state("THROW")
                            .tag("indie")
                            .length(0.5f)
                            .event(0.35f, "onAnimEvent", "Toss")
                            .state("AIM")
                            .tag("indie")
                            .length(1.0f)
                            .loop()
                            .state("FIRE")
                            .tag("indie")
                            .clip("shoot")
                            .length(0.6f)
                            .defaultState("MOTION")
                            .transition("HIT GROUND", "MOTION")
                            .exitTime(1.0f)
                            .duration(0.1f)
                            .transition("THROW", "MOTION")
                            .exitTime(1.0f)
                            .duration(0.1f)
                            .transition("FIRE", "MOTION")
                            .exitTime(1.0f)
                            .duration(0.1f)
                            .build();
  return c;
}

std::shared_ptr<const AnimatorController> banner() {
  using B = AnimatorControllerBuilder;
  // A slide brings the plank in from 900 units to one side by 0.15 of 1.5 seconds (0.225 s), holds
  // it until 1.275 s and carries it out on the other side. PROMPT stays up until code plays PROMPT
  // END, and CAPTURED stays as well, sending "captured" after one second. The returns to "hidden"
  // need no blend, because those states have already faded to zero.
  static const auto c =
      B("banner")
          .state("hidden")
          .canvasAlpha("", {{0, 0}}, true)
          .canvasAlpha("Prompt", {{0, 0}}, true)
          .state("SLIDE LEFT")
          .length(1.5f)
          .canvasAlpha("", {{0, 0}, {0.1f, 1}, {0.85f, 1}, {1, 0}})
          .anchoredPosition(
              "Plank", {{0, {900, 120}}, {0.15f, {0, 120}}, {0.85f, {0, 120}}, {1, {-900, 120}}})
          .canvasAlpha("Prompt", {{0, 0}}, true)
          .state("SLIDE RIGHT")
          .length(1.5f)
          .canvasAlpha("", {{0, 0}, {0.1f, 1}, {0.85f, 1}, {1, 0}})
          .anchoredPosition(
              "Plank", {{0, {-900, 120}}, {0.15f, {0, 120}}, {0.85f, {0, 120}}, {1, {900, 120}}})
          .canvasAlpha("Prompt", {{0, 0}}, true)
          .state("PROMPT")
          .length(0.5f)
          .canvasAlpha("", {{0, 0}, {0.4f, 1}})
          .anchoredPosition("Plank", {{0, {0, 420}}, {0.6f, {0, 120}}})
          .canvasAlpha("Prompt", {{0, 0}, {0.8f, 0}, {1, 1}})
          .state("PROMPT END")
          .length(0.6f)
          .canvasAlpha("", {{0, 1}, {1, 0}})
          .anchoredPosition("Plank", {{0, {0, 120}}, {1, {0, 420}}})
          .canvasAlpha("Prompt", {{0, 1}, {0.5f, 0}})
          .state("CAPTURED")
          .length(2.0f)
          .canvasAlpha("", {{0, 0}, {0.1f, 1}})
          .localScale("Plank", {{0, {2.2f, 2.2f, 1}}, {0.15f, {1, 1, 1}}})
          .anchoredPosition("Plank", {{0, {0, 120}}}, true)
          .canvasAlpha("Prompt", {{0, 0}}, true)
          .event(0.5f, "onAnimEvent", "captured")
          .defaultState("hidden")
          .transition("SLIDE LEFT", "hidden")
          .exitTime(1.0f)
          .duration(0.0f)
          .transition("SLIDE RIGHT", "hidden")
          .exitTime(1.0f)
          .duration(0.0f)
          .transition("PROMPT END", "hidden")
          .exitTime(1.0f)
          .duration(0.0f)
          .build();
  return c;
}

std::shared_ptr<const AnimatorController> fader() {
  using B = AnimatorControllerBuilder;
  // "whitefull" is the default, so a new fader starts opaque white without being told, holds for
  // 0.36 s and is clear at 1.2 s. No transitions join the states: code picks the slow fade to
  // black or the instant cut, and the black then stays.
  static const auto c = B("chaseFader")
                            .boolParam("reddy")
                            .state("whitefull")
                            .length(1.2f)
                            .canvasAlpha("", {{0, 1}, {0.3f, 1}, {1, 0}})
                            .imageColor("", {{0, Color::white()}}, true)
                            .state("fade_out")
                            .length(1.0f)
                            .canvasAlpha("", {{0, 0}, {1, 1}})
                            .imageColor("", {{0, Color::black()}}, true)
                            .state("fade_cutBlack")
                            .length(0.1f)
                            .canvasAlpha("", {{0, 1}}, true)
                            .imageColor("", {{0, Color::black()}}, true)
                            .defaultState("whitefull")
                            .build();
  return c;
}

std::shared_ptr<const AnimatorController> notify() {
  using B = AnimatorControllerBuilder;
  // A single state that appears within 0.16 s, holds until 1.6 s and is gone at 2 s, while its
  // size settles from 1.3 to 1. With no idle state to return to, it suits an object that is shown
  // for one message.
  static const auto c = B("notify")
                            .state("NOTIFY")
                            .length(2.0f)
                            .canvasAlpha("", {{0, 0}, {0.08f, 1}, {0.8f, 1}, {1, 0}})
                            .localScale("", {{0, {1.3f, 1.3f, 1}}, {0.1f, {1, 1, 1}}})
                            .build();
  return c;
}

std::shared_ptr<const AnimatorController> wipeout() {
  using B = AnimatorControllerBuilder;
  // The same pop and fade as a notification, but resting in an invisible "idle" before and after.
  // The pop-up can therefore stay on the screen's tree and be played again for the next wipeout.
  static const auto c = B("wipeout")
                            .state("idle")
                            .canvasAlpha("", {{0, 0}}, true)
                            .state("WIPEOUT")
                            .length(1.6f)
                            .canvasAlpha("", {{0, 0}, {0.08f, 1}, {0.8f, 1}, {1, 0}})
                            .localScale("", {{0, {1.6f, 1.6f, 1}}, {0.12f, {1, 1, 1}}})
                            .defaultState("idle")
                            .transition("WIPEOUT", "idle")
                            .exitTime(1.0f)
                            .duration(0.0f)
                            .build();
  return c;
}

std::shared_ptr<const AnimatorController> marker() {
  using B = AnimatorControllerBuilder;
  // The marker is invisible while "close" is false. Once it is true the image pulses between 0.9
  // and 0.5 twice a second; the curve ends on the value it starts with, so the loop has no jump.
  // The name "close" is used for both the parameter and the state.
  static const auto c = B("marker")
                            .boolParam("close")
                            .boolParam("shootable")
                            .state("far")
                            .imageAlpha("", {{0, 0}}, true)
                            .state("close")
                            .length(0.5f)
                            .loop()
                            .imageAlpha("", {{0, 0.9f}, {0.5f, 0.5f}, {1, 0.9f}})
                            .defaultState("far")
                            .transition("far", "close")
                            .ifTrue("close")
                            .duration(0.2f)
                            .transition("close", "far")
                            .ifFalse("close")
                            .duration(0.2f)
                            .build();
  return c;
}

std::shared_ptr<const AnimatorController> aimOverlay() {
  // Animates nothing itself: one looping state gives the Animator something to rest in while it
  // carries the "aim" bool.
  static const auto c =
      AnimatorControllerBuilder("aimOverlay").boolParam("aim").state("idle").loop().build();
  return c;
}

std::shared_ptr<const AnimatorController> results() {
  using B = AnimatorControllerBuilder;
  // The poster rises from 700 units below, overshoots by 10 at 0.6 s and settles at 0.7 s.
  // "confirmStats" comes at 0.9 s, after the poster has stopped moving.
  static const auto c =
      B("results")
          .state("SHOW")
          .length(1.0f)
          .canvasAlpha("", {{0, 0}, {0.3f, 1}})
          .anchoredPosition("Poster", {{0, {0, -700}}, {0.6f, {0, 10}}, {0.7f, {0, 0}}})
          .event(0.9f, "onAnimEvent", "confirmStats")
          .build();
  return c;
}

std::shared_ptr<const AnimatorController> drop() {
  // Grows the object from 0.3 of its size to full size in 0.4 s; the curve sets the scale
  // outright, so the animated object should be one whose resting scale is 1.
  static const auto c = AnimatorControllerBuilder("drop")
                            .state("DROP")
                            .length(0.4f)
                            .localScale("", {{0, {0.3f, 0.3f, 0.3f}}, {1, {1, 1, 1}}})
                            .build();
  return c;
}

std::shared_ptr<const AnimatorController> hurt() {
  // Starts at the stretched size and eases back to 1 in 0.3 s. It ends on the normal scale, so the
  // cut to "idle" is not visible.
  static const auto c = AnimatorControllerBuilder("bossHurt")
                            .state("idle")
                            .state("HURT")
                            .length(0.3f)
                            .localScale("", {{0, {1.15f, 1.3f, 1}}, {1, {1, 1, 1}}})
                            .defaultState("idle")
                            .transition("HURT", "idle")
                            .exitTime(1.0f)
                            .duration(0.0f)
                            .build();
  return c;
}

std::shared_ptr<const AnimatorController> gameoverSequence(float seconds) {
  // Not kept in a static like the others, or the first caller's length would be used for all later
  // ones. The fades stretch with the length: at 5 seconds the picture is fully in at 0.4 s and
  // starts to go at 4.6 s. The poster snaps from 1.25 to 1 and then creeps up to 1.05.
  return AnimatorControllerBuilder("gameoverSequence")
      .state("PLAY")
      .length(seconds)
      .canvasAlpha("", {{0, 0}, {0.08f, 1}, {0.92f, 1}, {1, 0}})
      .localScale("Poster", {{0, {1.25f, 1.25f, 1}}, {0.1f, {1, 1, 1}}, {1, {1.05f, 1.05f, 1}}})
      .build();
}

}  // namespace drovan::chaseAnim
