/*
 * Builds a pair of first-person arms on a small skeleton with its root at the eye, hangs guns on
 * the right hand, and supplies the clips and the controller that move them. Poses are written as
 * wrist places and solved into joint angles once, when the clips are defined. buildHunterArms
 * registers clips and gate mesh if they are missing, builds the rig and attaches the shared
 * controller; buildHunterGun needs those arms and adds further guns to the same hand. One index (0
 * revolver, 1 long gun, 2 sawn-off) ties together holds, sight offsets, clip names and the "hold"
 * parameter.
 */
#include "content/figures/HunterArms.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/anim/ClipBuilder.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Skeleton.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/scene/MeshCatalog.h"

namespace drovan {

namespace {

// --- the skeleton: the root at the eye, then per side shoulder, elbow and wrist ---

constexpr float kUpper = 0.30f;  // shoulder to elbow
// Both lengths feed the rest skeleton, the reach solver and the sleeve meshes, so a change here
// carries through all three. Fully stretched, an arm spans 0.57.
constexpr float kLower = 0.27f;  // elbow to wrist

// side is +1 for the right arm and -1 for the left throughout, and it mirrors x only. The shoulder
// lies below and slightly behind the eye.
Vector3 shoulderOf(float side) {
  return {side * 0.19f, -0.25f, -0.1f};
}
Vector3 elbowRest(float side) {
  return shoulderOf(side) + Vector3{0, 0, kUpper};
}
// At rest the arm runs straight along +z, so a bone with no rotation points forward; reach()
// measures its rotations from that direction.
Vector3 wristRest(float side) {
  return elbowRest(side) + Vector3{0, 0, kLower};
}

// The returned reference stays valid because both strings are static. These prefixes build the
// bone names for the skeleton, the clip tracks and the part lookups, so the three must agree.
const std::string& sideName(float side) {
  static const std::string kLeft = "Left", kRight = "Right";
  return side < 0 ? kLeft : kRight;
}

}  // namespace

// Built on the first call and shared by later ones. Bone positions are rest places in the rig's
// space, not offsets from the parent bone.
SkeletonDefPtr hunterArmsSkeleton() {
  static const SkeletonDefPtr def = [] {
    auto d = std::make_shared<SkeletonDef>();
    d->rig = kHunterArmsRig;
    d->bones.push_back({"Root", -1, {0, 0, 0}});
    for (float side : {1.0f, -1.0f}) {
      // The index the upper arm is about to get: 1 for the right arm, 4 for the left. The lower
      // arm names it as parent and the hand names upper + 1, so the three pushes must keep their
      // order.
      const int upper = static_cast<int>(d->bones.size());
      d->bones.push_back({sideName(side) + "UpperArm", 0, shoulderOf(side)});
      d->bones.push_back({sideName(side) + "LowerArm", upper, elbowRest(side)});
      d->bones.push_back({sideName(side) + "Hand", upper + 1, wristRest(side)});
    }
    return d;
  }();
  return def;
}

namespace {

// --- poses: where each wrist is and how each hand is turned, in the rig's space ---

struct HandPlace {
  // Measured from the eye, since the rig's root sits there. A place out of the arm's reach is
  // pulled in by reach().
  Vector3 wrist;
  /// Euler degrees of the hand in the rig's space; zero: the gun points along +z.
  Vector3 turn;
};

// One pose of both hands. Since the gun hangs on the right hand alone, the left hand only appears
// to hold it while the two places are kept in step.
struct Hold {
  HandPlace right;
  HandPlace left;

  // Shifts both wrists by the same amount, so the left hand keeps its place on the gun.
  Hold moved(Vector3 by) const {
    return {{right.wrist + by, right.turn}, {left.wrist + by, left.turn}};
  }
  // Turns each hand about its own wrist and leaves the wrists where they are. The angles are added
  // axis by axis, not composed as rotations.
  Hold turned(Vector3 euler) const {
    return {{right.wrist, right.turn + euler}, {left.wrist, left.turn + euler}};
  }
};

// Local Euler angles in degrees, each relative to the parent bone, as the clip tracks take them.
struct ArmAngles {
  Vector3 upper, lower, hand;
};

// Two-bone reach: the elbow bends down and outward; the hand takes the asked turn whatever
// the arm's.
ArmAngles reach(float side, const HandPlace& place) {
  // The solver works in the rig's space from the shoulder and turns its results into
  // parent-relative angles only at the end.
  const Vector3 s = shoulderOf(side);
  Vector3 toTarget = place.wrist - s;
  // Keeps the triangle solvable: the distance must stay above the 0.03 difference of the two bones
  // and below their 0.57 sum. A farther place leaves the wrist 0.569 out on the line towards it,
  // so the hand stops short instead of the arm stretching.
  float d = Mathf::clamp(toTarget.magnitude(), 0.05f, kUpper + kLower - 0.001f);
  const Vector3 dir = toTarget.normalized();
  // Law of cosines for the angle at the shoulder. For the right wrist of the resting revolver d is
  // about 0.495, which gives cosA 0.88 and sinA 0.47, so the elbow lies 0.265 along the line to
  // the wrist and 0.14 off it.
  const float cosA =
      Mathf::clamp((kUpper * kUpper + d * d - kLower * kLower) / (2 * kUpper * d), -1.0f, 1.0f);
  // Rounding can push the difference slightly below zero when the arm is nearly straight; the max
  // keeps the square root from giving NaN.
  const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
  Vector3 pole = Vector3{side * 0.6f, -1.0f, -0.1f};
  // Only the part of the pole at right angles to the arm's line is kept, otherwise the elbow would
  // no longer be kUpper from the shoulder. The line must not run along the pole itself, as nothing
  // would be left to normalise.
  pole = (pole - dir * Vector3::dot(pole, dir)).normalized();
  const Vector3 elbow = s + dir * (kUpper * cosA) + pole * (kUpper * sinA);
  // Uses the clamped d, so this can differ from place.wrist.
  const Vector3 wrist = s + dir * d;

  const Quaternion upperWorld = Quaternion::fromToRotation(Vector3::forward(), elbow - s);
  const Vector3 forearmRest = upperWorld * Vector3::forward();
  // The forearm's swing is applied on top of the upper arm's rotation, so it starts from where the
  // upper arm already points and carries on its roll.
  const Quaternion lowerWorld =
      Quaternion::fromToRotation(forearmRest, (wrist - elbow).normalized()) * upperWorld;
  const Quaternion handWorld = Quaternion::euler(place.turn);
  ArmAngles a;
  a.upper = upperWorld.eulerAngles();
  // A bone's own rotation is the inverse of its parent's times its own in the rig's space. The
  // upper arm needs no such step because its parent is the unturned root.
  a.lower = (Quaternion::inverse(upperWorld) * lowerWorld).eulerAngles();
  a.hand = (Quaternion::inverse(lowerWorld) * handWorld).eulerAngles();
  return a;
}

// Euler keys interpolate linearly: keep each key within half a turn of the one before it.
Vector3 unwrapNear(Vector3 v, Vector3 prev) {
  // Example: a key of -170 after one of 170 differs by -340, so it becomes 190 and the joint turns
  // 20 degrees instead of swinging 340 the other way. Results may therefore lie outside -180 to
  // 180.
  auto near = [](float a, float p) {
    while (a - p > 180.0f)
      a -= 360.0f;
    while (a - p < -180.0f)
      a += 360.0f;
    return a;
  };
  return {near(v.x, prev.x), near(v.y, prev.y), near(v.z, prev.z)};
}

// A hold at a time given as a fraction of the clip, 0 to 1, not in seconds.
struct PoseKey {
  float time;
  Hold hold;
};

// Solves both arms at the given poses and writes one rotation track per bone. Only the keys are
// solved; between them the joint angles are blended, so a wrist follows a slight curve, and a long
// move may need a key in the middle. Poses must come in rising time.
ClipBuilder clipOf(const std::string& name, float seconds, bool loop,
                   const std::vector<PoseKey>& poses) {
  ClipBuilder c(name, seconds);
  c.loop(loop);
  for (float side : {1.0f, -1.0f}) {
    std::vector<ClipBuilder::Key> upper, lower, hand;
    for (const PoseKey& k : poses) {
      ArmAngles a = reach(side, side > 0 ? k.hold.right : k.hold.left);
      // Compared with the stored, already unwrapped key, so a joint can keep turning the same way
      // over several keys. The first key has nothing before it and is kept as solved.
      if (!upper.empty()) {
        a.upper = unwrapNear(a.upper, upper.back().value);
        a.lower = unwrapNear(a.lower, lower.back().value);
        a.hand = unwrapNear(a.hand, hand.back().value);
      }
      upper.push_back({k.time, a.upper});
      lower.push_back({k.time, a.lower});
      hand.push_back({k.time, a.hand});
    }
    c.keys(sideName(side) + "UpperArm", upper);
    c.keys(sideName(side) + "LowerArm", lower);
    c.keys(sideName(side) + "Hand", hand);
  }
  return c;
}

// The three holds at rest: the revolver in both hands, the long guns with the left hand under
// the fore-end.
const Hold kHolds[3] = {
    {{{0.12f, -0.15f, 0.38f}, {0, -4, 0}}, {{0.08f, -0.18f, 0.36f}, {0, 10, -35}}},
    {{{0.14f, -0.15f, 0.30f}, {0, -3, 0}}, {{0.08f, -0.16f, 0.58f}, {0, 0, 30}}},
    {{{0.13f, -0.14f, 0.30f}, {0, -3, 0}}, {{0.08f, -0.16f, 0.50f}, {0, 0, 30}}},
};
// Where the rear sight sits in the right hand's space (hand unturned), by hold.
const Vector3 kSights[3] = {{0, 0.058f, 0.01f}, {0, 0.055f, 0.1f}, {0, 0.05f, 0.08f}};
// Prefixes of the clip names, in the order of kHolds and kSights. The controller builds the same
// names from this table, so an entry changed here changes both sides.
const char* const kHoldNames[3] = {"revolver", "rifle", "sawnoff"};

// Derives the aiming pose from the resting one by shifting both hands until the sight sits at x 0,
// y -0.03.
Hold aimed(int h) {
  // The sights onto the eye line, a hand's breadth in front of the eye and a touch below.
  const Vector3 sight = kHolds[h].right.wrist + kSights[h];
  // For the revolver the sight rests at (0.12, -0.092, 0.39) and is wanted at (0, -0.03, 0.37), so
  // both wrists shift by (-0.12, 0.062, -0.02) and the right one ends at (0, -0.088, 0.36).
  const Vector3 wanted{0.0f, -0.03f, sight.z - 0.02f};
  Hold a = kHolds[h].moved(wanted - sight);
  // kSights is measured with the hand unturned; any remaining turn would swing the sight off the
  // line just computed.
  a.right.turn = {0, 0, 0};
  return a;
}

// Defines the idle, aim, down, fire, aimfire and reload clips of one hold. Looping clips end on
// the pose they start with, so the repeat shows no jump.
void defineHoldClips(AnimationClipLibrary& lib, int h) {
  const std::string n = kHoldNames[h];
  const Hold rest = kHolds[h];
  const Hold aim = aimed(h);
  const Vector3 breath{0, -0.006f, 0.002f};
  lib.define(
      kHunterArmsRig,
      clipOf(n + "_idle", 3.0f, true, {{0, rest}, {0.5f, rest.moved(breath)}, {1, rest}}).build());
  lib.define(kHunterArmsRig,
             clipOf(n + "_aim", 3.0f, true, {{0, aim}, {0.5f, aim.moved(breath * 0.5f)}, {1, aim}})
                 .build());
  // The gun comes up from below, muzzle first down.
  const Hold low = rest.moved({0.02f, -0.3f, -0.12f}).turned({60, 0, 0});
  // Passes the resting place by 0.01 at 0.7 of the clip and then sinks back, which gives the
  // raised gun some weight.
  lib.define(kHunterArmsRig, clipOf(n + "_down", 0.45f, false,
                                    {{0, low}, {0.7f, rest.moved({0, 0.01f, 0})}, {1, rest}})
                                 .build());
  // Recoil: the muzzle kicks up and the arms come back, then settle.
  const float kick = h == 0 ? 22.0f : 14.0f;
  // Both recoils share the code and differ in the pose they leave and return to, so firing while
  // aimed does not drop the sights to the hip.
  for (int aiming = 0; aiming < 2; ++aiming) {
    const Hold from = aiming ? aim : rest;
    // A negative x turn lifts the muzzle, the opposite sign to the 60 degrees that point it down
    // in the lowered pose.
    const Hold kicked = from.moved({0, 0.03f, -0.05f}).turned({-kick, 0, 0});
    ClipBuilder fire =
        clipOf(n + (aiming ? "_aimfire" : "_fire"), 0.4f, false,
               {{0, from}, {0.12f, kicked}, {0.55f, from.moved({0, 0.005f, -0.01f})}, {1, from}});
    // The offset peaks at 0.12, the same moment as the kicked pose (0.048 s into 0.4 s), so the
    // two movements add up to one jolt.
    fire.offsetKeys({{0, {0, 0, 0}}, {0.12f, {0, 0.01f, -0.03f}}, {0.6f, {0, 0, 0}}});
    lib.define(kHunterArmsRig, fire.build());
  }

  // Reloads: the gun turned to the loading side, the left hand going to the belt and back
  // once per cartridge.
  auto reload = [&](const std::string& name, const Hold& open, Vector3 loadAt,
                    const std::vector<float>& loads) {
    // Begins and ends at the hip pose, even for a reload started while aiming; the controller's
    // blend covers the difference.
    std::vector<PoseKey> keys{{0, rest}};
    keys.push_back({0.1f, open});
    const HandPlace belt{{-0.05f, -0.48f, 0.12f}, {30, 0, 0}};
    for (float t : loads) {
      // The hand is at the belt 0.045 before a load, about 0.12 s of the 2.6. Load times must lie
      // more than that apart and fit between 0.1 and 0.86, or the keys run out of order.
      keys.push_back({t - 0.045f, {open.right, belt}});
      keys.push_back({t, {open.right, {loadAt, {0, 0, 20}}}});
    }
    keys.push_back({0.86f, open});
    keys.push_back({1.0f, rest});
    lib.define(kHunterArmsRig, clipOf(name, 2.6f, false, keys).build());
  };
  if (h == 0) {
    // Gives 0.25, 0.34 and so on up to 0.70. The controller raises its revolver loading events at
    // the same fractions, so both formulas must change together.
    std::vector<float> loads;
    for (int i = 0; i < 6; ++i)
      loads.push_back(0.25f + 0.09f * static_cast<float>(i));
    reload(n + "_reload",
           {{{0.06f, -0.16f, 0.36f}, {-25, 0, -70}}, {{0.0f, -0.18f, 0.34f}, {0, 20, -20}}},
           {0.02f, -0.15f, 0.37f}, loads);
  } else if (h == 1) {
    // Gives 0.20, 0.31, 0.42, 0.53 and 0.64, matched by the rifle events in the controller. This
    // branch also defines the long double barrel's reload, because that gun shares the rifle's
    // hold.
    std::vector<float> loads;
    for (int i = 0; i < 5; ++i)
      loads.push_back(0.2f + 0.11f * static_cast<float>(i));
    reload(n + "_reload",
           {{{0.12f, -0.17f, 0.30f}, {-8, 0, 40}}, {{0.06f, -0.17f, 0.40f}, {0, 0, 30}}},
           {0.09f, -0.18f, 0.33f}, loads);
    // A long double barrel: the muzzle tipped down, the breech open toward the eye, a shell
    // into each barrel.
    reload("shotgun_reload",
           {{{0.12f, -0.16f, 0.28f}, {30, 0, 0}}, {{0.06f, -0.2f, 0.46f}, {0, 0, 25}}},
           {0.12f, -0.12f, 0.31f}, {0.4f, 0.62f});
  } else {
    reload(n + "_reload",
           {{{0.10f, -0.16f, 0.32f}, {35, 0, 0}}, {{0.05f, -0.16f, 0.40f}, {0, 0, 20}}},
           {0.10f, -0.13f, 0.34f}, {0.4f, 0.62f});
  }
}

// Both arms up before the face, the gun pointing at the sky.
void defineDefense(AnimationClipLibrary& lib) {
  // There is a single guard clip, and it starts from the revolver's hold whichever gun is carried.
  // The guard is reached at 0.2 of 1.2 s, or 0.24 s.
  const Hold rest = kHolds[0];
  const Hold guard{{{0.12f, -0.02f, 0.26f}, {-75, 0, 0}}, {{-0.12f, 0.0f, 0.27f}, {-70, 0, 80}}};
  lib.define(kHunterArmsRig, clipOf("defense", 1.2f, false,
                                    {{0, rest}, {0.2f, guard}, {1, guard.moved({0, 0.01f, 0})}})
                                 .build());
}

// --- the parts: sleeves, cuffs, hands and the three guns, each an object on its bone ---

constexpr Color kCoat{0.36f, 0.22f, 0.12f, 1};
constexpr Color kCuff{0.22f, 0.13f, 0.07f, 1};
constexpr Color kSkin{0.80f, 0.60f, 0.45f, 1};
constexpr Color kSteel{0.22f, 0.23f, 0.25f, 1};
constexpr Color kBlued{0.12f, 0.13f, 0.16f, 1};
constexpr Color kWood{0.45f, 0.25f, 0.10f, 1};
constexpr Color kBrass{0.85f, 0.68f, 0.25f, 1};

// Adds one mesh object under a bone or gun, placed in that parent's space. A new material is made
// per call, so recolouring one part leaves the others alone.
GameObject& part(Engine& e, const char* name, Transform& on, const char* mesh, Vector3 pos,
                 Vector3 euler, Vector3 scale, Color color) {
  GameObject& o = e.createObject(name, &on);
  o.transform().setLocalPosition(pos);
  o.transform().setLocalRotation(Quaternion::euler(euler));
  o.transform().setLocalScale(scale);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = mesh;
  MaterialPtr m = Material::create(name);
  m->setColor(color);
  r.setSharedMaterial(m);
  return o;
}

// A capsule from a to b (in the bone's space), `width` across.
void limb(Engine& e, const char* name, Transform& on, Vector3 a, Vector3 b, float width,
          Color color) {
  const Vector3 d = b - a;
  // Must not be zero, since the direction is divided by it.
  const float len = d.magnitude();
  GameObject& o = e.createObject(name, &on);
  o.transform().setLocalPosition((a + b) * 0.5f);
  o.transform().setLocalRotation(Quaternion::fromToRotation(Vector3::up(), d / len));
  // Half the length goes into the y scale, as for a mesh two units tall, plus a fifth of the
  // width. An upper sleeve of 0.30 by 0.11 gets 0.172 and so runs 0.022 past either end, which
  // closes the gap at a bent elbow.
  o.transform().setLocalScale({width, len * 0.5f + width * 0.2f, width});
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = "capsule";
  MaterialPtr m = Material::create(name);
  m->setColor(color);
  r.setSharedMaterial(m);
}

// A barrel along +z from z0 to z1 at (x, y).
void barrelPart(Engine& e, const char* name, Transform& on, float x, float y, float z0, float z1,
                float width, Color color) {
  // The 90 degree turn lays the cylinder's y axis along z. From 0.09 to 0.27 the centre is 0.18
  // and the half length 0.09.
  part(e, name, on, "cylinder", {x, y, (z0 + z1) * 0.5f}, {90, 0, 0},
       {width, (z1 - z0) * 0.5f, width}, color);
}

// An empty object without a mesh, used as a marker that follows the gun, such as the muzzle or the
// sight.
Transform& point(Engine& e, const char* name, Transform& on, Vector3 pos) {
  GameObject& o = e.createObject(name, &on);
  o.transform().setLocalPosition(pos);
  return o.transform();
}

// Brass shells that drop from the breech, one burst of `count`.
ParticleEffect& shells(Engine& e, Transform& on, Vector3 at, int count) {
  GameObject& o = e.createObject("shells", &on);
  o.transform().setLocalPosition(at);
  o.transform().setLocalRotation(Quaternion::euler(60, 0, 0));  // out and down
  ParticleEffect& fx = o.addComponent<ParticleEffect>();
  // Nothing falls until the effect is played by whoever holds the pointer; with the rate at zero,
  // the burst is its only source.
  fx.playOnAwake = false;
  fx.looping = false;
  fx.duration = 0.5f;
  fx.rateOverTime = 0.0f;
  fx.bursts = {{0.0f, count}};
  fx.startLifetime = 0.6f;
  fx.startSpeed = 0.6f;
  fx.startSize = 0.018f;
  fx.startColor = kBrass;
  fx.endColor = Color{1, 1, 1, 0.6f};
  fx.gravityModifier = 1.0f;
  fx.shapeAngle = 20.0f;
  fx.shapeRadius = 0.01f;
  // Shells already dropped stay on their own path when the gun moves or turns.
  fx.simulationSpace = ParticleSimulationSpace::World;
  return fx;
}

// Shared by both revolver builders and registered by defineHunterArmsMeshes, which buildHunterArms
// runs before it builds a gun.
constexpr const char* kGateMesh = "figure:revolverGate";

HunterGun buildRevolver(Engine& e, Transform& hand) {
  GameObject& gun = e.createObject("revolver", &hand);
  gun.tag = "FPGun";
  Transform& g = gun.transform();
  part(e, "grip", g, "box", {0, -0.035f, 0.0f}, {-15, 0, 0}, {0.032f, 0.085f, 0.04f}, kWood);
  part(e, "frame", g, "box", {0, 0.03f, 0.045f}, {}, {0.03f, 0.045f, 0.1f}, kSteel);
  part(e, "trigger guard", g, "box", {0, 0.0f, 0.04f}, {}, {0.008f, 0.02f, 0.04f}, kBrass);
  barrelPart(e, "barrel tube", g, 0, 0.045f, 0.09f, 0.27f, 0.022f, kBlued);
  part(e, "front sight", g, "box", {0, 0.061f, 0.262f}, {}, {0.005f, 0.012f, 0.01f}, kSteel);
  part(e, "hammer", g, "box", {0, 0.062f, 0.0f}, {-30, 0, 0}, {0.01f, 0.025f, 0.015f}, kSteel);
  // The cylinder turns about its mount's y, which runs along the barrel.
  GameObject& mount = e.createObject("wheel mount", &g);
  mount.transform().setLocalPosition({0, 0.034f, 0.06f});
  // The tilt sits on the mount so that the wheel's own rotation stays free: a plain turn about its
  // local y spins the drum, with no tilt to preserve.
  mount.transform().setLocalRotation(Quaternion::euler(90, 0, 0));
  GameObject& wheel = e.createObject("wheel", &mount.transform());
  part(e, "drum", wheel.transform(), "cylinder", {}, {}, {0.044f, 0.022f, 0.044f}, kSteel);
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 60.0f * Mathf::Deg2Rad;
    // Six chambers on a ring of radius 0.013, 60 degrees apart. They are slightly longer than the
    // drum (0.0225 against 0.022), so the brass shows at its faces.
    part(e, "chamber", wheel.transform(), "cylinder",
         {0.013f * std::cos(a), 0.0f, 0.013f * std::sin(a)}, {}, {0.009f, 0.0225f, 0.009f}, kBrass);
  }
  HunterGun out;
  out.object = &gun;
  out.barrel = &point(e, "barrel", g, {0, 0.045f, 0.275f});
  // Repeats kSights[0]; if the two differ, the aiming pose centres a point that is not this sight.
  out.sights = &point(e, "sights", g, {0, 0.058f, 0.01f});
  out.wheel = &wheel.transform();
  // The loading gate behind the cylinder on the right, opened by its blend shape.
  GameObject& gate = e.createObject("gate", &g);
  gate.transform().setLocalPosition({0.017f, 0.034f, 0.012f});
  SkinnedMeshRenderer& gateMesh = gate.addComponent<SkinnedMeshRenderer>();
  gateMesh.mesh = kGateMesh;
  MaterialPtr gateMat = Material::create("gate");
  gateMat->setColor(kSteel);
  gateMesh.setSharedMaterial(gateMat);
  out.gate = &gateMesh;
  out.shells = &shells(e, g, {0, 0.034f, 0.04f}, 6);
  return out;
}

HunterGun buildRifle(Engine& e, Transform& hand) {
  GameObject& gun = e.createObject("rifle", &hand);
  gun.tag = "FPGun";
  Transform& g = gun.transform();
  part(e, "stock", g, "box", {0, -0.02f, -0.17f}, {8, 0, 0}, {0.04f, 0.07f, 0.3f}, kWood);
  part(e, "receiver", g, "box", {0, 0.025f, 0.06f}, {}, {0.032f, 0.045f, 0.14f}, kSteel);
  part(e, "side plate", g, "box", {0.017f, 0.02f, 0.06f}, {}, {0.004f, 0.03f, 0.1f}, kBrass);
  part(e, "lever", g, "box", {0, -0.02f, 0.05f}, {}, {0.01f, 0.03f, 0.07f}, kSteel);
  part(e, "fore-end", g, "box", {0, 0.02f, 0.28f}, {}, {0.036f, 0.03f, 0.3f}, kWood);
  barrelPart(e, "barrel tube", g, 0, 0.04f, 0.12f, 0.78f, 0.02f, kBlued);
  barrelPart(e, "magazine tube", g, 0, 0.018f, 0.12f, 0.6f, 0.015f, kBlued);
  part(e, "front sight", g, "box", {0, 0.055f, 0.76f}, {}, {0.005f, 0.012f, 0.01f}, kSteel);
  // Only object, barrel and sights are filled in here; wheel, gate and shells keep HunterGun's
  // defaults, so code that handles any gun must allow for that.
  HunterGun out;
  out.object = &gun;
  out.barrel = &point(e, "barrel", g, {0, 0.04f, 0.79f});
  out.sights = &point(e, "sights", g, {0, 0.055f, 0.1f});
  return out;
}

HunterGun buildSawnOff(Engine& e, Transform& hand) {
  GameObject& gun = e.createObject("sawnoff", &hand);
  gun.tag = "FPGun";
  Transform& g = gun.transform();
  part(e, "stock", g, "box", {0, -0.03f, -0.06f}, {15, 0, 0}, {0.04f, 0.07f, 0.14f}, kWood);
  part(e, "breech", g, "box", {0, 0.02f, 0.06f}, {}, {0.05f, 0.045f, 0.1f}, kSteel);
  part(e, "fore-end", g, "box", {0, 0.0f, 0.22f}, {}, {0.045f, 0.03f, 0.16f}, kWood);
  barrelPart(e, "left barrel", g, -0.012f, 0.035f, 0.1f, 0.46f, 0.024f, kBlued);
  barrelPart(e, "right barrel", g, 0.012f, 0.035f, 0.1f, 0.46f, 0.024f, kBlued);
  HunterGun out;
  out.object = &gun;
  // One muzzle point midway between the two barrels serves both.
  out.barrel = &point(e, "barrel", g, {0, 0.035f, 0.47f});
  out.sights = &point(e, "sights", g, {0, 0.05f, 0.08f});
  out.shells = &shells(e, g, {0, 0.035f, 0.1f}, 2);
  return out;
}

// A breaking pair of barrels with its fore-end, as one skinned mesh of the gun's space: the
// blend shape "open" tips them down about the hinge at the breech's front.
void defineBreech(MeshCatalog& catalog, const std::string& id, const HunterGunLook& look,
                  float z0) {
  const float z1 = z0 + look.barrel;
  std::vector<FigurePart> parts;
  auto add = [&](const char* prim, Vector3 pos, Vector3 euler, Vector3 scale, Color c) {
    FigurePart p;
    p.primitive = prim;
    p.position = pos;
    p.euler = euler;
    p.scale = scale;
    p.color = c;
    parts.push_back(p);
  };
  // Long barrels get the full 0.16; below about 0.36 the fore-end shrinks to 45 percent of the
  // barrel, so 0.2 gives 0.09 and it never reaches the muzzle.
  const float foreLen = std::min(0.16f, look.barrel * 0.45f);
  add("box", {0, 0.0f, z0 + foreLen * 0.5f + 0.01f}, {}, {0.045f, 0.03f, foreLen}, look.wood);
  for (float x : {-0.012f, 0.012f})
    add("cylinder", {x, 0.035f, (z0 + z1) * 0.5f}, {90, 0, 0}, {0.024f, look.barrel * 0.5f, 0.024f},
        look.barrelColor);
  // The rib between the barrels and the bead at the muzzle.
  add("box", {0, 0.05f, (z0 + z1) * 0.5f}, {}, {0.008f, 0.006f, look.barrel}, look.metal);
  add("sphere", {0, 0.056f, z1 - 0.01f}, {}, {0.007f, 0.007f, 0.007f}, look.trim);
  const Vector3 hinge{0, 0.0f, z0};
  const Quaternion drop = Quaternion::euler(30, 0, 0);
  FigureBlendShape open{"open", {}};
  for (size_t i = 0; i < parts.size(); ++i) {
    const FigurePart& p = parts[i];
    // Each part's centre swings about the hinge and its turn grows by the same 30 degrees. Adding
    // angles is right only because these parts are turned about x alone. With a barrel of 0.36
    // from z0 0.1, the bead moves from y 0.056, z 0.45 to about y -0.13, z 0.43.
    open.poses.push_back({static_cast<int>(i), hinge + drop * (p.position - hinge),
                          p.euler + Vector3{30, 0, 0}, p.scale});
  }
  catalog.defineFigure(id, std::move(parts), nullptr, {open});
}

}  // namespace

// Builds a gun from a look description and hangs it on the right hand of existing arms. The result
// holds plain pointers to scene objects, so they are good only while the gun exists.
HunterGun buildHunterGun(Engine& e, HunterArms& arms, const HunterGunLook& look) {
  Skeleton* sk = arms.root ? arms.root->getComponent<Skeleton>() : nullptr;
  Transform* hand = sk ? sk->bone("RightHand") : nullptr;
  HunterGun out;
  // Without a root, a skeleton or the hand bone, the result is an untouched HunterGun, so callers
  // should check its object. Leaving before beginBuild keeps the begin and end calls paired.
  if (!hand) return out;
  e.beginBuild();
  GameObject& gun = e.createObject(look.name, hand);
  gun.tag = "FPGun";
  Transform& g = gun.transform();
  // Guards the kSights lookup: a hold of 7 is treated as 2 and a negative one as 0.
  const int h = std::clamp(look.hold, 0, 2);
  auto piece = [&](const char* name, Transform& on, const char* mesh, Vector3 pos, Vector3 euler,
                   Vector3 scale, Color c) -> GameObject& {
    return part(e, name, on, mesh, pos, euler, scale, c);
  };
  out.object = &gun;
  out.sights = &point(e, "sights", g, kSights[h]);
  // The hold decides first: hold 0 is a revolver even with breakOpen set, hold 1 is a rifle unless
  // breakOpen is set, and the rest are double barrels.
  if (h == 0) {
    // A revolver: grip, frame, trigger guard, hammer, cylinder and the barrel of its length.
    const float z1 = 0.09f + look.barrel;
    piece("grip", g, "box", {0, -0.035f, 0.0f}, {-15, 0, 0}, {0.032f, 0.085f, 0.04f}, look.wood);
    piece("grip cap", g, "box", {0, -0.078f, -0.011f}, {-15, 0, 0}, {0.034f, 0.008f, 0.042f},
          look.trim);
    piece("frame", g, "box", {0, 0.03f, 0.045f}, {}, {0.03f, 0.045f, 0.1f}, look.metal);
    piece("trigger guard", g, "box", {0, 0.0f, 0.04f}, {}, {0.008f, 0.02f, 0.04f}, look.trim);
    barrelPart(e, "barrel tube", g, 0, 0.045f, 0.09f, z1, 0.022f, look.barrelColor);
    // The rod ends at three quarters of the barrel, so it stays behind the muzzle at any length.
    barrelPart(e, "ejector rod", g, 0, 0.026f, 0.09f, 0.09f + look.barrel * 0.75f, 0.008f,
               look.metal);
    piece("front sight", g, "box", {0, 0.061f, z1 - 0.008f}, {}, {0.005f, 0.012f, 0.01f},
          look.trim);
    piece("hammer", g, "box", {0, 0.062f, 0.0f}, {-30, 0, 0}, {0.01f, 0.025f, 0.015f}, look.metal);
    GameObject& mount = e.createObject("wheel mount", &g);
    mount.transform().setLocalPosition({0, 0.034f, 0.06f});
    mount.transform().setLocalRotation(Quaternion::euler(90, 0, 0));
    GameObject& wheel = e.createObject("wheel", &mount.transform());
    piece("drum", wheel.transform(), "cylinder", {}, {}, {0.044f, 0.022f, 0.044f}, look.metal);
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i) * 60.0f * Mathf::Deg2Rad;
      piece("chamber", wheel.transform(), "cylinder",
            {0.013f * std::cos(a), 0.0f, 0.013f * std::sin(a)}, {}, {0.009f, 0.0225f, 0.009f},
            look.trim);
    }
    out.wheel = &wheel.transform();
    out.barrel = &point(e, "barrel", g, {0, 0.045f, z1 + 0.005f});
    GameObject& gate = e.createObject("gate", &g);
    gate.transform().setLocalPosition({0.017f, 0.034f, 0.012f});
    SkinnedMeshRenderer& gateMesh = gate.addComponent<SkinnedMeshRenderer>();
    gateMesh.mesh = kGateMesh;
    MaterialPtr gateMat = Material::create("gate");
    gateMat->setColor(look.metal);
    gateMesh.setSharedMaterial(gateMat);
    out.gate = &gateMesh;
    out.shells = &shells(e, g, {0, 0.034f, 0.04f}, 6);
  } else if (!look.breakOpen && h == 1) {
    // A rifle: stock, receiver, fore-end, barrel and magazine, and the lever when it has one.
    const float z1 = 0.12f + look.barrel;
    piece("stock", g, "box", {0, -0.02f, -0.17f}, {8, 0, 0}, {0.04f, 0.07f, 0.3f}, look.wood);
    piece("butt plate", g, "box", {0, -0.04f, -0.32f}, {8, 0, 0}, {0.042f, 0.075f, 0.012f},
          look.trim);
    piece("receiver", g, "box", {0, 0.025f, 0.06f}, {}, {0.032f, 0.045f, 0.14f}, look.metal);
    piece("side plate", g, "box", {0.017f, 0.02f, 0.06f}, {}, {0.004f, 0.03f, 0.1f}, look.trim);
    piece("fore-end", g, "box", {0, 0.02f, 0.12f + look.barrel * 0.25f}, {},
          {0.036f, 0.03f, look.barrel * 0.45f}, look.wood);
    barrelPart(e, "barrel tube", g, 0, 0.04f, 0.12f, z1, 0.02f, look.barrelColor);
    barrelPart(e, "magazine tube", g, 0, 0.018f, 0.12f, 0.12f + look.barrel * 0.75f, 0.015f,
               look.barrelColor);
    piece("front sight", g, "box", {0, 0.055f, z1 - 0.02f}, {}, {0.005f, 0.012f, 0.01f}, look.trim);
    if (look.lever) {
      // The lever's loop hangs under the grip, big enough for the fingers.
      piece("lever", g, "box", {0, -0.025f, 0.04f}, {}, {0.01f, 0.012f, 0.09f}, look.metal);
      piece("lever loop", g, "box", {0, -0.055f, 0.0f}, {}, {0.01f, 0.05f, 0.012f}, look.metal);
      piece("lever foot", g, "box", {0, -0.075f, 0.035f}, {}, {0.01f, 0.012f, 0.07f}, look.metal);
    } else {
      piece("bolt", g, "sphere", {0.03f, 0.03f, 0.02f}, {}, {0.018f, 0.018f, 0.018f}, look.trim);
      piece("trigger guard", g, "box", {0, -0.02f, 0.04f}, {}, {0.008f, 0.02f, 0.05f}, look.metal);
    }
    out.barrel = &point(e, "barrel", g, {0, 0.04f, z1 + 0.01f});
  } else {
    // A double barrel, long or sawn off: stock, breech, and the barrels that break open.
    const bool sawn = h == 2;
    // The hinge plane, which is also the front face of the breech box (centre 0.05, length 0.1),
    // so closed barrels meet it without a gap.
    const float z0 = 0.1f;
    piece("stock", g, "box", {0, -0.03f, sawn ? -0.06f : -0.17f}, {sawn ? 15.0f : 8.0f, 0, 0},
          {0.04f, 0.07f, sawn ? 0.14f : 0.3f}, look.wood);
    piece("breech", g, "box", {0, 0.02f, 0.05f}, {}, {0.05f, 0.045f, 0.1f}, look.metal);
    piece("trigger guard", g, "box", {0, -0.012f, 0.04f}, {}, {0.008f, 0.02f, 0.05f}, look.trim);
    for (float x : {-0.012f, 0.012f})
      piece("hammer", g, "box", {x, 0.048f, 0.005f}, {-30, 0, 0}, {0.007f, 0.018f, 0.01f},
            look.metal);
    // The mesh is keyed by the look's name and the first definition stays. Two looks that share a
    // name would share barrels, even with different lengths or colours.
    const std::string id = "figure:breech_" + look.name;
    MeshCatalog& catalog = e.service<MeshCatalog>();
    if (!catalog.figure(id)) defineBreech(catalog, id, look, z0);
    GameObject& barrels = e.createObject("barrels", &g);
    SkinnedMeshRenderer& mesh = barrels.addComponent<SkinnedMeshRenderer>();
    mesh.mesh = id;
    mesh.setSharedMaterial(Material::create("barrels"));
    // The gate slot holds the barrels here. Both meshes name their blend shape "open", so the same
    // code can open a revolver's gate or break a double barrel.
    out.gate = &mesh;
    out.barrel = &point(e, "barrel", g, {0, 0.035f, z0 + look.barrel + 0.01f});
    out.shells = &shells(e, g, {0, 0.035f, 0.1f}, 2);
  }
  // Handed back hidden; the caller switches it on when the gun is drawn.
  gun.setActive(false);
  e.endBuild();
  return out;
}

// Must run before the controller's clips are played, since the controller refers to them by name
// only.
void defineHunterArmsClips(AnimationClipLibrary& library) {
  for (int h = 0; h < 3; ++h)
    defineHoldClips(library, h);
  defineDefense(library);
}

// The gate is modelled in the space of the "gate" object, so one mesh serves all revolvers.
void defineHunterArmsMeshes(MeshCatalog& catalog) {
  FigurePart plate;
  plate.primitive = "box";
  plate.scale = {0.005f, 0.02f, 0.014f};
  plate.color = kSteel;
  FigurePart knob;
  knob.primitive = "sphere";
  knob.position = {0.003f, -0.006f, 0.0f};
  knob.scale = {0.006f, 0.006f, 0.006f};
  knob.color = kBrass;
  // Open: the gate swings out and down on its lower hinge, the knob with it.
  FigureBlendShape open{"open",
                        {{0, {0.009f, -0.012f, 0.0f}, {0, 0, -80}, plate.scale},
                         {1, {0.016f, -0.018f, 0.0f}, {0, 0, -80}, knob.scale}}};
  // The poses above refer to parts by position in this list: 0 is the plate, 1 the knob.
  catalog.defineFigure(kGateMesh, {plate, knob}, nullptr, {open});
}

// Built once and shared by all arms; the parameters pick the clips, so a new gun of a known hold
// needs no new state.
std::shared_ptr<const AnimatorController> hunterArmsController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    AnimatorControllerBuilder b("hunterArms");
    // The defaults match freshly built arms: hold 0 with the revolver showing, not aiming.
    b.floatParam("hold", 0.0f).floatParam("aim", 0.0f).floatParam("breakOpen", 0.0f);
    b.defaultState("down");
    // Gives the state opened just before it one clip per hold, so it must directly follow b.state.
    auto byHold = [&](const char* suffix) {
      b.clipBy("hold");
      for (int h = 0; h < 3; ++h)
        b.variant(static_cast<float>(h), std::string(kHoldNames[h]) + "_" + suffix);
    };
    b.state("IDLE").length(3.0f).loop();
    byHold("idle");
    b.state("AIM").length(3.0f).loop();
    byHold("aim");
    b.state("down").length(0.45f);
    byHold("down");
    // Fired from the hip or aimed: the recoil starts and ends in the pose it was fired from.
    b.state("FIRE").length(0.4f);
    // The key is hold + 3 × aim: a rifle fired from the hip gives 1, an aimed one 1 + 3 = 4, which
    // is rifle_aimfire.
    b.clipBy(ParamExpr::linear({{"hold", 1.0f}, {"aim", 3.0f}}));
    for (int h = 0; h < 3; ++h)
      b.variant(static_cast<float>(h), std::string(kHoldNames[h]) + "_fire");
    for (int h = 0; h < 3; ++h)
      b.variant(static_cast<float>(h + 3), std::string(kHoldNames[h]) + "_aimfire");
    // The reload by hold and breech: hold + 3 × breakOpen (a break-open long gun is 4).
    b.state("RELOAD").length(2.6f);
    // Keys 0 and 3 carry the same revolver reload, and 2 and 5 the same sawn-off one, so breakOpen
    // changes the result only for hold 1.
    b.clipBy(ParamExpr::linear({{"hold", 1.0f}, {"breakOpen", 3.0f}}));
    // Event times are fractions of the 2.6 s reload. The first round has its events at 0.22 and
    // 0.25, the sixth at 0.67 and 0.70, and "done" comes at 0.93, before the state ends.
    auto revolverReload = [&](float at) {
      b.variant(at, "revolver_reload")
          .variantEvent(0.08f, "onAnimEvent", "hatch")
          .variantEvent(0.12f, "onAnimEvent", "emptyWheel")
          .variantEvent(0.14f, "onAnimEvent", "emptyRevolver");
      for (int i = 0; i < 6; ++i) {
        const float t = 0.25f + 0.09f * static_cast<float>(i);
        b.variantEvent(t - 0.03f, "onAnimEvent", "hatch")
            .variantEvent(t, "onAnimEvent", "AB_pistol");
      }
      b.variantEvent(0.85f, "onAnimEvent", "spin").variantEvent(0.93f, "onAnimEvent", "done");
    };
    auto breechReload = [&](float at, const char* clip) {
      b.variant(at, clip)
          .variantEvent(0.1f, "onAnimEvent", "hatch")
          .variantEvent(0.15f, "onAnimEvent", "emptyShotgun");
      // The same 0.4 and 0.62 as in the reload clips. The first shell has events at 0.25, 0.38 and
      // 0.40, the second at 0.47, 0.60 and 0.62.
      for (float t : {0.4f, 0.62f})
        b.variantEvent(t - 0.15f, "onAnimEvent", "hatch")
            .variantEvent(t - 0.02f, "onAnimEvent", "hatch")
            .variantEvent(t, "onAnimEvent", "AB_sawnoff");
      b.variantEvent(0.92f, "onAnimEvent", "done");
    };
    revolverReload(0);
    b.variant(1, "rifle_reload");
    for (int i = 0; i < 5; ++i)
      b.variantEvent(0.2f + 0.11f * static_cast<float>(i), "onAnimEvent", "AB_rifle");
    b.variantEvent(0.9f, "onAnimEvent", "done");
    breechReload(2, "sawnoff_reload");
    revolverReload(3);
    breechReload(4, "shotgun_reload");
    breechReload(5, "sawnoff_reload");
    // No transition here enters FIRE, RELOAD or DEFENSE, and none leaves DEFENSE, so the code
    // driving the Animator has to start those states and end the guard itself.
    b.state("DEFENSE").length(1.2f).clip("defense");

    b.transition("IDLE", "AIM").greater("aim", 0.5f).fixedDuration(0.15f);
    b.transition("AIM", "IDLE").less("aim", 0.5f).fixedDuration(0.15f);
    for (const char* from : {"down", "FIRE", "RELOAD"}) {
      // Listed before the IDLE transition on purpose: at the end of the clip both apply while
      // aiming, because the one to IDLE has no condition on "aim".
      b.transition(from, "AIM").exitTime(1.0f).greater("aim", 0.5f).fixedDuration(0.1f);
      b.transition(from, "IDLE").exitTime(1.0f).fixedDuration(0.1f);
    }
    return b.build();
  }();
  return controller;
}

HunterArms buildHunterArms(Engine& engine, Transform* parent) {
  AnimationClipLibrary& lib = engine.service<AnimationClipLibrary>();
  // One clip stands for the whole set, and the gate mesh is checked the same way below, so
  // building a second pair of arms defines nothing twice.
  if (!lib.find(kHunterArmsRig, "revolver_idle")) defineHunterArmsClips(lib);
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  if (!catalog.figure(kGateMesh)) defineHunterArmsMeshes(catalog);

  engine.beginBuild();
  HunterArms arms;
  GameObject& root = engine.createObject("HunterArms", parent);
  arms.root = &root;
  Skeleton& sk = root.addComponent<Skeleton>();
  // The bones must exist before the loop below, which dereferences each lookup without a check;
  // the names come from the same sideName.
  sk.build(hunterArmsSkeleton());
  for (float side : {1.0f, -1.0f}) {
    const std::string s = sideName(side);
    Transform& upper = *sk.bone(s + "UpperArm");
    Transform& lower = *sk.bone(s + "LowerArm");
    Transform& hand = *sk.bone(s + "Hand");
    limb(engine, "sleeve", upper, {0, 0, 0}, {0, 0, kUpper}, 0.11f, kCoat);
    // The sleeve stops 0.03 short of the wrist, and the cuff, centred 0.035 short of it, covers
    // the end.
    limb(engine, "sleeve", lower, {0, 0, 0}, {0, 0, kLower - 0.03f}, 0.095f, kCoat);
    part(engine, "cuff", lower, "cylinder", {0, 0, kLower - 0.035f}, {90, 0, 0},
         {0.105f, 0.025f, 0.105f}, kCuff);
    part(engine, "hand", hand, "box", {0, -0.005f, 0.045f}, {}, {0.075f, 0.045f, 0.095f}, kSkin);
    // -side puts the thumb on the inner edge of either hand: x is -0.035 on the right hand and
    // +0.035 on the left.
    part(engine, "thumb", hand, "box", {-side * 0.035f, 0.01f, 0.05f}, {0, side * 25, 0},
         {0.02f, 0.02f, 0.05f}, kSkin);
  }
  Transform& grip = *sk.bone("RightHand");
  // Slots follow the hold index, so guns[i] belongs with the value i of the "hold" parameter.
  arms.guns[0] = buildRevolver(engine, grip);
  arms.guns[1] = buildRifle(engine, grip);
  arms.guns[2] = buildSawnOff(engine, grip);
  // Only the revolver stays visible, matching the parameter's default of 0. A swap has to change
  // both the active gun and "hold".
  arms.guns[1].object->setActive(false);
  arms.guns[2].object->setActive(false);
  Animator& anim = root.addComponent<Animator>(hunterArmsController());
  arms.animator = &anim;
  engine.endBuild();
  return arms;
}

}  // namespace drovan
