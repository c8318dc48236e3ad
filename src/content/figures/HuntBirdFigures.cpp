/*
 * Builds four bird figures from boxes, balls and rods: two kinds, each whole and as a hit version.
 * A table row holds the colours and proportions of a kind, and one routine turns it into bones and
 * shapes. Making a bone selects it for the shapes that follow, so the order of calls decides what
 * moves together. Measures are written small and enlarged once, as they enter the lists.
 */
#include "content/figures/HuntBirdFigures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace drovan {

namespace {

// Joints, positions and sizes are multiplied by k on the way in, while angles are not. Callers
// pass unscaled measures, and scaling them beforehand would enlarge them twice.
struct Figure {
  std::vector<FigurePart> parts;
  SkeletonDef skeleton;
  int on = -1;
  float k = 1.0f;

  Figure(std::string_view rig, float scale) : k(scale) { skeleton.rig = std::string(rig); }
  int bone(const std::string& name, int parent, Vector3 joint) {
    skeleton.bones.push_back({name, parent, joint * k});
    on = static_cast<int>(skeleton.bones.size()) - 1;
    return on;
  }
  void onBone(int b) { on = b; }
  void part(const char* primitive, Vector3 pos, Vector3 size, Color color, Vector3 euler = {}) {
    FigurePart p;
    p.primitive = primitive;
    p.position = pos * k;
    p.euler = euler;
    p.scale = size * k;
    p.color = color;
    p.bone = on;
    parts.push_back(p);
  }
  void box(Vector3 pos, Vector3 size, Color c, Vector3 euler = {}) {
    part("box", pos, size, c, euler);
  }
  void ball(Vector3 pos, Vector3 size, Color c, Vector3 euler = {}) {
    part("sphere", pos, size, c, euler);
  }
  void rod(Vector3 a, Vector3 b, float width, Color c) {
    const Vector3 d = b - a;
    const float len = d.magnitude();
    const Vector3 euler =
        Quaternion::fromToRotation(Vector3::up(), d / std::max(len, 1e-4f)).eulerAngles();
    part("cylinder", (a + b) * 0.5f, {width, len * 0.5f, width}, c, euler);
  }
  // Moves the lists out, so the builder is spent after this call.
  CompositeFigure finish(const std::string& id) {
    return {id, std::move(parts), std::make_shared<const SkeletonDef>(std::move(skeleton))};
  }
};

constexpr Color kEye{0.05f, 0.04f, 0.04f, 1.0f};
constexpr Color kBlood{0.55f, 0.06f, 0.05f, 1.0f};

// What makes one kind: its colours and proportions.
struct Look {
  // The table fills these fields by position. A field added or moved here needs the same change in
  // each row, and two swapped colours would still compile.
  const char* kind;
  float scale;
  Vector3 body;  // the body's size
  Color back, breast, belly, neck, head, wing, bars, tips, tail, beak, legs, eyeRing;
  float wingSpan;   // one wing, shoulder to tip
  float wingChord;  // front to back
  float tailLength;
  // Also serves as the switch between the kinds: when false, the bird gets the pale rump patch,
  // cere, dark tail end and wing bars instead.
  bool plume;   // a quail's topknot and throat
  bool scaled;  // pale scaling on the flanks
};

const Look kLooks[] = {
    {"pigeon",
     2.2f,
     {0.15f, 0.14f, 0.30f},
     {0.52f, 0.55f, 0.62f, 1},
     {0.62f, 0.58f, 0.64f, 1},
     {0.66f, 0.68f, 0.74f, 1},
     {0.30f, 0.50f, 0.42f, 1},
     {0.44f, 0.46f, 0.54f, 1},
     {0.64f, 0.67f, 0.74f, 1},
     {0.12f, 0.12f, 0.14f, 1},
     {0.22f, 0.22f, 0.26f, 1},
     {0.40f, 0.42f, 0.48f, 1},
     {0.20f, 0.18f, 0.18f, 1},
     {0.80f, 0.36f, 0.40f, 1},
     {0.95f, 0.55f, 0.20f, 1},
     0.30f,
     0.15f,
     0.14f,
     false,
     false},
    {"quail",
     2.2f,
     {0.17f, 0.15f, 0.23f},
     {0.42f, 0.34f, 0.24f, 1},
     {0.46f, 0.50f, 0.58f, 1},
     {0.80f, 0.70f, 0.50f, 1},
     {0.46f, 0.50f, 0.58f, 1},
     {0.40f, 0.32f, 0.24f, 1},
     {0.48f, 0.38f, 0.26f, 1},
     {0.28f, 0.22f, 0.16f, 1},
     {0.32f, 0.26f, 0.18f, 1},
     {0.36f, 0.30f, 0.22f, 1},
     {0.12f, 0.10f, 0.08f, 1},
     {0.55f, 0.45f, 0.35f, 1},
     {0.10f, 0.08f, 0.06f, 1},
     0.22f,
     0.13f,
     0.08f,
     true,
     true},
};

// The body's centre is the origin, so the bird hangs around it instead of standing on it. Both
// versions share the rig name and the same bones; the fallen one only adds shapes.
CompositeFigure bird(const Look& l, bool fallen) {
  Figure f(l.kind, l.scale);
  const Vector3 b = l.body;
  const int body = f.bone("Body", -1, {0, 0, 0});
  f.ball({0, 0, 0}, b, l.back);
  f.ball({0, -0.02f, 0.05f}, {b.x * 0.95f, b.y * 0.9f, b.z * 0.6f}, l.breast);
  f.ball({0, -0.04f, -0.03f}, {b.x * 0.8f, b.y * 0.6f, b.z * 0.6f}, l.belly);
  if (l.scaled)
    for (int i = 0; i < 6; ++i)
      for (float s : {-1.0f, 1.0f})
        f.ball({s * b.x * 0.42f, -0.01f - 0.012f * static_cast<float>(i % 2),
                -0.05f + 0.022f * static_cast<float>(i)},
               {0.012f, 0.02f, 0.014f}, {0.92f, 0.88f, 0.80f, 1});
  if (!l.plume) f.ball({0, 0.03f, -b.z * 0.38f}, {0.07f, 0.04f, 0.07f}, {0.90f, 0.90f, 0.92f, 1});
  // Neck and head, reaching forward in flight.
  const float front = b.z * 0.5f;
  const int neck = f.bone("Neck", body, {0, 0.02f, front * 0.7f});
  f.ball({0, 0.03f, front * 0.85f}, {b.x * 0.62f, b.y * 0.6f, 0.09f}, l.neck);
  f.onBone(neck);
  f.bone("Head", neck, {0, 0.04f, front + 0.02f});
  // Centre of the head, slightly ahead of its joint. Bill, eyes, throat and plume are offsets from
  // here and move with it.
  const Vector3 head{0, 0.05f, front + 0.05f};
  f.ball(head, {0.075f, 0.072f, 0.085f}, l.head);
  f.rod(head + Vector3{0, -0.005f, 0.04f}, head + Vector3{0, -0.012f, 0.075f}, 0.018f, l.beak);
  for (float s : {-1.0f, 1.0f}) {
    f.ball(head + Vector3{s * 0.03f, 0.01f, 0.018f}, Vector3::one() * 0.02f, l.eyeRing);
    // The pupil is smaller than the ring but sits further out, reaching 0.0415 against 0.04, so it
    // shows in front.
    f.ball(head + Vector3{s * 0.036f, 0.012f, 0.022f}, Vector3::one() * 0.011f, kEye);
  }
  if (!l.plume) {
    // The pigeon's pale cere at the base of the bill.
    f.ball(head + Vector3{0, 0.004f, 0.043f}, {0.016f, 0.01f, 0.014f}, {0.92f, 0.92f, 0.9f, 1});
  } else {
    // The quail's black throat edged in white, and the plume nodding over its crown.
    f.ball(head + Vector3{0, -0.025f, 0.02f}, {0.05f, 0.04f, 0.05f}, {0.06f, 0.05f, 0.05f, 1});
    for (float s : {-1.0f, 1.0f})
      f.rod(head + Vector3{s * 0.032f, 0.0f, 0.03f}, head + Vector3{s * 0.03f, -0.04f, -0.01f},
            0.008f, {0.95f, 0.95f, 0.92f, 1});
    f.rod(head + Vector3{0, 0.03f, 0.01f}, head + Vector3{0, 0.075f, 0.03f}, 0.012f,
          {0.08f, 0.06f, 0.05f, 1});
    f.ball(head + Vector3{0, 0.08f, 0.04f}, {0.02f, 0.03f, 0.03f}, {0.08f, 0.06f, 0.05f, 1},
           {-30, 0, 0});
  }
  // The tail: a fan of feathers behind, dark-tipped on a pigeon.
  f.bone("Tail", body, {0, 0.01f, -b.z * 0.45f});
  // Centred half a tail length behind the joint, so the feathers begin right at the hinge.
  f.box({0, 0.01f, -b.z * 0.45f - l.tailLength * 0.5f}, {0.08f, 0.012f, l.tailLength}, l.tail);
  if (!l.plume)
    f.box({0, 0.012f, -b.z * 0.45f - l.tailLength * 0.92f}, {0.085f, 0.014f, 0.025f}, l.tips);
  // Wings: the inner wing on the shoulder, the primaries on the wrist, spread level.
  for (float s : {-1.0f, 1.0f}) {
    const std::string side = s < 0 ? "Left" : "Right";
    // The inner half and the outer 0.55 add up to slightly more than wingSpan. For the pigeon's
    // 0.30 they are 0.15 and 0.165, or 0.33 and 0.363 after scaling.
    const float inner = l.wingSpan * 0.5f;
    f.bone(side + "Wing", body, {s * b.x * 0.4f, 0.03f, 0.02f});
    f.box({s * (b.x * 0.4f + inner * 0.5f), 0.03f, 0.0f}, {inner, 0.012f, l.wingChord}, l.wing);
    // The bars are centred at 0.037, just over the wing's top face at 0.036, so they show from
    // above.
    if (!l.plume)
      for (float bar : {-0.03f, -0.055f})
        f.box({s * (b.x * 0.4f + inner * 0.55f), 0.037f, bar}, {inner * 0.7f, 0.004f, 0.012f},
              l.bars);
    // f.on is still the inner wing, which makes it the parent: flapping the wing carries the tip
    // along. The joint lies exactly at the inner box's outer end.
    f.bone(side + "WingTip", f.on, {s * (b.x * 0.4f + inner), 0.03f, 0.02f});
    const float outer = l.wingSpan * 0.55f;
    f.box({s * (b.x * 0.4f + inner + outer * 0.5f), 0.03f, -0.01f},
          {outer, 0.01f, l.wingChord * 0.8f}, l.tips, {0, s * -12.0f, 0});
    // The long flight feathers fingering out at the tip.
    for (int k = 0; k < 3; ++k)
      f.box({s * (b.x * 0.4f + inner + outer * (0.9f + 0.08f * static_cast<float>(k))), 0.03f,
             -0.03f - 0.02f * static_cast<float>(k)},
            {outer * 0.3f, 0.008f, 0.02f}, l.tips,
            {0, s * (-20.0f - 8.0f * static_cast<float>(k)), 0});
    // Legs tucked under, feet showing.
    f.bone(side + "Leg", body, {s * 0.03f, -b.y * 0.4f, -0.02f});
    f.rod({s * 0.03f, -b.y * 0.4f, -0.02f}, {s * 0.03f, -b.y * 0.45f, -0.08f}, 0.014f, l.legs);
  }
  if (fallen) {
    // Hit: feathers torn loose and standing out, blood on the breast.
    f.onBone(body);
    f.ball({0, -0.03f, 0.08f}, {0.06f, 0.05f, 0.05f}, kBlood);
    f.ball({b.x * 0.3f, 0.02f, -0.02f}, {0.03f, 0.03f, 0.03f}, kBlood);
    for (int k = 0; k < 7; ++k) {
      // Steps of 0.9 radians take the seven feathers from 0 to 5.4, most of the way round the
      // body. Position and tilt come from this angle alone, so the ruffled look is the same on
      // each build.
      const float a = static_cast<float>(k) * 0.9f;
      f.box({std::cos(a) * b.x * 0.5f, 0.04f + 0.01f * static_cast<float>(k % 3),
             std::sin(a) * b.z * 0.35f},
            {0.01f, 0.05f, 0.025f}, k % 2 ? l.breast : l.back,
            {30.0f * std::cos(a * 2.0f), a * Mathf::Rad2Deg, 40.0f * std::sin(a)});
    }
  }
  // Gives ids such as "figure:bird_quail" and "figure:bird_quail_fallen".
  return f.finish(std::string("figure:bird_") + l.kind + (fallen ? "_fallen" : ""));
}

}  // namespace

std::vector<CompositeFigure> huntBirdFigures() {
  std::vector<CompositeFigure> out;
  // Each kind gives its whole figure and then its fallen one, so a new table row adds two entries.
  for (const Look& l : kLooks) {
    out.push_back(bird(l, false));
    out.push_back(bird(l, true));
  }
  return out;
}

}  // namespace drovan
