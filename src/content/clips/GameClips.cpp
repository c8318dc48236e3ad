#include "content/clips/GameClips.h"

#include <string>

#include "content/clips/TakedownClips.h"
#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/ClipBuilder.h"

namespace drovan {

namespace {

// --- four legs (horse and beasts) ---

const char* const kLegs[4] = {"LeftHind", "RightHind", "LeftFront", "RightFront"};

struct Gait {
  float length = 1.0f;
  /// Phase of each leg: left hind, right hind, left front, right front.
  float phase[4] = {0.0f, 0.5f, 0.25f, 0.75f};
  float swing = 20.0f;  // degrees of the upper leg either way
  float flex = 18.0f;   // knee bend while the leg comes forward
  float bob = 0.02f;    // rig units
  float bobCycles = 2.0f;
  float rock = 0.0f;  // body pitch, degrees
  float neck = 4.0f;  // neck nod, degrees
  Vector3 neckPose;   // neck held, degrees
  float tail = 8.0f;
  float forward = 0.0f;  // root motion per pass, rig units
};

// A cycle of the four legs: each upper leg swings back and forth, its lower leg bends while it
// comes forward (the upper leg's swing turning from back to front) and the hoof flicks.
ClipBuilder gaitClip(const char* name, const Gait& g) {
  ClipBuilder c(name, g.length);
  for (int i = 0; i < 4; ++i) {
    const std::string leg = kLegs[i];
    const float p = g.phase[i];
    c.swing(leg + "UpperLeg", {g.swing, 0, 0}, p);
    c.swing(leg + "LowerLeg", {g.flex, 0, 0}, p - 0.25f, 1.0f, {g.flex, 0, 0});
    c.swing(leg + "Foot", {g.flex * 0.6f, 0, 0}, p - 0.3f, 1.0f, {g.flex * 0.4f, 0, 0});
  }
  c.bob({0, g.bob, 0}, 0.25f, g.bobCycles);
  if (g.rock != 0.0f) c.swing("Hips", {g.rock, 0, 0}, 0.1f);
  c.swing("Neck", {g.neck, 0, 0}, 0.2f, g.bobCycles, g.neckPose);
  c.swing("Head", {-g.neck * 0.5f, 0, 0}, 0.2f, g.bobCycles);
  c.swing("Tail", {g.tail * 0.5f, 0, g.tail}, 0.0f, 1.0f);
  if (g.forward != 0.0f) c.moveForward(g.forward);
  return c;
}

Gait walkGait() {
  Gait g;
  g.length = 1.1f;
  g.forward = 1.1f;
  return g;
}

Gait gallopGait(float length, float swing) {
  Gait g;
  g.length = length;
  g.phase[0] = 0.0f;
  g.phase[1] = 0.1f;
  g.phase[2] = 0.45f;
  g.phase[3] = 0.55f;
  g.swing = swing;
  g.flex = swing * 1.1f;
  g.bob = 0.06f;
  g.bobCycles = 1.0f;
  g.rock = 5.0f;
  g.neck = 8.0f;
  g.tail = 14.0f;
  g.forward = 3.0f;
  return g;
}

// A figure standing on four legs, breathing, its tail swishing.
ClipBuilder standClip(const char* name, float length, Vector3 neckPose, float headSwing) {
  ClipBuilder c(name, length);
  c.swing("Spine", {1.0f, 0, 0}, 0.0f, 1.0f);
  c.swing("Neck", {2.0f, headSwing, 0}, 0.0f, 1.0f, neckPose);
  c.swing("Head", {3.0f, 0, headSwing * 0.5f}, 0.3f, 1.0f);
  c.swing("Tail", {4, 0, 14}, 0.0f, 2.0f);
  return c;
}

void defineFourLegged(AnimationClipLibrary& lib, const std::string& rig) {
  lib.define(rig, standClip("idle", 3.0f, {}, 6.0f).build());
  lib.define(rig, gaitClip("walk", walkGait()).build());
  {
    // A crouch on bent legs, head low and still: the figure makes itself small.
    ClipBuilder c = standClip("hide", 2.0f, {35, 0, 0}, 1.0f);
    for (const char* leg : kLegs) {
      c.pose(std::string(leg) + "UpperLeg", {-25, 0, 0});
      c.pose(std::string(leg) + "LowerLeg", {45, 0, 0});
      c.pose(std::string(leg) + "Foot", {-20, 0, 0});
    }
    c.bob({}, 0, 0, {0, -0.2f, 0});
    lib.define(rig, c.build());
  }
  {
    // Dazed: the head hangs and the body sways.
    ClipBuilder c = standClip("stun", 1.6f, {40, 0, 0}, 14.0f);
    c.swing("Hips", {0, 0, 5}, 0.0f, 1.0f);
    c.swing("Spine", {0, 0, -4}, 0.0f, 1.0f);
    for (const char* leg : {"LeftFront", "RightFront"})
      c.swing(std::string(leg) + "UpperLeg", {0, 0, 4}, 0.25f);
    lib.define(rig, c.build());
  }
  {
    // Hit: a flinch up and sideways, then back to standing.
    ClipBuilder c("hit", 0.5f);
    c.loop(false);
    c.keys("Hips", {{0, {}}, {0.25f, {-8, 0, 10}}, {1, {}}});
    c.keys("Neck", {{0, {}}, {0.2f, {-25, 15, 0}}, {1, {}}});
    c.keys("Tail", {{0, {}}, {0.3f, {-30, 0, 0}}, {1, {}}});
    lib.define(rig, c.build());
  }
  {
    // Dying: the legs fold and the body rolls onto its side on the ground.
    ClipBuilder c("die", 1.4f);
    c.loop(false);
    c.keys("Hips", {{0, {}}, {0.3f, {5, 0, 10}}, {0.8f, {0, 0, 88}}, {1, {0, 0, 90}}});
    c.keys("Spine", {{0, {}}, {0.5f, {10, 0, 0}}, {1, {0, 0, 0}}});
    c.keys("Neck", {{0, {}}, {0.4f, {40, 0, 0}}, {1, {-20, 0, 20}}});
    for (const char* leg : kLegs) {
      c.keys(std::string(leg) + "UpperLeg", {{0, {}}, {0.4f, {-30, 0, 0}}, {1, {-15, 0, -10}}});
      c.keys(std::string(leg) + "LowerLeg", {{0, {}}, {0.4f, {70, 0, 0}}, {1, {30, 0, 0}}});
    }
    c.offsetKeys({{0, {}}, {0.35f, {0, -0.25f, 0}}, {1, {0, -0.55f, 0}}});
    lib.define(rig, c.build());
  }
}

void defineHorse(AnimationClipLibrary& lib) {
  const std::string rig = "horse";
  defineFourLegged(lib, rig);
  lib.define(rig, gaitClip("gallop", gallopGait(0.5f, 34.0f)).build());
  lib.define(rig, gaitClip("dash", gallopGait(0.36f, 42.0f)).build());
  {
    // A jump: gather, front legs tucked while the hind legs push off, then the landing.
    ClipBuilder c("jump", 0.8f);
    c.loop(false);
    c.keys("Hips",
           {{0, {}}, {0.25f, {-14, 0, 0}}, {0.55f, {0, 0, 0}}, {0.8f, {10, 0, 0}}, {1, {}}});
    for (const char* leg : {"LeftFront", "RightFront"}) {
      c.keys(std::string(leg) + "UpperLeg",
             {{0, {}}, {0.2f, {-45, 0, 0}}, {0.6f, {-40, 0, 0}}, {0.85f, {-10, 0, 0}}, {1, {}}});
      c.keys(std::string(leg) + "LowerLeg",
             {{0, {}}, {0.2f, {95, 0, 0}}, {0.6f, {90, 0, 0}}, {0.85f, {10, 0, 0}}, {1, {}}});
    }
    for (const char* leg : {"LeftHind", "RightHind"}) {
      c.keys(std::string(leg) + "UpperLeg",
             {{0, {}}, {0.2f, {40, 0, 0}}, {0.6f, {30, 0, 0}}, {0.85f, {-5, 0, 0}}, {1, {}}});
      c.keys(std::string(leg) + "LowerLeg", {{0, {}}, {0.3f, {30, 0, 0}}, {1, {}}});
    }
    c.keys("Neck", {{0, {}}, {0.25f, {-10, 0, 0}}, {0.75f, {15, 0, 0}}, {1, {}}});
    c.keys("Tail", {{0, {}}, {0.4f, {-40, 0, 0}}, {1, {}}});
    lib.define(rig, c.build());
  }
  {
    // Robbing: the horse stands, stamping a forefoot and tossing its head.
    ClipBuilder c = standClip("rob", 1.2f, {-8, 0, 0}, 4.0f);
    c.keys("RightFrontUpperLeg", {{0, {}}, {0.3f, {-25, 0, 0}}, {0.5f, {0, 0, 0}}, {1, {}}});
    c.keys("RightFrontLowerLeg", {{0, {}}, {0.3f, {60, 0, 0}}, {0.5f, {0, 0, 0}}, {1, {}}});
    lib.define(rig, c.build());
  }
  {
    // Bribing: standing easy, the head lowered, a slow nod.
    ClipBuilder c = standClip("bribe", 2.0f, {18, 0, 0}, 3.0f);
    c.swing("Neck", {6, 0, 0}, 0.0f, 2.0f);
    lib.define(rig, c.build());
  }
  {
    // Rearing: up on the hind legs, forelegs pawing the air.
    ClipBuilder c("rearing", 1.4f);
    c.loop(false);
    c.keys("Hips", {{0, {}}, {0.3f, {-38, 0, 0}}, {0.7f, {-38, 0, 0}}, {1, {}}});
    for (const char* leg : {"LeftFront", "RightFront"}) {
      c.keys(std::string(leg) + "UpperLeg",
             {{0, {}}, {0.3f, {-50, 0, 0}}, {0.5f, {-20, 0, 0}}, {0.7f, {-50, 0, 0}}, {1, {}}});
      c.keys(std::string(leg) + "LowerLeg",
             {{0, {}}, {0.3f, {90, 0, 0}}, {0.7f, {90, 0, 0}}, {1, {}}});
    }
    for (const char* leg : {"LeftHind", "RightHind"})
      c.keys(std::string(leg) + "UpperLeg",
             {{0, {}}, {0.3f, {30, 0, 0}}, {0.7f, {30, 0, 0}}, {1, {}}});
    c.keys("Neck", {{0, {}}, {0.3f, {10, 0, 0}}, {1, {}}});
    c.keys("Tail", {{0, {}}, {0.3f, {40, 0, 0}}, {1, {}}});
    c.offsetKeys({{0, {}}, {0.3f, {0, 0.1f, -0.3f}}, {0.7f, {0, 0.1f, -0.3f}}, {1, {}}});
    lib.define(rig, c.build());
  }
  {
    // Tripping: the forelegs fold and the nose goes down, then it scrambles up.
    ClipBuilder c("trip", 1.0f);
    c.loop(false);
    c.keys("Hips", {{0, {}}, {0.35f, {25, 0, 6}}, {0.7f, {10, 0, 0}}, {1, {}}});
    c.keys("Neck", {{0, {}}, {0.35f, {35, 0, 0}}, {1, {}}});
    for (const char* leg : {"LeftFront", "RightFront"}) {
      c.keys(std::string(leg) + "UpperLeg", {{0, {}}, {0.35f, {40, 0, 0}}, {1, {}}});
      c.keys(std::string(leg) + "LowerLeg", {{0, {}}, {0.35f, {100, 0, 0}}, {1, {}}});
    }
    c.offsetKeys({{0, {}}, {0.35f, {0, -0.25f, 0}}, {1, {}}});
    lib.define(rig, c.build());
  }
  lib.alias(rig, "motion", "gallop");
  lib.alias(rig, "run", "gallop");
  lib.alias(rig, "shift", "gallop");
  lib.alias(rig, "alert", "idle");
  lib.alias(rig, "injured", "stun");
  lib.alias(rig, "crash", "die");
  lib.alias(rig, "wipeout", "die");
  lib.alias(rig, "falling", "jump");
}

void defineBeasts(AnimationClipLibrary& lib) {
  const std::string rig = "beast";
  defineFourLegged(lib, rig);
  {
    // Grazing: the head down at the grass, nibbling, the tail flicking.
    ClipBuilder c = standClip("graze", 2.4f, {60, 0, 0}, 8.0f);
    c.swing("Head", {10, 0, 0}, 0.0f, 4.0f, {15, 0, 0});
    c.pose("LeftFrontUpperLeg", {-6, 0, 0});
    c.pose("RightFrontUpperLeg", {6, 0, 0});
    lib.define(rig, c.build());
  }
  lib.define(rig, gaitClip("run", gallopGait(0.55f, 36.0f)).build());
  {
    Gait g = gallopGait(0.5f, 40.0f);
    g.neckPose = {30, 0, 0};
    g.neck = 4.0f;
    lib.define(rig, gaitClip("charge", g).build());
  }
  {
    // An attack: rear back, then lunge with the head down.
    ClipBuilder c("attack", 0.9f);
    c.loop(false);
    c.keys("Hips", {{0, {}}, {0.3f, {-18, 0, 0}}, {0.55f, {8, 0, 0}}, {1, {}}});
    c.keys("Neck", {{0, {}}, {0.3f, {-25, 0, 0}}, {0.55f, {45, 0, 0}}, {1, {}}});
    c.keys("Head", {{0, {}}, {0.55f, {20, 0, 0}}, {1, {}}});
    for (const char* leg : {"LeftFront", "RightFront"}) {
      c.keys(std::string(leg) + "UpperLeg",
             {{0, {}}, {0.3f, {-40, 0, 0}}, {0.6f, {-15, 0, 0}}, {1, {}}});
      c.keys(std::string(leg) + "LowerLeg",
             {{0, {}}, {0.3f, {70, 0, 0}}, {0.6f, {0, 0, 0}}, {1, {}}});
    }
    c.motionKeys({{0, {}}, {0.4f, {0, 0, -0.1f}}, {0.6f, {0, 0, 0.5f}}, {1, {0, 0, 0.5f}}});
    lib.define(rig, c.build());
  }
  lib.alias(rig, "motion", "run");
}

// --- people ---

struct Stride {
  float length = 1.0f;
  float legs = 24.0f;
  float knees = 22.0f;
  float arms = 18.0f;
  float elbows = -12.0f;
  float lean = 2.0f;
  float bob = 0.03f;
  float forward = 1.5f;  // rig units per pass
};

ClipBuilder strideClip(const char* name, const Stride& s) {
  ClipBuilder c(name, s.length);
  for (int side = 0; side < 2; ++side) {
    const std::string n = side == 0 ? "Left" : "Right";
    const float p = side == 0 ? 0.0f : 0.5f;
    c.swing(n + "UpperLeg", {s.legs, 0, 0}, p);
    c.swing(n + "LowerLeg", {s.knees, 0, 0}, p - 0.25f, 1.0f, {s.knees, 0, 0});
    c.swing(n + "Foot", {-s.knees * 0.4f, 0, 0}, p - 0.25f);
    // Arms swing against the legs of their side.
    c.swing(n + "UpperArm", {s.arms, 0, 0}, p + 0.5f, 1.0f, {0, 0, side == 0 ? -4.0f : 4.0f});
    c.swing(n + "LowerArm", {s.arms * 0.3f, 0, 0}, p + 0.5f, 1.0f, {s.elbows, 0, 0});
  }
  c.bob({0, s.bob, 0}, 0.0f, 2.0f);
  c.swing("Hips", {0, 5, 0}, 0.0f);
  c.swing("Spine", {0, -4, 0}, 0.0f, 1.0f, {s.lean, 0, 0});
  c.swing("Head", {2, 0, 0}, 0.25f, 2.0f);
  if (s.forward != 0.0f) c.moveForward(s.forward);
  return c;
}

// Standing, breathing, glancing about.
ClipBuilder standPerson(const char* name, float length) {
  ClipBuilder c(name, length);
  c.swing("Spine", {1.5f, 0, 0}, 0.0f);
  c.swing("Head", {0, 12, 0}, 0.1f, 1.0f);
  c.swing("LeftUpperArm", {2, 0, 0}, 0.0f, 1.0f, {0, 0, -5});
  c.swing("RightUpperArm", {2, 0, 0}, 0.0f, 1.0f, {0, 0, 5});
  c.pose("LeftLowerArm", {-8, 0, 0});
  c.pose("RightLowerArm", {-8, 0, 0});
  return c;
}

// Lying on the ground, in one of the lying poses.
ClipBuilder lieClip(const char* name, int pose) {
  ClipBuilder c(name, 2.0f);
  for (const BonePose& b : lyingPose(pose))
    c.pose(b.bone, b.euler);
  // The hips come down to lie a body's thickness above the ground.
  c.bob({}, 0, 0, {0, lyingDrop(pose), 0});
  return c;
}

void definePeople(AnimationClipLibrary& lib) {
  const std::string rig = "person";
  lib.define(rig, standPerson("idle", 3.0f).build());
  lib.define(rig, strideClip("walk", Stride{}).build());
  {
    Stride s;
    s.length = 0.62f;
    s.legs = 42.0f;
    s.knees = 48.0f;
    s.arms = 38.0f;
    s.elbows = -75.0f;
    s.lean = 12.0f;
    s.bob = 0.05f;
    s.forward = 3.4f;
    lib.define(rig, strideClip("run", s).build());
    // Fleeing: running flat out, arms flung up and the head turned back over the shoulder.
    ClipBuilder flee = strideClip("flee", s);
    flee.swing("LeftUpperArm", {0, 0, 20}, 0.0f, 2.0f, {-60, 0, -30});
    flee.swing("RightUpperArm", {0, 0, -20}, 0.0f, 2.0f, {-60, 0, 30});
    flee.pose("Head", {0, 50, 0});
    lib.define(rig, flee.build());
  }
  {
    // Dazed: swaying on bent knees, head lolling.
    ClipBuilder c("stun", 1.4f);
    c.swing("Spine", {0, 0, 7}, 0.0f);
    c.swing("Chest", {4, 0, 0}, 0.2f, 2.0f);
    c.swing("Head", {8, 0, 14}, 0.3f, 1.0f, {15, 0, 0});
    c.pose("LeftUpperArm", {0, 0, -20});
    c.pose("RightUpperArm", {0, 0, 20});
    for (const char* n : {"Left", "Right"}) {
      c.pose(std::string(n) + "UpperLeg", {-15, 0, 0});
      c.pose(std::string(n) + "LowerLeg", {25, 0, 0});
    }
    c.bob({0, 0.01f, 0}, 0, 1, {0, -0.04f, 0});
    lib.define(rig, c.build());
  }
  {
    // Run over: thrown back off the feet, arms and legs flung up, landing on the back.
    ClipBuilder c("run over", 1.2f);
    c.loop(false);
    c.keys("Hips", {{0, {}}, {0.15f, {-30, 0, 0}}, {0.55f, {-95, 0, 10}}, {1, {-90, 0, 0}}});
    c.keys("LeftUpperArm", {{0, {}}, {0.3f, {-150, 0, -30}}, {1, {0, 0, -70}}});
    c.keys("RightUpperArm", {{0, {}}, {0.3f, {-140, 0, 35}}, {1, {0, 0, 75}}});
    c.keys("LeftUpperLeg", {{0, {}}, {0.35f, {-70, 0, 0}}, {1, {-10, 0, -8}}});
    c.keys("RightUpperLeg", {{0, {}}, {0.35f, {-50, 0, 0}}, {1, {-5, 0, 8}}});
    c.keys("Head", {{0, {}}, {0.3f, {30, 0, 0}}, {1, {0, -30, 0}}});
    c.offsetKeys(
        {{0, {}}, {0.2f, {0, 0.2f, -0.3f}}, {0.6f, {0, -0.8f, -1.2f}}, {1, {0, -0.85f, -1.3f}}});
    lib.define(rig, c.build());
  }
  {
    // Thinking: a hand at the chin, the head tipped, weight shifting.
    ClipBuilder c = standPerson("think", 2.4f);
    c.pose("RightUpperArm", {-35, 0, 12});
    c.pose("RightLowerArm", {-125, 0, 0});
    c.pose("LeftUpperArm", {-20, 0, 35});
    c.pose("LeftLowerArm", {-80, 0, 0});
    c.swing("Head", {4, 0, 6}, 0.0f, 1.0f, {12, 0, 10});
    c.swing("Hips", {0, 0, 2}, 0.0f);
    lib.define(rig, c.build());
  }
  {
    // A deal struck: the hand held out, nodding.
    ClipBuilder c = standPerson("deal", 1.6f);
    c.keys("RightUpperArm", {{0, {}}, {0.25f, {-55, 0, 0}}, {0.8f, {-55, 0, 0}}, {1, {}}});
    c.keys("RightLowerArm", {{0, {}}, {0.25f, {-30, 0, 0}}, {0.8f, {-30, 0, 0}}, {1, {}}});
    c.swing("Neck", {10, 0, 0}, 0.0f, 3.0f);
    lib.define(rig, c.build());
  }
  {
    // Snitching: waving an arm high and pointing, calling out.
    ClipBuilder c("snitch", 1.0f);
    c.swing("RightUpperArm", {0, 0, 25}, 0.0f, 2.0f, {-160, 0, 10});
    c.swing("RightLowerArm", {20, 0, 0}, 0.0f, 2.0f, {-20, 0, 0});
    c.pose("LeftUpperArm", {-85, 0, 0});
    c.swing("Head", {-6, 0, 0}, 0.0f, 2.0f, {-10, 0, 0});
    c.swing("Spine", {0, 0, 3}, 0.0f);
    c.bob({0, 0.02f, 0}, 0, 2);
    lib.define(rig, c.build());
  }
  {
    // Crouching: knees deep, leaning forward, breathing.
    ClipBuilder c("crouch", 2.0f);
    for (const char* n : {"Left", "Right"}) {
      c.pose(std::string(n) + "UpperLeg", {-75, 0, 0});
      c.pose(std::string(n) + "LowerLeg", {110, 0, 0});
      c.pose(std::string(n) + "Foot", {-35, 0, 0});
    }
    c.swing("Spine", {2, 0, 0}, 0.0f, 1.0f, {30, 0, 0});
    c.pose("Head", {-25, 0, 0});
    c.pose("LeftUpperArm", {-30, 0, 0});
    c.pose("RightUpperArm", {-30, 0, 0});
    c.pose("LeftLowerArm", {-40, 0, 0});
    c.pose("RightLowerArm", {-40, 0, 0});
    c.bob({}, 0, 0, {0, -0.38f, 0});
    lib.define(rig, c.build());
  }
  {
    // Peeking round a corner: leaning out sideways, the head out furthest.
    ClipBuilder c("peek", 2.0f);
    c.swing("Spine", {0, 0, 2}, 0.0f, 1.0f, {0, 0, -18});
    c.pose("Chest", {0, 0, -10});
    c.swing("Head", {0, 8, 0}, 0.0f, 1.0f, {0, 0, -8});
    c.pose("RightUpperArm", {-20, 0, 10});
    c.pose("LeftUpperArm", {-40, 0, -20});
    c.pose("LeftLowerArm", {-50, 0, 0});
    lib.define(rig, c.build());
  }
  {
    // Hands up: both arms raised high, trembling a little, the head bowed.
    ClipBuilder c("hands up", 1.2f);
    c.keys("LeftUpperArm", {{0, {}}, {0.15f, {-165, 0, -12}}, {1, {-165, 0, -12}}});
    c.keys("RightUpperArm", {{0, {}}, {0.15f, {-165, 0, 12}}, {1, {-165, 0, 12}}});
    c.keys("LeftLowerArm", {{0, {}}, {0.15f, {-25, 0, 0}}, {1, {-25, 0, 0}}});
    c.keys("RightLowerArm", {{0, {}}, {0.15f, {-25, 0, 0}}, {1, {-25, 0, 0}}});
    c.swing("Chest", {0, 0, 1.5f}, 0.0f, 6.0f);
    c.pose("Head", {10, 0, 0});
    c.pose("Spine", {-4, 0, 0});
    lib.define(rig, c.build());
  }
  {
    ClipBuilder c = standPerson("alert", 1.6f);
    c.swing("Head", {0, 30, 0}, 0.0f);
    c.pose("Spine", {-4, 0, 0});
    lib.define(rig, c.build());
  }
  {
    // Knocked out: the knees buckle and the body falls forward onto its face.
    ClipBuilder c("knocked out", 1.1f);
    c.loop(false);
    c.keys("Hips", {{0, {}}, {0.4f, {20, 0, 0}}, {0.85f, {88, 0, 0}}, {1, {90, 0, 0}}});
    for (const char* n : {"Left", "Right"}) {
      c.keys(std::string(n) + "UpperLeg", {{0, {}}, {0.4f, {-50, 0, 0}}, {1, {0, 0, 0}}});
      c.keys(std::string(n) + "LowerLeg", {{0, {}}, {0.4f, {80, 0, 0}}, {1, {10, 0, 0}}});
    }
    c.keys("Head", {{0, {}}, {0.3f, {-30, 0, 0}}, {1, {-10, -50, 0}}});
    c.keys("LeftUpperArm", {{0, {}}, {0.6f, {-60, 0, -10}}, {1, {-160, 0, -20}}});
    c.keys("RightUpperArm", {{0, {}}, {0.6f, {-50, 0, 10}}, {1, {-30, 0, 25}}});
    c.offsetKeys({{0, {}}, {0.4f, {0, -0.3f, 0}}, {1, {0, -0.85f, 0.3f}}});
    lib.define(rig, c.build());
  }
  for (int i = 0; i < 4; ++i) {
    const std::string name = i == 0 ? "lie" : "lie " + std::to_string(i);
    lib.define(rig, lieClip(name.c_str(), i).build());
  }
  {
    // Sneaking: crouched low, short careful steps, arms held in.
    Stride s;
    s.length = 1.3f;
    s.legs = 22.0f;
    s.knees = 30.0f;
    s.arms = 8.0f;
    s.elbows = -60.0f;
    s.lean = 28.0f;
    s.bob = 0.015f;
    s.forward = 0.9f;
    ClipBuilder c = strideClip("sneak", s);
    for (const char* n : {"Left", "Right"}) {
      c.swing(std::string(n) + "UpperLeg", {22, 0, 0}, n[0] == 'L' ? 0.0f : 0.5f, 1.0f,
              {-55, 0, 0});
      c.swing(std::string(n) + "LowerLeg", {25, 0, 0}, n[0] == 'L' ? 0.75f : 0.25f, 1.0f,
              {85, 0, 0});
    }
    c.pose("Head", {-20, 0, 0});
    c.bob({0, 0.015f, 0}, 0.0f, 2.0f, {0, -0.3f, 0});
    lib.define(rig, c.build());
  }
  {
    // Backing up from a corner: a step back, the body straightening.
    ClipBuilder c("back up", 0.5f);
    c.loop(false);
    c.keys("LeftUpperLeg", {{0, {-20, 0, 0}}, {0.5f, {15, 0, 0}}, {1, {}}});
    c.keys("RightUpperLeg", {{0, {10, 0, 0}}, {0.5f, {-10, 0, 0}}, {1, {}}});
    c.keys("Spine", {{0, {0, 0, -14}}, {1, {}}});
    c.keys("Head", {{0, {0, 0, -8}}, {1, {}}});
    lib.define(rig, c.build());
  }
  {
    // In cover: crouched with the back to the wall, head up, listening.
    ClipBuilder c("cover", 2.4f);
    for (const char* n : {"Left", "Right"}) {
      c.pose(std::string(n) + "UpperLeg", {-80, 0, n[0] == 'L' ? -8.0f : 8.0f});
      c.pose(std::string(n) + "LowerLeg", {115, 0, 0});
      c.pose(std::string(n) + "Foot", {-35, 0, 0});
    }
    c.swing("Spine", {1.5f, 0, 0}, 0.0f, 1.0f, {8, 0, 0});
    c.swing("Head", {0, 25, 0}, 0.0f, 1.0f);
    c.pose("LeftUpperArm", {-45, 0, -10});
    c.pose("RightUpperArm", {-45, 0, 10});
    c.pose("LeftLowerArm", {-70, 0, 0});
    c.pose("RightLowerArm", {-70, 0, 0});
    c.bob({}, 0, 0, {0, -0.4f, 0});
    lib.define(rig, c.build());
  }
  lib.alias(rig, "thinking", "think");
  lib.alias(rig, "rob", "hands up");
  lib.alias(rig, "ded", "knocked out");
  lib.alias(rig, "lie 0", "lie");
  lib.alias(rig, "motion", "walk");
}

// --- riders (seated on a horse) ---

// Sitting the horse's stride: the hips ride the bob of the horse's body with the same phase
// as the horse's gait clip of the same pass length, the body leaning into the pace.
ClipBuilder riderClip(const char* name, float length, float bob, float cycles, float lean) {
  ClipBuilder c(name, length);
  c.bob({0, bob, 0}, 0.25f, cycles);
  c.swing("Spine", {lean * 0.25f + 1.0f, 0, 0}, 0.3f, cycles, {lean, 0, 0});
  c.swing("Head", {-lean * 0.15f - 1.0f, 0, 0}, 0.3f, cycles, {-lean * 0.6f, 0, 0});
  c.swing("LeftUpperArm", {3, 0, 0}, 0.3f, cycles);
  c.swing("RightUpperArm", {3, 0, 0}, 0.3f, cycles);
  c.swing("LeftLowerLeg", {4, 0, 0}, 0.3f, cycles);
  c.swing("RightLowerLeg", {4, 0, 0}, 0.3f, cycles);
  return c;
}

void defineRiders(AnimationClipLibrary& lib) {
  const std::string rig = "rider";
  // The same heights as the horse's clips in metres: the rider's hips rest 1.78 above the
  // ground, the horse's 1.33.
  const float k = 1.325f / 1.78f;
  {
    ClipBuilder c = riderClip("idle", 3.0f, 0.005f, 1.0f, 0.0f);
    c.swing("Head", {0, 14, 0}, 0.1f);
    lib.define(rig, c.build());
  }
  lib.define(rig, riderClip("walk", 1.1f, 0.02f * k, 2.0f, 3.0f).build());
  lib.define(rig, riderClip("gallop", 0.5f, 0.06f * k, 1.0f, 10.0f).build());
  lib.define(rig, riderClip("dash", 0.36f, 0.06f * k, 1.0f, 22.0f).build());
  {
    // Jumping: up out of the saddle, leaning forward, then sitting back on landing.
    ClipBuilder c("jump", 0.8f);
    c.loop(false);
    c.keys("Spine", {{0, {}}, {0.25f, {30, 0, 0}}, {0.7f, {15, 0, 0}}, {1, {5, 0, 0}}});
    c.keys("Head", {{0, {}}, {0.25f, {-25, 0, 0}}, {1, {}}});
    c.offsetKeys({{0, {}}, {0.25f, {0, 0.06f, 0.05f}}, {0.8f, {0, 0.02f, 0}}, {1, {}}});
    lib.define(rig, c.build());
  }
  {
    ClipBuilder c("stun", 1.4f);
    c.swing("Spine", {0, 0, 8}, 0.0f, 1.0f, {15, 0, 0});
    c.swing("Head", {6, 0, 14}, 0.3f, 1.0f, {25, 0, 0});
    c.pose("LeftUpperArm", {20, 0, -10});
    c.pose("RightUpperArm", {20, 0, 10});
    lib.define(rig, c.build());
  }
  {
    // Robbing: the gun arm comes up and holds on the victim, the other hand on the reins.
    ClipBuilder c = riderClip("rob", 1.5f, 0.004f, 1.0f, -4.0f);
    c.keys("RightUpperArm", {{0, {}}, {0.2f, {-58, 0, -6}}, {1, {-58, 0, -6}}});
    c.keys("RightLowerArm", {{0, {}}, {0.2f, {-20, 0, 0}}, {1, {-20, 0, 0}}});
    c.keys("Spine", {{0, {}}, {0.2f, {-6, 15, 0}}, {1, {-6, 15, 0}}});
    lib.define(rig, c.build());
  }
  {
    // Bribing: leaning down, a hand held out with the money.
    ClipBuilder c = riderClip("bribe", 2.0f, 0.004f, 1.0f, 0.0f);
    c.keys("Spine", {{0, {}}, {0.25f, {18, -20, 8}}, {1, {18, -20, 8}}});
    c.keys("LeftUpperArm", {{0, {}}, {0.25f, {-20, 0, -35}}, {1, {-20, 0, -35}}});
    c.swing("Head", {8, 0, 0}, 0.0f, 2.0f);
    lib.define(rig, c.build());
  }
  {
    // Hiding: flat along the horse's neck.
    ClipBuilder c = riderClip("hide", 2.0f, 0.003f, 1.0f, 45.0f);
    c.pose("LeftUpperArm", {-20, 0, 0});
    c.pose("RightUpperArm", {-20, 0, 0});
    c.bob({}, 0, 0, {0, -0.06f, 0.05f});
    lib.define(rig, c.build());
  }
  {
    // Shooting from the saddle: the arm raised and kicking back with each shot.
    ClipBuilder c = riderClip("shoot", 0.8f, 0.02f, 1.0f, 2.0f);
    c.keys("RightUpperArm",
           {{0, {-78, 0, -6}}, {0.1f, {-100, 0, -6}}, {0.4f, {-80, 0, -6}}, {1, {-78, 0, -6}}});
    c.keys("RightLowerArm",
           {{0, {-5, 0, 0}}, {0.1f, {-25, 0, 0}}, {0.4f, {-5, 0, 0}}, {1, {-5, 0, 0}}});
    c.pose("Head", {0, 10, 0});
    lib.define(rig, c.build());
  }
  {
    // Falling off: thrown backwards over the horse's rump down onto the ground.
    ClipBuilder c("fall off", 1.2f);
    c.loop(false);
    c.keys("Hips", {{0, {}}, {0.4f, {-60, 0, 15}}, {0.8f, {-95, 0, 0}}, {1, {-90, 0, 0}}});
    // The arms rest reaching for the reins: on the ground they lie back along the body.
    c.keys("LeftUpperArm", {{0, {}}, {0.3f, {-150, 0, -30}}, {1, {45, 0, -60}}});
    c.keys("RightUpperArm", {{0, {}}, {0.3f, {-150, 0, 30}}, {1, {45, 0, 60}}});
    c.keys("LeftUpperLeg", {{0, {}}, {0.5f, {-30, 0, 0}}, {1, {50, 0, -10}}});
    c.keys("RightUpperLeg", {{0, {}}, {0.5f, {-30, 0, 0}}, {1, {50, 0, 10}}});
    c.offsetKeys(
        {{0, {}}, {0.3f, {0, 0.06f, -0.3f}}, {0.75f, {0, -0.85f, -0.9f}}, {1, {0, -0.92f, -1.0f}}});
    lib.define(rig, c.build());
  }
  {
    // Throwing: the arm swings back, then over and forward.
    ClipBuilder c("throw", 0.8f);
    c.loop(false);
    c.keys("RightUpperArm", {{0, {}}, {0.35f, {-150, 0, 10}}, {0.6f, {-40, 0, 0}}, {1, {}}});
    c.keys("RightLowerArm", {{0, {}}, {0.35f, {-60, 0, 0}}, {0.6f, {0, 0, 0}}, {1, {}}});
    c.keys("Spine", {{0, {}}, {0.35f, {-10, 20, 0}}, {0.6f, {15, -15, 0}}, {1, {}}});
    lib.define(rig, c.build());
  }
  lib.alias(rig, "motion", "gallop");
  lib.alias(rig, "run", "gallop");
  lib.alias(rig, "alert", "idle");
  lib.alias(rig, "hit ground", "fall off");
  // A horse that trips or crashes takes its rider down with it.
  lib.alias(rig, "trip", "fall off");
  lib.alias(rig, "crash", "fall off");
  lib.alias(rig, "ride", "gallop");
  lib.alias(rig, "fire", "shoot");
  lib.alias(rig, "aim", "shoot");
}

// --- birds ---

void defineBirds(AnimationClipLibrary& lib) {
  const std::string rig = "bird";
  {
    // Pecking about.
    ClipBuilder c("idle", 1.6f);
    c.keys("Head", {{0, {}}, {0.15f, {50, 0, 0}}, {0.3f, {}}, {0.6f, {0, 25, 0}}, {1, {}}});
    c.swing("Tail", {8, 0, 0}, 0.0f, 2.0f);
    c.pose("LeftWing", {0, 0, 10});
    c.pose("RightWing", {0, 0, -10});
    lib.define(rig, c.build());
  }
  {
    // Flying: wings beating, legs tucked.
    ClipBuilder c("fly", 0.32f);
    c.swing("LeftWing", {0, 0, 55}, 0.0f, 1.0f, {0, 0, -15});
    c.swing("RightWing", {0, 0, -55}, 0.0f, 1.0f, {0, 0, 15});
    c.swing("Body", {4, 0, 0}, 0.25f);
    c.pose("LeftLeg", {70, 0, 0});
    c.pose("RightLeg", {70, 0, 0});
    c.pose("Tail", {-10, 0, 0});
    lib.define(rig, c.build());
  }
  {
    // Falling: wings limp and flapping loose, the body tumbling.
    ClipBuilder c("fall", 1.0f);
    c.keys("Body", {{0, {}}, {0.5f, {60, 0, 120}}, {1, {90, 0, 180}}});
    c.swing("LeftWing", {0, 0, 20}, 0.0f, 3.0f, {0, 0, -60});
    c.swing("RightWing", {0, 0, -20}, 0.0f, 3.0f, {0, 0, 60});
    c.pose("Head", {40, 0, 0});
    lib.define(rig, c.build());
  }
}

}  // namespace

std::vector<BonePose> lyingPose(int pose) {
  switch (pose) {
    case 0:
      return {{"Hips", {-90, 0, 0}},
              {"LeftUpperArm", {0, 0, -60}},
              {"RightUpperArm", {0, 0, 70}},
              {"Head", {0, 25, 0}}};
    case 1:
      return {{"Hips", {90, 0, 0}},
              {"LeftUpperArm", {-150, 0, -20}},
              {"RightUpperArm", {-40, 0, 30}},
              {"Head", {-20, -40, 0}}};
    case 2:
      return {{"Hips", {0, 0, 90}},
              {"LeftUpperLeg", {-40, 0, 0}},
              {"LeftLowerLeg", {60, 0, 0}},
              {"RightUpperArm", {-60, 0, 0}}};
    default:
      return {{"Hips", {0, 0, -90}},          {"LeftUpperLeg", {-85, 0, 0}},
              {"RightUpperLeg", {-80, 0, 0}}, {"LeftLowerLeg", {110, 0, 0}},
              {"RightLowerLeg", {110, 0, 0}}, {"Spine", {30, 0, 0}},
              {"LeftUpperArm", {-70, 0, 0}},  {"RightUpperArm", {-70, 0, 0}}};
  }
}

float lyingDrop(int pose) {
  return pose == 3 ? -0.8f : -0.85f;
}

void defineGameClips(AnimationClipLibrary& library) {
  defineHorse(library);
  defineBeasts(library);
  definePeople(library);
  defineRiders(library);
  defineBirds(library);
  defineTakedownClips(library);
}

}  // namespace drovan
