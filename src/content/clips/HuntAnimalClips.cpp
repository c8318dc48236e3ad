/*
 * Builds the animation clips of the hunted animals, one rig per kind, and hands each finished clip
 * to the library under the same eleven names for every kind. The four-legged kinds come from a
 * table of numbers: each row runs through one function, which shapes shared stride, standing and
 * feeding builders by it and keys the rest by hand. The turkey has its own function, as it has two
 * legs and wings. Clip lengths come from the same values that the public time lookup returns, so a
 * caller's timing and the clips agree. Only the walk, trot and run clips leave looping at the
 * builder's default; the others turn it off.
 */
#include "content/clips/HuntAnimalClips.h"

#include <string>
#include <string_view>

#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/ClipBuilder.h"

namespace drovan {

namespace {

// The order is a contract: gait() pairs entry i with phase[i], so reordering the names would give
// each leg another leg's timing. The names are prefixes, completed with "UpperLeg", "LowerLeg" or
// "Foot" to make the bone's name.
const char* const kLegs[4] = {"LeftHind", "RightHind", "LeftFront", "RightFront"};

// How a four-legged kind carries itself.
struct Style {
  // Serves both as the rig name the clips are defined under and as the key huntAnimalTimes()
  // searches for.
  const char* kind;
  // The stride is the length of every walk, trot and run clip of the kind; the rest is the length
  // of idle, graze and drink.
  HuntAnimalTimes times;
  float walkSwing = 18.0f;  // upper-leg swing either way, degrees
  float runSwing = 38.0f;
  float flex = 20.0f;        // knee bend as the leg comes forward
  float grazeNeck = 70.0f;   // neck turn that brings the mouth to the grass
  float alertNeck = -25.0f;  // neck raised when alarmed
  float lie = -0.6f;         // root drop of a body lying on its side, rig units
  bool bounds = false;       // runs in bounds, hind legs together (rabbit)
  // Takes precedence over bounds: a hopping kind never reaches gait(), so its swings and flex have
  // no effect on its clips.
  bool hops = false;         // moves only in hops (frog)
  // Rear has a clip of its own and the other values share the spring. Butt only lowers the head
  // further in it, and None still gets an attack clip, the same as Lunge.
  enum Attack { None, Rear, Lunge, Butt } attack = None;
};

// Rows are filled by position, so their values must follow the order in which Style declares its
// fields. A new row is enough to give a kind both its clips and its times.
const Style kStyles[] = {
    {"bear", {1.3f, 9.0f}, 16, 30, 22, 28, -18, -0.55f, false, false, Style::Rear},
    {"bison", {1.25f, 9.0f}, 15, 30, 16, 22, -12, -0.45f, false, false, Style::Butt},
    {"deer", {1.0f, 9.0f}, 20, 48, 26, 78, -30, -0.7f, false, false, Style::None},
    {"frog", {0.9f, 9.0f}, 10, 10, 10, 10, -15, -0.3f, false, true, Style::None},
    {"lamb", {0.8f, 9.0f}, 20, 36, 20, 55, -20, -0.5f, false, false, Style::None},
    {"moose", {1.35f, 9.0f}, 17, 34, 24, 60, -20, -0.6f, false, false, Style::Butt},
    {"rabbit", {0.45f, 9.0f}, 18, 40, 20, 25, -35, -0.3f, true, false, Style::None},
    {"wolf", {0.8f, 9.0f}, 20, 44, 26, 40, -20, -0.6f, false, false, Style::Lunge},
};

// A stride of the four legs: phases of left hind, right hind, left front, right front.
ClipBuilder gait(const Style& s, const char* name, const float (&phase)[4], float swing, float bob,
                 float rock, float neck, float neckPose) {
  // Every gait of a kind lasts one stride, so a faster pace shows in wider swings, bob and rock
  // and not in a shorter clip. No forward motion is set here, so the clip strides in place.
  ClipBuilder c(name, s.times.stride);
  for (int i = 0; i < 4; ++i) {
    const std::string leg = kLegs[i];
    const float p = phase[i];
    c.swing(leg + "UpperLeg", {swing, 0, 0}, p);
    // Swinging by flex around a centre of flex keeps the knee from bending backwards: for the
    // deer's 26 it runs from 0 to 52 degrees. The quarter-cycle shift against the upper leg puts
    // the bend where the leg comes forward.
    c.swing(leg + "LowerLeg", {s.flex, 0, 0}, p - 0.25f, 1.0f, {s.flex, 0, 0});
    c.swing(leg + "Foot", {s.flex * 0.5f, 0, 0}, p - 0.3f, 1.0f, {s.flex * 0.3f, 0, 0});
  }
  // Two cycles per stride, one for each half of it; the neck and head below nod at the same rate,
  // so they stay in step with the body.
  c.bob({0, bob, 0}, 0.25f, 2.0f);
  if (rock != 0.0f) {
    c.swing("Hips", {rock, 0, 0}, 0.1f);
    // The spine turns against the hips by 60 percent, which takes up part of the rocking: hips at
    // 7 degrees go with a spine at -4.2.
    c.swing("Spine", {-rock * 0.6f, 0, 0}, 0.1f);
  }
  c.swing("Neck", {neck, 0, 0}, 0.2f, 2.0f, {neckPose, 0, 0});
  c.swing("Head", {-neck * 0.5f, 0, 0}, 0.2f, 2.0f);
  c.swing("Tail", {6, 0, 10}, 0.0f, 1.0f);
  // The ears turn further the wider the stride: -8 degrees at a swing of 20, -19.2 at the deer's
  // running swing of 48.
  for (const char* ear : {"LeftEar", "RightEar"})
    c.pose(ear, {-8.0f * swing / 20.0f, 0, 0});
  return c;
}

// Standing: breathing, looking about, flicking ears and tail.
ClipBuilder stand(const Style& s, const char* name, float neckPose, float look) {
  const float len = s.times.rest;
  ClipBuilder c(name, len);
  c.loop(false);
  // The cycle counts are derived from the clip length, so a longer rest adds movements instead of
  // slowing them. A rest of 9 gives 3 breaths and 2 looks about. The ears use different divisors,
  // 6 and about 5.3 flicks, so they don't move together. Part cycles are acceptable because the
  // clip doesn't loop.
  c.swing("Spine", {1.0f, 0, 0}, 0.0f, len / 3.0f);
  c.swing("Neck", {2.0f, look, 0}, 0.0f, len / 4.5f, {neckPose, 0, 0});
  c.swing("Head", {3.0f, look * 0.5f, 0}, 0.3f, len / 4.5f);
  c.swing("LeftEar", {0, 0, 14}, 0.0f, len / 1.5f);
  c.swing("RightEar", {0, 0, -14}, 0.4f, len / 1.7f);
  c.swing("Tail", {4, 0, 16}, 0.0f, len / 1.2f);
  c.swing("Jaw", {4, 0, 0}, 0.0f, len / 3.0f, {2, 0, 0});
  return c;
}

// Head down at the ground, nibbling or lapping, lifting it now and then to look round.
ClipBuilder headDown(const Style& s, const char* name, float neck, float chew) {
  const float len = s.times.rest;
  ClipBuilder c(name, len);
  c.loop(false);
  // Starts from standing but ends with the head still down. In a rest of 9 the head is down by
  // 0.72 and lifted to 30 percent of the turn from 4.68 to 5.58; for the deer's graze that is 78
  // degrees down and 23.4 lifted.
  c.keys("Neck", {{0.0f, {0, 0, 0}},
                  {0.08f, {neck, 0, 0}},
                  {0.45f, {neck, 4, 0}},
                  {0.52f, {neck * 0.3f, 0, 0}},
                  {0.62f, {neck * 0.3f, 0, 0}},
                  {0.7f, {neck, -4, 0}},
                  {1.0f, {neck, 0, 0}}});
  c.swing("Head", {6, 0, 0}, 0.0f, len * 1.5f, {neck * 0.25f, 0, 0});
  // Here chew is jaw movements per unit of clip length: over a rest of 9, grazing at 1.2 gives
  // 10.8 and drinking at 3 gives 27. Centre and swing are both 8, so the jaw goes between 0 and 16
  // degrees and never past shut.
  c.swing("Jaw", {8, 0, 0}, 0.0f, len * chew, {8, 0, 0});
  c.pose("LeftFrontUpperLeg", {-5, 0, 0});
  c.pose("RightFrontUpperLeg", {5, 0, 0});
  c.swing("Tail", {4, 0, 18}, 0.0f, len / 1.3f);
  c.swing("LeftEar", {0, 0, 10}, 0.0f, len / 2.0f);
  c.swing("RightEar", {0, 0, -10}, 0.5f, len / 2.3f);
  return c;
}

// Defines the full set of clips for one row of the table. defineTurkey() uses the same clip names,
// so a clip added or renamed here needs its counterpart there if the kinds are to stay
// interchangeable.
void defineQuad(AnimationClipLibrary& lib, const Style& s) {
  const std::string rig = s.kind;
  lib.define(rig, stand(s, "idle", 0.0f, 10.0f).build());
  lib.define(rig, headDown(s, "graze", s.grazeNeck, 1.2f).build());
  lib.define(rig, headDown(s, "drink", s.grazeNeck * 1.1f, 3.0f).build());
  if (s.hops) {
    // A frog moves in hops: the hind legs fling out behind, the body arcs forward and lands.
    for (const char* name : {"walk", "trot", "run"}) {
      // The three paces get the same hop and differ only in name, so each of the clip names exists
      // for this kind too.
      ClipBuilder c(name, s.times.stride);
      // The body dips at 15 percent, is highest at 40 and is down again at 70, which leaves a
      // pause before the next hop. All tracks begin and end at rest, so repeated passes join
      // without a jump.
      c.offsetKeys(
          {{0, {}}, {0.15f, {0, -0.1f, 0}}, {0.4f, {0, 1.2f, 0}}, {0.7f, {0, 0, 0}}, {1, {}}});
      c.keys("Hips", {{0, {}}, {0.2f, {-15, 0, 0}}, {0.5f, {10, 0, 0}}, {0.75f, {}}});
      for (const char* side : {"Left", "Right"}) {
        const std::string l = side;
        c.keys(l + "HindUpperLeg", {{0, {}}, {0.2f, {30, 0, 0}}, {0.45f, {-60, 0, 0}}, {0.8f, {}}});
        c.keys(l + "HindLowerLeg", {{0, {}}, {0.2f, {-10, 0, 0}}, {0.45f, {70, 0, 0}}, {0.8f, {}}});
        c.keys(l + "HindFoot", {{0, {}}, {0.45f, {40, 0, 0}}, {0.8f, {}}});
        c.keys(l + "FrontUpperLeg", {{0, {}}, {0.4f, {-50, 0, 0}}, {0.7f, {}}});
      }
      lib.define(rig, c.build());
    }
  } else {
    // Phases are fractions of a stride in kLegs order. The walk spaces the legs a quarter apart,
    // the trot moves diagonal pairs together (left hind with right front), and the gallop and
    // bound move the hind pair and then the front pair, the bound with just 0.04 between the two
    // legs of a pair.
    const float walk[4] = {0.0f, 0.5f, 0.25f, 0.75f};
    const float trot[4] = {0.0f, 0.5f, 0.5f, 0.0f};
    const float gallop[4] = {0.0f, 0.1f, 0.5f, 0.6f};
    const float bound[4] = {0.0f, 0.04f, 0.5f, 0.54f};
    lib.define(rig, gait(s, "walk", walk, s.walkSwing, 0.015f, 0.0f, 3.0f, 5.0f).build());
    // Both faster paces use the bound phases and differ in reach and height: the rabbit's trot
    // swings 18 * 1.4 = 25.2 degrees with a bob of 0.08, its run 40 degrees with 0.18.
    if (s.bounds) {
      // A rabbit hops even at a walk and bounds when it runs, hind legs together.
      ClipBuilder w = gait(s, "trot", bound, s.walkSwing * 1.4f, 0.08f, 8.0f, 3.0f, 0.0f);
      lib.define(rig, w.build());
      ClipBuilder r = gait(s, "run", bound, s.runSwing, 0.18f, 16.0f, 4.0f, 0.0f);
      lib.define(rig, r.build());
    } else {
      // The trot has no number of its own in the table; it takes the middle of walk and run, for
      // the deer (20 + 48) / 2 = 34 degrees.
      lib.define(rig,
                 gait(s, "trot", trot, (s.walkSwing + s.runSwing) * 0.5f, 0.03f, 2.0f, 3.0f, 0.0f)
                     .build());
      lib.define(rig, gait(s, "run", gallop, s.runSwing, 0.06f, 7.0f, 6.0f, -5.0f).build());
    }
  }
  {
    // Alarmed: head up high, ears pricked, a fore hoof stamps.
    ClipBuilder c("alert", 1.4f);
    c.loop(false);
    // Ends with the neck at 60 percent of its raised turn, not at rest, so the animal is still
    // watchful when the clip stops: the deer goes from -30 to -18.
    c.keys("Neck", {{0, {}},
                    {0.15f, {s.alertNeck, 0, 0}},
                    {0.6f, {s.alertNeck, 12, 0}},
                    {1, {s.alertNeck * 0.6f, 0, 0}}});
    c.keys("Head", {{0, {}}, {0.2f, {-10, 0, 0}}, {1, {-5, 0, 0}}});
    for (const char* ear : {"LeftEar", "RightEar"})
      c.keys(ear, {{0, {}}, {0.1f, {-20, 0, 0}}, {1, {-20, 0, 0}}});
    c.keys("Tail", {{0, {}}, {0.15f, {-50, 0, 0}}, {1, {-40, 0, 0}}});
    // The stamp is keyed from 0.3 to 0.55, after the neck has come up at 0.15. The upper and lower
    // leg share their key times so that the hoof lifts and lands as one movement.
    c.keys("LeftFrontUpperLeg", {{0.3f, {}}, {0.45f, {-30, 0, 0}}, {0.55f, {}}});
    c.keys("LeftFrontLowerLeg", {{0.3f, {}}, {0.45f, {40, 0, 0}}, {0.55f, {}}});
    lib.define(rig, c.build());
  }
  {
    ClipBuilder c("attack", 1.6f);
    c.loop(false);
    if (s.attack == Style::Rear) {
      // Up on the hind legs, then down with both forepaws swiping.
      c.keys("Hips",
             {{0, {}}, {0.35f, {-55, 0, 0}}, {0.6f, {-50, 0, 0}}, {0.8f, {5, 0, 0}}, {1, {}}});
      // The lift returns to the ground at 0.8, together with the hips; the forelegs finish their
      // swipe just after, at 0.85.
      c.offsetKeys({{0, {}}, {0.35f, {0, 0.3f, 0}}, {0.8f, {0, 0, 0}}});
      for (const char* leg : {"LeftFront", "RightFront"}) {
        const std::string l = leg;
        c.keys(l + "UpperLeg",
               {{0, {}}, {0.35f, {-70, 0, 0}}, {0.7f, {-90, 0, 0}}, {0.85f, {20, 0, 0}}, {1, {}}});
        c.keys(l + "LowerLeg", {{0, {}}, {0.35f, {60, 0, 0}}, {0.85f, {}}});
      }
      for (const char* leg : {"LeftHind", "RightHind"})
        c.keys(std::string(leg) + "UpperLeg", {{0, {}}, {0.35f, {50, 0, 0}}, {0.8f, {}}});
      c.keys("Neck", {{0, {}}, {0.35f, {30, 0, 0}}, {0.8f, {10, 0, 0}}, {1, {}}});
      c.keys("Jaw", {{0, {}}, {0.3f, {30, 0, 0}}, {0.9f, {30, 0, 0}}, {1, {}}});
    } else {
      // A crouch, then the spring: head low (horns or jaws first), forelegs reaching.
      const float head = s.attack == Style::Butt ? 35.0f : 10.0f;
      // The hips, root and legs share keys at 0.3 for the crouch and 0.55 for the spring, so they
      // must be retimed together. The neck reaches its lowest at 0.6, 45 degrees for Butt and 20
      // otherwise.
      c.keys("Hips", {{0, {}}, {0.3f, {8, 0, 0}}, {0.55f, {-12, 0, 0}}, {1, {}}});
      c.offsetKeys({{0, {}}, {0.3f, {0, -0.1f, 0}}, {0.55f, {0, 0.15f, 0}}, {0.8f, {}}});
      c.keys("Neck", {{0, {}}, {0.3f, {head, 0, 0}}, {0.6f, {head + 10, 0, 0}}, {1, {}}});
      // The jaw is widest at 0.4, during the spring, and shuts at 0.65, just after the neck is at
      // its lowest.
      c.keys("Jaw", {{0, {}}, {0.4f, {35, 0, 0}}, {0.65f, {0, 0, 0}}, {1, {}}});
      for (const char* leg : {"LeftFront", "RightFront"})
        c.keys(std::string(leg) + "UpperLeg",
               {{0, {}}, {0.3f, {20, 0, 0}}, {0.55f, {-55, 0, 0}}, {0.8f, {}}});
      for (const char* leg : {"LeftHind", "RightHind"})
        c.keys(std::string(leg) + "UpperLeg",
               {{0, {}}, {0.3f, {-20, 0, 0}}, {0.55f, {40, 0, 0}}, {0.8f, {}}});
      for (const char* ear : {"LeftEar", "RightEar"})
        c.pose(ear, {40, 0, 0});
    }
    lib.define(rig, c.build());
  }
  {
    // Dropped where it stood: the legs give at once and it rolls onto its side.
    ClipBuilder c("die fast", 1.0f);
    c.loop(false);
    c.keys("Hips", {{0, {}}, {0.25f, {5, 0, 20}}, {0.55f, {0, 0, 88}}, {1, {0, 0, 90}}});
    // The full drop comes at 0.55, when the hips have rolled to 88 degrees. Without it the body
    // would lie on its side in the air. The depth is per kind: the deer sinks to -0.49 and then
    // -0.7.
    c.offsetKeys({{0, {}}, {0.3f, {0, s.lie * 0.7f, 0}}, {0.55f, {0, s.lie, 0}}});
    for (const char* leg : kLegs) {
      const std::string l = leg;
      c.keys(l + "UpperLeg", {{0, {}}, {0.25f, {-20, 0, 0}}, {0.6f, {-10, 0, -20}}});
      c.keys(l + "LowerLeg", {{0, {}}, {0.25f, {50, 0, 0}}, {0.6f, {30, 0, 0}}});
    }
    c.keys("Neck", {{0, {}}, {0.4f, {30, 0, 10}}, {0.7f, {-10, 0, 30}}});
    c.keys("Head", {{0.4f, {}}, {0.7f, {10, 0, 10}}});
    c.keys("Jaw", {{0.4f, {}}, {0.7f, {15, 0, 0}}});
    for (const char* ear : {"LeftEar", "RightEar"})
      c.keys(ear, {{0.4f, {}}, {0.7f, {50, 0, 0}}});
    lib.define(rig, c.build());
  }
  {
    // Hit hard but still going: a stagger, the forelegs buckle first, then the fall.
    ClipBuilder c("die slow", 3.0f);
    c.loop(false);
    c.keys("Hips", {{0, {}},
                    {0.15f, {0, 0, -10}},
                    {0.3f, {0, 0, 8}},
                    {0.45f, {-5, 0, -6}},
                    {0.6f, {12, 0, 0}},
                    {0.8f, {5, 0, 70}},
                    {1, {0, 0, 90}}});
    // The drop follows the stages of the fall: a fifth of it while the animal still staggers, half
    // once the forelegs have buckled at 0.6, and all of it at 0.85 as the body rolls over.
    c.offsetKeys({{0, {}},
                  {0.55f, {0, s.lie * 0.2f, 0}},
                  {0.7f, {0, s.lie * 0.5f, 0}},
                  {0.85f, {0, s.lie, 0}}});
    for (const char* leg : {"LeftFront", "RightFront"}) {
      const std::string l = leg;
      c.keys(l + "UpperLeg", {{0, {}},
                              {0.2f, {-15, 0, 0}},
                              {0.35f, {10, 0, 0}},
                              {0.6f, {-40, 0, 0}},
                              {0.85f, {-15, 0, -20}}});
      c.keys(l + "LowerLeg", {{0, {}}, {0.6f, {90, 0, 0}}, {0.85f, {40, 0, 0}}});
    }
    for (const char* leg : {"LeftHind", "RightHind"}) {
      const std::string l = leg;
      c.keys(l + "UpperLeg",
             {{0, {}}, {0.25f, {10, 0, 0}}, {0.7f, {-20, 0, 0}}, {0.9f, {-10, 0, -20}}});
      c.keys(l + "LowerLeg", {{0, {}}, {0.7f, {40, 0, 0}}, {0.9f, {30, 0, 0}}});
    }
    c.keys(
        "Neck",
        {{0, {}}, {0.2f, {25, 8, 0}}, {0.45f, {35, -8, 0}}, {0.7f, {45, 0, 0}}, {1, {-10, 0, 30}}});
    c.keys("Head", {{0, {}}, {0.3f, {15, 0, 0}}, {1, {10, 0, 10}}});
    c.keys("Jaw", {{0, {}}, {0.3f, {20, 0, 0}}, {0.6f, {5, 0, 0}}, {1, {15, 0, 0}}});
    c.keys("Tail", {{0, {}}, {0.3f, {-30, 0, 0}}, {1, {40, 0, 0}}});
    // The stagger carries the animal 0.8 along z. The last two keys are equal, so the slide has
    // stopped before the body finishes rolling.
    c.motionKeys({{0, {}}, {0.5f, {0, 0, 0.6f}}, {0.8f, {0, 0, 0.8f}}, {1, {0, 0, 0.8f}}});
    lib.define(rig, c.build());
  }
  {
    // A graze to the skull: the head snaps aside and shakes, and the animal comes to.
    ClipBuilder c("headshot", 0.9f);
    c.loop(false);
    // The neck, head, hips and forelegs all return to rest, unlike in the dying clips, so a
    // standing clip can follow.
    c.keys("Neck",
           {{0, {}}, {0.12f, {-30, 25, 10}}, {0.4f, {20, -15, 0}}, {0.65f, {5, 10, 0}}, {1, {}}});
    c.keys("Head",
           {{0, {}}, {0.12f, {-20, 0, 25}}, {0.35f, {0, 0, -25}}, {0.55f, {0, 0, 15}}, {0.8f, {}}});
    c.keys("Hips", {{0, {}}, {0.15f, {0, 0, -8}}, {0.5f, {0, 0, 4}}, {1, {}}});
    for (const char* leg : {"LeftFront", "RightFront"})
      c.keys(std::string(leg) + "UpperLeg", {{0, {}}, {0.15f, {-25, 0, 0}}, {0.5f, {}}});
    lib.define(rig, c.build());
  }
}

// The turkey walks on two legs, its head bobbing forward and back with each step.
void defineTurkey(AnimationClipLibrary& lib) {
  const std::string rig = "turkey";
  // The turkey has no row in kStyles, so its times are asked for here instead of being written
  // twice.
  const HuntAnimalTimes t = huntAnimalTimes("turkey");
  // Builds a pace from the leg swing, the bob and the forward lean. The lean pitches the body,
  // while legs and neck are centred on the opposite angle, 30 against -30 in the run, to counter
  // it.
  auto stride = [&](const char* name, float legs, float bob, float lean) {
    ClipBuilder c(name, t.stride);
    for (int side = 0; side < 2; ++side) {
      const std::string l = side == 0 ? "Left" : "Right";
      const float p = side == 0 ? 0.0f : 0.5f;
      c.swing(l + "UpperLeg", {legs, 0, 0}, p, 1.0f, {-lean, 0, 0});
      c.swing(l + "LowerLeg", {legs * 0.8f, 0, 0}, p - 0.25f, 1.0f, {legs * 0.6f, 0, 0});
      c.swing(l + "Foot", {-legs * 0.6f, 0, 0}, p - 0.25f);
    }
    c.bob({0, bob, 0}, 0.0f, 2.0f);
    c.swing("Body", {3, 6, 0}, 0.0f, 1.0f, {lean, 0, 0});
    c.swing("Neck", {18, 0, 0}, 0.0f, 2.0f, {-lean, 0, 0});
    c.swing("Head", {-14, 0, 0}, 0.0f, 2.0f);
    // At zero the tail is the raised fan, as in the strut; the 55 degrees here fold it down for
    // moving.
    c.swing("Tail", {4, 0, 3}, 0.0f, 1.0f, {55, 0, 0});
    // The first letter of the bone's name picks the sign, so the wings are held out as mirror
    // images. They open with the lean, from 5 degrees in the walk to 30 in the run.
    for (const char* w : {"LeftWing", "RightWing"})
      c.swing(w, {0, 0, lean * 0.5f}, 0.0f, 2.0f, {0, 0, w[0] == 'L' ? lean : -lean});
    return c;
  };
  {
    // Strutting: the fan up and spread, wings drooped, head drawn back.
    ClipBuilder c("idle", t.rest);
    c.loop(false);
    c.keys("Tail", {{0, {}}, {0.1f, {0, 0, 0}}, {0.3f, {-10, 0, 0}}, {0.6f, {0, 0, 0}}, {1, {}}});
    c.swing("Neck", {4, 20, 0}, 0.0f, t.rest / 3.0f, {-10, 0, 0});
    c.swing("Head", {6, 0, 0}, 0.0f, t.rest / 2.0f);
    c.swing("Body", {0, 10, 0}, 0.0f, t.rest / 6.0f);
    for (const char* w : {"LeftWing", "RightWing"})
      c.pose(w, {0, 0, w[0] == 'L' ? 8.0f : -8.0f});
    lib.define(rig, c.build());
  }
  for (const char* name : {"graze", "drink"}) {
    // Pecking at the ground, the fan folded.
    ClipBuilder c(name, t.rest);
    c.loop(false);
    c.pose("Tail", {50, 0, 0});
    c.pose("Body", {20, 0, 0});
    c.keys("Neck", {{0, {}},
                    {0.05f, {60, 0, 0}},
                    {0.5f, {60, 0, 0}},
                    {0.55f, {0, 10, 0}},
                    {0.65f, {0, 10, 0}},
                    {0.7f, {60, 0, 0}}});
    // The first letter tells the two clips apart: "graze" pecks 1.5 times per unit of clip length
    // and "drink" dips 3 times, 13.5 against 27 over a rest of 9.
    c.swing("Head", {20, 0, 0}, 0.0f, t.rest * (name[0] == 'g' ? 1.5f : 3.0f), {20, 0, 0});
    lib.define(rig, c.build());
  }
  lib.define(rig, stride("walk", 22.0f, 0.02f, 5.0f).build());
  lib.define(rig, stride("trot", 32.0f, 0.04f, 15.0f).build());
  lib.define(rig, stride("run", 45.0f, 0.06f, 30.0f).build());
  {
    ClipBuilder c("alert", 1.4f);
    c.loop(false);
    c.keys("Neck", {{0, {}}, {0.15f, {-25, 0, 0}}, {0.6f, {-25, 20, 0}}, {1, {-20, 0, 0}}});
    c.keys("Tail", {{0, {}}, {0.15f, {40, 0, 0}}, {1, {40, 0, 0}}});
    lib.define(rig, c.build());
  }
  {
    ClipBuilder c("attack", 1.2f);
    c.loop(false);
    c.keys("Body", {{0, {}}, {0.3f, {-20, 0, 0}}, {0.6f, {25, 0, 0}}, {1, {}}});
    c.keys("Neck", {{0, {}}, {0.3f, {-30, 0, 0}}, {0.6f, {60, 0, 0}}, {1, {}}});
    for (const char* w : {"LeftWing", "RightWing"})
      c.keys(w, {{0, {}}, {0.3f, {0, 0, w[0] == 'L' ? 70.0f : -70.0f}}, {0.8f, {}}});
    lib.define(rig, c.build());
  }
  // Shared by both deaths: stagger is the sideways sway in degrees, and any value above zero also
  // delays the collapse.
  auto fall = [&](const char* name, float len, float stagger) {
    ClipBuilder c(name, len);
    c.loop(false);
    // The fraction of the clip at which the bird goes down; the other keys are placed relative to
    // it. The fast death topples between 0.2 and 0.45, the slow one between 0.5 and 0.75. It must
    // stay at or below 0.7, since the latest key is at drop + 0.3 and a clip ends at 1.
    const float drop = stagger > 0 ? 0.5f : 0.2f;
    c.keys("Body", {{0, {}},
                    {drop * 0.5f, {0, 0, stagger}},
                    {drop, {-10, 0, -stagger}},
                    {drop + 0.25f, {10, 0, 85}},
                    {1, {10, 0, 90}}});
    c.offsetKeys({{0, {}}, {drop, {0, -0.2f, 0}}, {drop + 0.25f, {0, -0.75f, 0}}});
    for (const char* w : {"LeftWing", "RightWing"})
      c.keys(w, {{0, {}},
                 {drop * 0.7f, {0, 0, w[0] == 'L' ? 80.0f : -80.0f}},
                 {drop + 0.3f, {0, 0, w[0] == 'L' ? 30.0f : -30.0f}}});
    c.keys("Neck", {{0, {}}, {drop, {-30, 0, 0}}, {drop + 0.3f, {40, 0, 40}}});
    c.keys("Tail", {{0, {}}, {drop + 0.3f, {70, 0, 0}}});
    for (const char* leg : {"LeftUpperLeg", "RightUpperLeg"})
      c.keys(leg, {{drop, {}}, {drop + 0.3f, {-50, 0, 0}}});
    lib.define(rig, c.build());
  };
  fall("die fast", 1.0f, 0.0f);
  fall("die slow", 2.6f, 15.0f);
  {
    ClipBuilder c("headshot", 0.9f);
    c.loop(false);
    c.keys("Neck", {{0, {}}, {0.15f, {-40, 30, 0}}, {0.5f, {20, -20, 0}}, {1, {}}});
    c.keys("Head", {{0, {}}, {0.15f, {0, 0, 40}}, {0.4f, {0, 0, -30}}, {0.8f, {}}});
    lib.define(rig, c.build());
  }
}

}  // namespace

// Looks the kind up by its text, not by its pointer, so any string with the same letters matches.
// The kind must not be null, because a string_view is made from it.
HuntAnimalTimes huntAnimalTimes(const char* kind) {
  const std::string_view k = kind;
  if (k == "turkey") return {0.7f, 9.0f};
  for (const Style& s : kStyles)
    if (k == s.kind) return s.times;
  // An unknown kind gets a default value, with no error raised.
  return {};
}

// Each kind is defined under its own rig name, so the order of these calls doesn't matter.
void defineHuntAnimalClips(AnimationClipLibrary& library) {
  for (const Style& s : kStyles)
    defineQuad(library, s);
  defineTurkey(library);
}

}  // namespace drovan
