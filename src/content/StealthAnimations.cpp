// The stealth missions' animation controllers: Keld on foot, the lawmen and the turn slider.

#include <algorithm>

#include "content/StealthContent.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/anim/AnimatorParams.h"

namespace drovan::stealthAnim {

namespace {

// Keld's own stride is lengthened by his movement (1.2); these are the animation's speeds.
constexpr float kStride = 1.2f;

// Limits "vec" to 0..1, so a value of 1.4 moves no faster than 1 and a negative one stops the
// stride instead of reversing it.
float strength(const AnimatorParams& p) {
  return std::clamp(p.getFloat("vec"), 0.0f, 1.0f);
}

}  // namespace

// Built on the first call and shared by every later one. The idle, walk, run, crouch and sneak
// states follow the float parameters; the others have no transition leading in and must be started
// by name.
std::shared_ptr<const AnimatorController> keld() {
  using B = AnimatorControllerBuilder;
  static const auto c = [] {
    B b("keldOnFoot");
    for (const char* f : {"vec", "rotDir", "YMov", "XMov", "dashMov", "crouch", "PeekSide"})
      b.floatParam(f);
    // The moving states turn by "XMov", with a factor that falls from 330 walking to 300 running
    // and 260 sneaking; standing and crouching turn by "rotDir".
    const ParamExpr steer = ParamExpr::param("XMov", 330.0f);
    const ParamExpr spin = ParamExpr::param("rotDir", 120.0f);
    b.state("IDLE").clip("idle").length(3.0f).loop().turnRate(spin);
    b.state("WALK")
        .clip("walk")
        .length(1.0f)
        .loop()
        .forward(
            ParamExpr([](const AnimatorParams& p) { return strength(p) * kKeldWalk / kStride; }))
        .turnRate(steer);
    // Speeds are divided by kStride because his movement multiplies them again. At full "vec" and
    // "dashMov" this gives (1.5 + 2.1) / 1.2 = 3.0, which comes out as 3.6 metres a second on the
    // ground.
    b.state("RUN")
        .clip("run")
        .length(0.62f)
        .loop()
        .forward(ParamExpr([](const AnimatorParams& p) {
          return (strength(p) * kKeldWalk + std::clamp(p.getFloat("dashMov"), 0.0f, 1.0f) * 2.1f) /
                 kStride;
        }))
        .turnRate(ParamExpr::param("XMov", 300.0f));
    b.state("CROUCH").clip("cover").length(2.4f).loop().turnRate(ParamExpr::param("rotDir", 90.0f));
    b.state("SNEAK")
        .clip("sneak")
        .length(1.3f)
        .loop()
        .forward(ParamExpr([](const AnimatorParams& p) { return strength(p) * 0.9f / kStride; }))
        .turnRate(ParamExpr::param("XMov", 260.0f));
    // No transition leaves this state, nor "HANDS UP" or the takedowns, so each holds until
    // another state is played.
    b.state("PEEK").tag("peeking").clip("peek").length(1.0f);
    b.state("back up").clip("back up").length(0.5f).forward(-0.5f);
    b.state("HANDS UP").clip("hands up").length(1.2f);
    // The takedowns, played by the takedown's sequence on Keld's copy (root motion as curves
    // over the state: metres forward and sideways).
    b.state("TD_CHOKE")
        .clip("td choke")
        .length(3.0f)
        .forwardCurve({{0, 0}, {0.17f, 0.35f}, {0.63f, 0.2f}, {0.85f, -0.2f}, {1, -0.3f}})
        .sidewaysCurve({{0, 0}, {0.85f, 0}, {1, 0.55f}});
    b.state("TD_BUTT").clip("td butt").length(2.6f).forwardCurve(
        {{0, 0}, {0.23f, 0.35f}, {0.5f, 0.35f}, {1, 0.05f}});
    // Both hooks share one length and one forward curve and differ only in the clip. Each of
    // Keld's takedowns lasts as long as the lawman's matching one (3.0, 2.6 or 2.8 seconds), so a
    // length must be changed on both sides to keep the pair in step.
    b.state("TD_LEFT")
        .clip("td hook l")
        .length(2.8f)
        .forwardCurve({{0, 0}, {0.25f, 0.28f}, {0.45f, 0.3f}, {1, 0.1f}});
    b.state("TD_RIGHT")
        .clip("td hook r")
        .length(2.8f)
        .forwardCurve({{0, 0}, {0.25f, 0.28f}, {0.45f, 0.3f}, {1, 0.1f}});
    b.defaultState("IDLE");
    // Returns the builder so that the conditions chained after a call attach to the transition
    // just opened.
    auto move = [&b](const char* from, const char* to) -> B& {
      return b.transition(from, to).fixedDuration(0.2f);
    };
    // "crouch" below -0.5 means crouched. From rest with "vec" at 1 and "crouch" at -1 this one is
    // barred, so he passes through CROUCH to reach SNEAK.
    move("IDLE", "WALK").greater("vec", 0.1f).greater("crouch", -0.5f);
    move("IDLE", "CROUCH").less("crouch", -0.5f);
    move("WALK", "IDLE").less("vec", 0.1f);
    move("WALK", "SNEAK").less("crouch", -0.5f);
    move("WALK", "RUN").greater("dashMov", 0.5f);
    move("RUN", "SNEAK").less("crouch", -0.5f);
    move("RUN", "IDLE").less("vec", 0.1f);
    // The gap between 0.5 to start running and 0.4 to stop keeps a "dashMov" hovering around 0.45
    // from flicking between the two states.
    move("RUN", "WALK").less("dashMov", 0.4f);
    move("CROUCH", "IDLE").greater("crouch", -0.5f);
    move("CROUCH", "SNEAK").greater("vec", 0.1f);
    move("SNEAK", "CROUCH").less("vec", 0.1f);
    move("SNEAK", "WALK").greater("crouch", -0.5f);
    b.transition("back up", "IDLE").exitTime(1.0f).fixedDuration(0.15f);
    return b.build();
  }();
  return c;
}

// Also built once and shared. Patrol and standing follow "walk" and "stopType"; SURPRISE, DED and
// the takedowns are entered by name.
std::shared_ptr<const AnimatorController> lawman() {
  using B = AnimatorControllerBuilder;
  static const auto c = [] {
    B b("stealthLawman");
    b.boolParam("walk").floatParam("stopType").floatParam("deathPose");
    b.state("STAND0").clip("idle").length(3.0f).loop();
    b.state("STAND1").clip("alert").length(1.6f).loop();
    b.state("STAND2").clip("think").length(2.4f).loop();
    b.state("WALK").clip("walk").length(1.0f).loop().forward(kLawWalk);
    b.state("SURPRISE").clip("snitch").length(1.0f).loop();
    // Knocked out: his takedown has already put him on the floor, so "DED" only hands over at
    // once to the lying pose of "deathPose".
    b.state("DED").clip("lie").length(0.005f);
    // The takedowns on his copy, each ending in the lying pose of its style.
    b.state("TD_CHOKED")
        .clip("td choked")
        .length(3.0f)
        .forwardCurve({{0, 0}, {0.17f, 0}, {0.63f, -0.15f}, {0.9f, -0.3f}, {1, -0.3f}});
    b.state("TD_CLUBBED")
        .clip("td clubbed")
        .length(2.6f)
        .forwardCurve({{0, 0}, {0.42f, 0}, {0.75f, 0.35f}, {1, 0.35f}});
    // He stands still for the first 0.32 of the state, about 0.9 seconds, then swings to 160
    // degrees by 0.6 and settles at 175. TD_SPUN_L mirrors this with the signs reversed.
    b.state("TD_SPUN_R")
        .clip("td spun r")
        .length(2.8f)
        .turnCurve({{0, 0}, {0.32f, 0}, {0.6f, 160}, {0.8f, 175}, {1, 175}})
        .sidewaysCurve({{0, 0}, {0.32f, 0}, {0.6f, 0.25f}, {1, 0.3f}});
    b.state("TD_SPUN_L")
        .clip("td spun l")
        .length(2.8f)
        .turnCurve({{0, 0}, {0.32f, 0}, {0.6f, -160}, {0.8f, -175}, {1, -175}})
        .sidewaysCurve({{0, 0}, {0.32f, 0}, {0.6f, -0.25f}, {1, -0.3f}});
    for (int i = 0; i < 4; ++i)
      b.state("LIE" + std::to_string(i)).clip("lie " + std::to_string(i)).length(2.0f).loop();
    b.defaultState("STAND0");
    for (const char* s : {"STAND0", "STAND1", "STAND2"})
      b.transition(s, "WALK").ifTrue("walk").fixedDuration(0.25f);
    // "stopType" must be set before "walk" is cleared, since no transition joins the standing
    // states to correct a wrong choice. Whole numbers sit inside the bands: 0 gives STAND0, 1
    // gives STAND1 and 2 gives STAND2.
    b.transition("WALK", "STAND0").ifFalse("walk").less("stopType", 0.5f).fixedDuration(0.3f);
    b.transition("WALK", "STAND1")
        .ifFalse("walk")
        .greater("stopType", 0.5f)
        .less("stopType", 1.5f)
        .fixedDuration(0.3f);
    b.transition("WALK", "STAND2").ifFalse("walk").greater("stopType", 1.5f).fixedDuration(0.3f);
    // Neighbouring bounds enclose one pose each: a "deathPose" of 2 lies between 1.5 and 2.5 and
    // picks LIE2. A value outside -1..9, or exactly on a bound, matches no pose and leaves him in
    // DED.
    const float bounds[5] = {-1.0f, 0.5f, 1.5f, 2.5f, 9.0f};
    for (int i = 0; i < 4; ++i)
      b.transition("DED", "LIE" + std::to_string(i))
          .exitTime(1.0f)
          .greater("deathPose", bounds[i])
          .less("deathPose", bounds[i + 1])
          .fixedDuration(0.0f);
    return b.build();
  }();
  return c;
}

std::shared_ptr<const AnimatorController> lookSlider() {
  using B = AnimatorControllerBuilder;
  // LAF_grown starts at the scale 1.25 and alpha 0.9 where LAF_grow ends, so the instant switch
  // shows no jump once the growth is complete; the ring then pulses up to 1.35 and back every 0.6
  // seconds. Change those end values in both states together.
  static const auto c =
      B("lookSlider")
          .boolParam("grown")
          .state("LAF_grow")
          .length(1.0f)
          .localScale("ring", {{0, {0.6f, 0.6f, 1}}, {1, {1.25f, 1.25f, 1}}})
          .imageAlpha("ring", {{0, 0.2f}, {1, 0.9f}})
          .state("LAF_grown")
          .length(0.6f)
          .loop()
          .localScale("ring",
                      {{0, {1.25f, 1.25f, 1}}, {0.5f, {1.35f, 1.35f, 1}}, {1, {1.25f, 1.25f, 1}}})
          .imageAlpha("ring", {{0, 0.9f}}, true)
          .defaultState("LAF_grow")
          .transition("LAF_grow", "LAF_grown")
          .ifTrue("grown")
          .fixedDuration(0.0f)
          .transition("LAF_grown", "LAF_grow")
          .ifFalse("grown")
          .fixedDuration(0.0f)
          .build();
  return c;
}

}  // namespace drovan::stealthAnim
