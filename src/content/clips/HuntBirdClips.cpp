#include "content/clips/HuntBirdClips.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/ClipBuilder.h"
#include "platform/math/Mathf.h"

namespace drovan {

namespace {

// How one kind flies: a pigeon beats steadily and glides long; a quail whirrs its short wings
// fast and sails on them.
struct Flight {
  const char* kind;
  float pass;    // seconds of one pass of the flight clips
  int beats;     // wingbeats in the "fly" clip's run, before its glide
  float run;     // share of the pass the run takes
  float stroke;  // degrees the wing sweeps either side of its middle
  float glide;   // the wings' lift while gliding, degrees
};

constexpr Flight kFlights[] = {
    {"pigeon", 1.2f, 4, 0.6f, 50.0f, 8.0f},
    {"quail", 1.0f, 7, 0.5f, 55.0f, 4.0f},
};

using Key = ClipBuilder::Key;

// The wing's lift at `u` of the pass: beats over the run, easing into the glide.
float lift(const Flight& f, float u, int beats, float run) {
  if (u < run) {
    const float p = u / run * static_cast<float>(beats);
    return 10.0f + f.stroke * std::cos(2.0f * Mathf::PI * p);
  }
  const float t = std::min(1.0f, (u - run) / 0.12f);
  return Mathf::lerp(10.0f + f.stroke, f.glide, t * t * (3.0f - 2.0f * t));
}

// A flight clip: wings by `liftAt`, the tips lagging, the body rising on each downstroke.
ClipBuilder flight(const Flight& f, const char* name, int beats, float run) {
  ClipBuilder c(name, f.pass);
  c.resolution(beats * 12);
  std::vector<Key> left, right, leftTip, rightTip, body;
  const int samples = beats * 12;
  for (int i = 0; i <= samples; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(samples);
    const float a = lift(f, u, beats, run);
    // The tip folds on the upstroke and flicks through on the downstroke.
    const float lag = lift(f, std::fmod(u + 1.0f - 0.06f, 1.0f), beats, run);
    const float tip = (lag - a) * 0.8f;
    left.push_back({u, {0, 0, -a}});
    right.push_back({u, {0, 0, a}});
    leftTip.push_back({u, {0, 0, -tip}});
    rightTip.push_back({u, {0, 0, tip}});
    body.push_back({u, {u < run ? -3.0f * std::sin(a * Mathf::Deg2Rad) : 0.0f, 0, 0}});
  }
  c.keys("LeftWing", left);
  c.keys("RightWing", right);
  c.keys("LeftWingTip", leftTip);
  c.keys("RightWingTip", rightTip);
  c.keys("Body", body);
  c.swing("Tail", {4, 0, 0}, 0.0f, 1.0f, {-4, 0, 0});
  c.swing("Head", {3, 0, 0}, 0.25f, static_cast<float>(beats));
  for (const char* leg : {"LeftLeg", "RightLeg"})
    c.pose(leg, {-30, 0, 0});
  return c;
}

void define(AnimationClipLibrary& lib, const Flight& f) {
  const std::string rig = f.kind;
  lib.define(rig, flight(f, "fly", f.beats, f.run).build());
  lib.define(rig, flight(f, "flap", f.beats * 2, 1.0f).build());
  {
    // The hit: jolted over onto its back, wings flung up, head thrown back.
    ClipBuilder c("shot", 0.35f);
    c.loop(false);
    c.keys("Body", {{0, {}}, {0.4f, {-30, 20, 90}}, {1, {-50, 30, 150}}});
    c.keys("LeftWing", {{0, {}}, {0.3f, {0, 0, -80}}, {1, {0, 0, -60}}});
    c.keys("RightWing", {{0, {}}, {0.3f, {0, 0, 85}}, {1, {0, 0, 40}}});
    c.keys("Neck", {{0, {}}, {0.5f, {-40, 0, 0}}});
    c.keys("Head", {{0, {}}, {0.5f, {-30, 20, 0}}});
    c.pose("Tail", {20, 0, 0});
    lib.define(rig, c.build());
  }
  {
    // Tumbling over and over, the wings loose in the rush of air.
    ClipBuilder c("falling", 0.7f);
    c.keys("Body", {{0, {0, 0, 150}},
                    {0.25f, {90, 20, 170}},
                    {0.5f, {180, 40, 190}},
                    {0.75f, {270, 20, 170}},
                    {1, {360, 0, 150}}});
    c.swing("LeftWing", {0, 0, 25}, 0.0f, 3.0f, {0, 0, -70});
    c.swing("RightWing", {0, 0, 30}, 0.3f, 3.0f, {0, 0, 60});
    c.swing("LeftWingTip", {0, 0, 20}, 0.2f, 3.0f);
    c.swing("RightWingTip", {0, 0, 20}, 0.5f, 3.0f);
    c.swing("Neck", {20, 20, 0}, 0.0f, 2.0f, {-30, 0, 0});
    c.swing("Tail", {15, 0, 0}, 0.1f, 3.0f);
    lib.define(rig, c.build());
  }
  {
    // Down where it fell (a unit above the ground it struck): on its side, a wing in the air.
    ClipBuilder c("down", 0.5f);
    c.loop(false);
    c.offsetKeys({{0, {0, -0.55f, 0}}, {1, {0, -0.83f, 0}}});
    c.keys("Body", {{0, {0, 30, 120}}, {1, {0, 30, 85}}});
    c.keys("LeftWing", {{0, {0, 0, -70}}, {1, {0, 0, -95}}});
    c.keys("RightWing", {{0, {0, 0, 40}}, {1, {0, 0, 5}}});
    c.pose("Neck", {10, 40, 30});
    c.pose("Head", {20, 30, 0});
    for (const char* leg : {"LeftLeg", "RightLeg"})
      c.pose(leg, {50, 0, 0});
    lib.define(rig, c.build());
  }
}

}  // namespace

float huntBirdFlightPass(const char* kind) {
  const std::string_view k = kind;
  for (const Flight& f : kFlights)
    if (k == f.kind) return f.pass;
  return 1.0f;
}

void defineHuntBirdClips(AnimationClipLibrary& library) {
  for (const Flight& f : kFlights)
    define(library, f);
}

}  // namespace drovan
