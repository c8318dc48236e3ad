/*
 * Builds nine animal figures out of simple primitives tied to bones, and returns them in one list.
 * Seven kinds fill in a table of proportions and colours and pass it to a shared routine, which
 * lays down the skeleton and the basic body and returns the places it worked out, so that humps,
 * antlers or fleece can be added on top. The frog and the turkey are placed by hand. Adding a bone
 * also selects it, and shapes drawn afterwards follow the selected bone, so the order of calls
 * decides what moves with what. Handing a finished figure to the list empties its builder.
 */
#include "content/figures/HuntAnimalFigures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/media/CompositeFigure.h"

namespace drovan {

namespace {

// A figure being put together: its parts, its bones, and the bone new parts go on.
struct Figure {
  std::vector<FigurePart> parts;
  SkeletonDef skeleton;
  // Index into skeleton.bones that part() stamps on new shapes. It is -1 until the first bone
  // exists, so a bone has to come before the shapes that should follow it.
  int on = -1;

  explicit Figure(std::string_view rig) { skeleton.rig = std::string(rig); }
  // Appends a bone and selects it, so the shapes drawn next belong to it. The joint is given in
  // the figure's own space, like the part positions, and not relative to the parent. Children pass
  // the returned index as their parent; -1 marks a root.
  int bone(const std::string& name, int parent, Vector3 joint) {
    skeleton.bones.push_back({name, parent, joint});
    on = static_cast<int>(skeleton.bones.size()) - 1;
    return on;
  }
  // Returns to an earlier bone, needed for extras drawn after later bones have taken over the
  // selection.
  void onBone(int b) { on = b; }
  void part(const char* primitive, Vector3 pos, Vector3 size, Color color, Vector3 euler = {}) {
    FigurePart p;
    p.primitive = primitive;
    p.position = pos;
    p.euler = euler;
    p.scale = size;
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
  /// A capsule from `a` to `b`, `width` across (`depth` front to back when given).
  void limb(Vector3 a, Vector3 b, float width, Color c, float depth = 0.0f) {
    // The primitive stands along y, so it is turned from up onto the line from a to b. The floor
    // of 1e-4 keeps the division finite when both ends coincide.
    Vector3 d = b - a;
    float len = d.magnitude();
    Vector3 euler =
        Quaternion::fromToRotation(Vector3::up(), d / std::max(len, 1e-4f)).eulerAngles();
    // Half the length as y scale spans the line, since the primitive is two units tall. The extra
    // quarter width pushes each round end past its joint, so limbs that share a joint overlap. For
    // length 0.4 and width 0.1 the scale is 0.225, which makes a capsule 0.45 long.
    part("capsule", (a + b) * 0.5f, {width, len * 0.5f + width * 0.25f, depth > 0 ? depth : width},
         c, euler);
  }
  /// A cylinder from `a` to `b` (antler tines, horns, beaks).
  void rod(Vector3 a, Vector3 b, float width, Color c) {
    Vector3 d = b - a;
    float len = d.magnitude();
    Vector3 euler =
        Quaternion::fromToRotation(Vector3::up(), d / std::max(len, 1e-4f)).eulerAngles();
    // Nothing is added to the length here, unlike in limb(): the flat ends stop at a and b, so
    // rods meant to join have to share an end point or overlap.
    part("cylinder", (a + b) * 0.5f, {width, len * 0.5f, width}, c, euler);
  }
  // Moves the parts and the skeleton out, so this has to be the last call on a builder. The kind
  // completes the mesh id: "bear" gives "figure:animal_bear".
  void define(std::vector<CompositeFigure>& out, std::string_view kind) {
    out.push_back({"figure:animal_" + std::string(kind), std::move(parts),
                   std::make_shared<const SkeletonDef>(std::move(skeleton))});
  }
};

constexpr Color kEye{0.04f, 0.03f, 0.03f, 1.0f};
constexpr Color kNose{0.08f, 0.06f, 0.06f, 1.0f};
constexpr Color kHoof{0.13f, 0.10f, 0.08f, 1.0f};
constexpr Color kHorn{0.86f, 0.80f, 0.66f, 1.0f};
constexpr Color kBlackHorn{0.12f, 0.10f, 0.09f, 1.0f};

// A four-legged body. Heights are of the joints at rest; the body hangs between the rump (Hips)
// and the shoulders (Spine).
struct Quad {
  float length = 1.0f;    // rump centre to shoulder centre
  // The leg lengths also set how high the body hangs, as quad() stacks half the body height on
  // top. A deer's chest centre is at 0.72 + 0.21 = 0.93 and its rump centre at 0.76 + 0.2 = 0.96,
  // so its back slopes slightly forward.
  float frontLeg = 0.8f;  // ground to the underside of the chest
  float hindLeg = 0.8f;   // ground to the underside of the rump
  float chestHeight = 0.5f;
  float chestWidth = 0.45f;
  float rumpHeight = 0.45f;
  float rumpWidth = 0.42f;
  float legWidth = 0.12f;
  float shinWidth = 0.08f;
  // True gives long pads in a darkened leg colour, false gives hooves in kHoof.
  bool paws = false;
  float neckLength = 0.5f;
  float neckWidth = 0.22f;
  float neckRise = 45.0f;  // degrees up from level
  float headLength = 0.4f;
  float headHeight = 0.2f;
  float headWidth = 0.2f;
  float headDroop = 30.0f;  // degrees the face points below level
  // Comes on top of headLength: the snout is attached to the front of the head box instead of
  // being cut out of it.
  float snoutLength = 0.15f;
  float snoutWidth = 0.12f;
  float earLength = 0.14f;
  float earWidth = 0.07f;
  float earSpread = 20.0f;  // degrees out from upright
  float tailLength = 0.2f;
  float tailWidth = 0.06f;
  float tailDroop = 60.0f;  // degrees below level
  // The colours are independent of each other. Changing the coat leaves ears, tail and legs at
  // their defaults, which is why the kinds copy q.coat into those that should match.
  Color coat{0.5f, 0.35f, 0.2f, 1.0f};
  Color belly{0.5f, 0.35f, 0.2f, 1.0f};
  Color legs{0.5f, 0.35f, 0.2f, 1.0f};
  Color snout = kNose;
  Color ears{0.5f, 0.35f, 0.2f, 1.0f};
  Color tail{0.5f, 0.35f, 0.2f, 1.0f};
};

// Where the parts of a four-legged body ended up, for the extras of each kind.
struct QuadJoints {
  // Indices into the skeleton's bones, for onBone() and for use as parents.
  int hips, spine, neck, head, jaw, tail;
  // Points at rest in the figure's space, except faceDir, which is a unit vector along the face
  // and already includes the droop.
  Vector3 rump, chest, neckTop, headCentre, faceDir, crown;
};

// Lays down the bones and shapes shared by the four-legged kinds. Bone names are fixed here, and
// some kinds look their legs up by these names afterwards, so a renamed bone has to be renamed
// there too. The table must be complete before the call, since later changes to it do not reach
// shapes already made.
QuadJoints quad(Figure& f, const Quad& q) {
  QuadJoints j{};
  // Centre heights follow from the ground up: a bear's rump is at 0.48 + 0.33 = 0.81 and its chest
  // at 0.5 + 0.36 = 0.86.
  const float rumpY = q.hindLeg + q.rumpHeight * 0.5f;
  const float chestY = q.frontLeg + q.chestHeight * 0.5f;
  j.rump = {0, rumpY, -q.length * 0.5f};
  j.chest = {0, chestY, q.length * 0.5f};
  j.hips = f.bone("Hips", -1, j.rump);
  f.ball(j.rump, {q.rumpWidth, q.rumpHeight, q.rumpHeight * 1.1f}, q.coat);
  // The barrel between rump and chest, its underside in the belly colour.
  f.limb(j.rump, j.chest, std::min(q.rumpHeight, q.chestHeight) * 0.9f, q.coat,
         (q.rumpWidth + q.chestWidth) * 0.45f);
  // A thin plate set 0.36 of the smaller body height below the middle of the trunk. It is drawn
  // before Spine is made, so it stays with Hips, as the trunk does.
  f.box((j.rump + j.chest) * 0.5f + Vector3{0, -std::min(q.rumpHeight, q.chestHeight) * 0.36f, 0},
        {(q.rumpWidth + q.chestWidth) * 0.36f, 0.04f, q.length * 0.7f}, q.belly);
  // The joint sits a tenth of the length ahead of the middle, well behind the shoulder centre at
  // half the length, so the forequarters swing about a point inside the trunk. The chest ball
  // drawn next already belongs to this bone.
  j.spine = f.bone("Spine", j.hips, {0, (rumpY + chestY) * 0.5f, q.length * 0.1f});
  f.ball(j.chest, {q.chestWidth, q.chestHeight, q.chestHeight * 1.1f}, q.coat);

  const float rise = q.neckRise * Mathf::Deg2Rad;
  // Zero degrees points straight ahead and 90 straight up. A negative rise lowers the head below
  // the neck's base, as on the bison with -20.
  const Vector3 neckDir{0, std::sin(rise), std::cos(rise)};
  const Vector3 neckBase = j.chest + Vector3{0, q.chestHeight * 0.2f, q.chestHeight * 0.25f};
  j.neckTop = neckBase + neckDir * q.neckLength;
  j.neck = f.bone("Neck", j.spine, neckBase);
  f.limb(neckBase, j.neckTop, q.neckWidth, q.coat, q.neckWidth * 1.15f);

  const float droop = q.headDroop * Mathf::Deg2Rad;
  j.faceDir = {0, -std::sin(droop), std::cos(droop)};
  // The head box is 0.7 of headLength long and centred 0.3 ahead of the joint, so its back reaches
  // 0.05 of headLength behind the joint and covers the end of the neck. On a deer that is 0.017.
  j.headCentre = j.neckTop + j.faceDir * (q.headLength * 0.3f);
  j.head = f.bone("Head", j.neck, j.neckTop);
  f.box(j.headCentre, {q.headWidth, q.headHeight, q.headLength * 0.7f}, q.coat,
        {q.headDroop, 0, 0});
  // Top of the head, a little behind its centre. Ears and antlers are placed from here, so
  // changing it moves them all.
  j.crown = j.headCentre + Vector3{0, q.headHeight * 0.5f, 0} - j.faceDir * (q.headLength * 0.15f);
  // The head box ends 0.35 of headLength ahead of its centre. Adding 0.4 of the snout's length
  // instead of half sinks the last tenth of the snout into the head, which closes the seam.
  const Vector3 snoutAt = j.headCentre + j.faceDir * (q.headLength * 0.35f + q.snoutLength * 0.4f);
  f.box(snoutAt, {q.snoutWidth, q.headHeight * 0.7f, q.snoutLength}, q.snout, {q.headDroop, 0, 0});
  f.box(snoutAt + j.faceDir * (q.snoutLength * 0.5f) + Vector3{0, q.headHeight * 0.2f, 0},
        {q.snoutWidth * 0.5f, q.headHeight * 0.16f, q.snoutLength * 0.12f}, kNose,
        {q.headDroop, 0, 0});
  // The eyes have a minimum size so they stay visible on small heads: a rabbit's would be 0.1 *
  // 0.16 = 0.016 and becomes 0.025, while a bear's is about 0.061. They are drawn before Jaw is
  // made, or they would move with the mouth.
  for (float s : {-1.0f, 1.0f})
    f.ball(j.headCentre + Vector3{s * q.headWidth * 0.5f, q.headHeight * 0.2f, 0},
           Vector3::one() * std::max(0.025f, q.headWidth * 0.16f), kEye);
  // The selection leaves Head here. The ears below therefore name j.head as their parent instead
  // of relying on the last bone.
  j.jaw = f.bone("Jaw", j.head, snoutAt - Vector3{0, q.headHeight * 0.3f, 0});
  f.box(snoutAt - Vector3{0, q.headHeight * 0.32f, q.snoutLength * 0.1f},
        {q.snoutWidth * 0.85f, q.headHeight * 0.18f, q.snoutLength * 0.9f}, q.snout,
        {q.headDroop, 0, 0});
  for (float s : {-1.0f, 1.0f}) {
    const Vector3 base = j.crown + Vector3{s * q.headWidth * 0.35f, 0, 0};
    f.bone(s < 0 ? "LeftEar" : "RightEar", j.head, base);
    const float out = q.earSpread * Mathf::Deg2Rad;
    // Zero spread stands the ear upright and 90 lays it level; beyond that it hangs, as with the
    // lamb's 100. The constant -0.15 leans the tip back, and s mirrors the pair.
    const Vector3 tip = base + Vector3{s * std::sin(out), std::cos(out), -0.15f} * q.earLength;
    f.limb(base, tip, q.earWidth, q.ears, q.earWidth * 0.4f);
  }

  const Vector3 tailBase = j.rump + Vector3{0, q.rumpHeight * 0.3f, -q.rumpHeight * 0.45f};
  // The bone is made even when there is no tail to draw, so the skeleton keeps the same bones and
  // the rabbit has something to fix its puff to.
  j.tail = f.bone("Tail", j.hips, tailBase);
  // A zero length would still leave a small blob, because limb() adds to the length according to
  // the width.
  if (q.tailLength > 0.0f) {
    // Measured down from straight back: 0 trails level behind and 90 hangs straight down.
    const float d = q.tailDroop * Mathf::Deg2Rad;
    f.limb(tailBase, tailBase + Vector3{0, -std::sin(d), -std::cos(d)} * q.tailLength, q.tailWidth,
           q.tail);
  }

  // Legs: the front ones straight under the shoulders, the hind ones with the hock bent back.
  for (int front = 0; front < 2; ++front) {
    for (float s : {-1.0f, 1.0f}) {
      // Gives "LeftHind", "RightHind", "LeftFront" and "RightFront", in that order, to which the
      // joint names are added.
      const std::string name = std::string(s < 0 ? "Left" : "Right") + (front ? "Front" : "Hind");
      const float leg = front ? q.frontLeg : q.hindLeg;
      const float x = s * (front ? q.chestWidth : q.rumpWidth) * 0.3f;
      const float z = front ? j.chest.z + 0.05f * q.length : j.rump.z;
      // The upper joint lies inside the body, a fifth of the body height above its underside, so
      // no gap opens when the leg swings.
      const Vector3 top{x, leg + (front ? q.chestHeight : q.rumpHeight) * 0.2f, z};
      const Vector3 knee{x, leg * 0.55f, z + (front ? -0.02f : 0.1f) * leg};
      // Offsets grow with the leg. On the moose, whose hind leg is 1.0, the knee is 0.1 ahead of
      // the hip, the ankle 0.12 behind it and the foot 0.08 behind it.
      const Vector3 ankle{x, leg * 0.2f, z + (front ? 0.0f : -0.12f) * leg};
      const Vector3 ground{x, 0.0f, ankle.z + (front ? 0.01f : 0.04f) * leg};
      f.bone(name + "UpperLeg", front ? j.spine : j.hips, top);
      f.limb(top, knee, q.legWidth, front ? q.coat : q.coat);
      // f.on is still the bone made just before, so upper leg, lower leg and foot form a chain.
      // Another bone added in between would become the parent instead.
      f.bone(name + "LowerLeg", f.on, knee);
      f.limb(knee, ankle, q.shinWidth * 1.1f, q.legs);
      f.bone(name + "Foot", f.on, ankle);
      // Stopping 0.3 of the shin width above the ground leaves room for the capsule's extra
      // quarter width, so the round end does not poke through the floor.
      f.limb(ankle, ground + Vector3{0, q.shinWidth * 0.3f, 0}, q.shinWidth, q.legs);
      if (q.paws)
        f.box(ground + Vector3{0, 0.025f, q.shinWidth * 0.3f},
              {q.shinWidth * 1.2f, 0.05f, q.shinWidth * 1.5f}, q.legs * 0.8f);
      else
        f.box(ground + Vector3{0, 0.025f, 0.01f}, {q.shinWidth * 1.1f, 0.05f, q.shinWidth * 1.3f},
              kHoof);
    }
  }
  // Leaves Head selected instead of the last foot, so extras drawn straight after the call follow
  // the head.
  f.onBone(j.head);
  return j;
}

void bear(std::vector<CompositeFigure>& c) {
  Figure f("bear");
  Quad q;
  q.length = 0.9f;
  q.frontLeg = 0.5f;
  q.hindLeg = 0.48f;
  q.chestHeight = 0.72f;
  q.chestWidth = 0.78f;
  q.rumpHeight = 0.66f;
  q.rumpWidth = 0.74f;
  q.legWidth = 0.26f;
  q.shinWidth = 0.2f;
  q.paws = true;
  q.neckLength = 0.32f;
  q.neckWidth = 0.44f;
  q.neckRise = 10.0f;
  q.headLength = 0.42f;
  q.headHeight = 0.34f;
  q.headWidth = 0.38f;
  q.headDroop = 12.0f;
  q.snoutLength = 0.2f;
  q.snoutWidth = 0.17f;
  q.earLength = 0.09f;
  q.earWidth = 0.1f;
  q.earSpread = 35.0f;
  q.tailLength = 0.08f;
  q.tailWidth = 0.08f;
  q.coat = {0.30f, 0.19f, 0.11f, 1};
  q.belly = {0.24f, 0.15f, 0.09f, 1};
  q.legs = {0.22f, 0.14f, 0.08f, 1};
  q.snout = {0.58f, 0.44f, 0.30f, 1};
  q.ears = q.coat;
  q.tail = q.coat;
  QuadJoints j = quad(f, q);
  // The shoulder hump of a grizzly, and a rounder skull.
  f.onBone(j.spine);
  // The hump's centre is 0.30 above the chest centre and its top 0.47, against 0.36 for the chest
  // ball, so about 0.11 of it shows. Spine carries it along with the shoulders.
  f.ball(j.chest + Vector3{0, q.chestHeight * 0.42f, -0.08f}, {0.6f, 0.34f, 0.5f}, q.coat);
  f.onBone(j.head);
  f.ball(j.headCentre + Vector3{0, 0.05f, -0.05f}, {0.42f, 0.36f, 0.36f}, q.coat);
  f.define(c, "bear");
}

void bison(std::vector<CompositeFigure>& c) {
  Figure f("bison");
  Quad q;
  q.length = 1.2f;
  q.frontLeg = 0.62f;
  q.hindLeg = 0.66f;
  q.chestHeight = 0.95f;
  q.chestWidth = 0.95f;
  q.rumpHeight = 0.62f;
  q.rumpWidth = 0.72f;
  q.legWidth = 0.24f;
  q.shinWidth = 0.14f;
  q.neckLength = 0.22f;
  q.neckWidth = 0.6f;
  q.neckRise = -20.0f;
  q.headLength = 0.5f;
  q.headHeight = 0.5f;
  q.headWidth = 0.5f;
  q.headDroop = 60.0f;
  q.snoutLength = 0.16f;
  q.snoutWidth = 0.3f;
  q.earLength = 0.07f;
  q.earWidth = 0.08f;
  q.earSpread = 80.0f;
  q.tailLength = 0.45f;
  q.tailWidth = 0.05f;
  q.tailDroop = 80.0f;
  const Color mane{0.20f, 0.13f, 0.08f, 1};
  q.coat = {0.40f, 0.27f, 0.16f, 1};
  q.belly = q.coat * 0.85f;
  q.legs = mane;
  q.snout = {0.12f, 0.09f, 0.07f, 1};
  q.ears = mane;
  q.tail = mane;
  QuadJoints j = quad(f, q);
  // The great hump and the shaggy dark cape over the shoulders and forelegs.
  f.onBone(j.spine);
  // This makes the highest point of the body: 1.095 for the chest centre, plus 0.43, plus half of
  // 0.75, or about 1.9, while the rump tops out at 1.28.
  f.ball(j.chest + Vector3{0, q.chestHeight * 0.45f, -0.12f}, {0.9f, 0.75f, 0.95f}, mane);
  f.ball(j.chest + Vector3{0, 0.0f, 0.12f}, {1.0f, 1.0f, 0.9f}, mane);
  for (float s : {-1.0f, 1.0f}) {
    // QuadJoints does not record the legs, so the bone is found by the name quad() gave it. The
    // fur then swings with the upper leg instead of staying on the chest.
    const int leg = f.skeleton.index(s < 0 ? "LeftFrontUpperLeg" : "RightFrontUpperLeg");
    f.onBone(leg);
    f.ball({s * q.chestWidth * 0.3f, q.frontLeg * 0.75f, j.chest.z + 0.04f}, {0.32f, 0.5f, 0.34f},
           mane);
  }
  f.onBone(j.head);
  f.ball(j.headCentre + Vector3{0, 0.12f, -0.08f}, {0.62f, 0.5f, 0.5f}, mane);
  // The beard under the chin, and short black horns curving up.
  f.box(j.headCentre + j.faceDir * 0.1f + Vector3{0, -0.32f, 0}, {0.22f, 0.3f, 0.16f}, mane,
        {20, 0, 0});
  for (float s : {-1.0f, 1.0f}) {
    // Each horn is two rods. The second starts 0.11 out while the first ends at 0.12, and that
    // overlap hides the bend.
    const Vector3 root = j.headCentre + Vector3{s * 0.26f, 0.14f, 0.02f};
    f.rod(root, root + Vector3{s * 0.12f, 0.02f, 0}, 0.07f, kBlackHorn);
    f.rod(root + Vector3{s * 0.11f, 0.0f, 0}, root + Vector3{s * 0.14f, 0.12f, 0.02f}, 0.05f,
          kBlackHorn);
  }
  f.onBone(j.tail);
  // Placed by hand at the end of the tail: a length of 0.45 at 80 degrees ends about 0.26 below
  // the rump centre and 0.36 behind it. The position does not follow tailLength or tailDroop, so a
  // change to either means moving the tuft.
  f.ball({0, j.rump.y - 0.25f, j.rump.z - q.rumpHeight * 0.5f - 0.05f}, {0.1f, 0.16f, 0.1f}, mane);
  f.define(c, "bison");
}

void deer(std::vector<CompositeFigure>& c) {
  Figure f("deer");
  Quad q;
  q.length = 0.75f;
  q.frontLeg = 0.72f;
  q.hindLeg = 0.76f;
  q.chestHeight = 0.42f;
  q.chestWidth = 0.36f;
  q.rumpHeight = 0.4f;
  q.rumpWidth = 0.34f;
  q.legWidth = 0.1f;
  q.shinWidth = 0.05f;
  q.neckLength = 0.5f;
  q.neckWidth = 0.16f;
  q.neckRise = 60.0f;
  q.headLength = 0.34f;
  q.headHeight = 0.15f;
  q.headWidth = 0.14f;
  q.headDroop = 35.0f;
  q.snoutLength = 0.12f;
  q.snoutWidth = 0.09f;
  q.earLength = 0.16f;
  q.earWidth = 0.09f;
  q.earSpread = 55.0f;
  q.tailLength = 0.16f;
  q.tailWidth = 0.08f;
  q.tailDroop = 30.0f;
  const Color white{0.93f, 0.9f, 0.84f, 1};
  q.coat = {0.60f, 0.41f, 0.24f, 1};
  q.belly = white;
  q.legs = {0.52f, 0.36f, 0.22f, 1};
  q.snout = {0.45f, 0.31f, 0.19f, 1};
  q.ears = q.coat;
  q.tail = white;
  QuadJoints j = quad(f, q);
  // The white rump patch and throat.
  f.onBone(j.hips);
  // The patch reaches 0.18 + 0.05 = 0.23 behind the rump centre and the rump ball 0.22, so only a
  // thin layer shows. A bigger rumpHeight can swallow it.
  f.ball(j.rump + Vector3{0, 0.02f, -q.rumpHeight * 0.45f}, {0.22f, 0.26f, 0.1f}, white);
  f.onBone(j.neck);
  f.ball(j.neckTop + Vector3{0, -0.12f, -0.02f}, {0.1f, 0.1f, 0.12f}, white);
  // Branching antlers: a main beam sweeping up and forward with three tines.
  f.onBone(j.head);
  for (float s : {-1.0f, 1.0f}) {
    // The beam runs a, b, d, e, each rod starting where the last one ended. Sideways it goes 0.05,
    // 0.17, 0.21 and back to 0.18, so the tips curve inward. The side tines spring from b and d.
    Vector3 a = j.crown + Vector3{s * 0.05f, 0.0f, 0.03f};
    Vector3 b = a + Vector3{s * 0.12f, 0.16f, -0.06f};
    Vector3 d = b + Vector3{s * 0.04f, 0.14f, 0.1f};
    Vector3 e = d + Vector3{-s * 0.03f, 0.08f, 0.1f};
    f.rod(a, b, 0.03f, kHorn);
    f.rod(b, d, 0.026f, kHorn);
    f.rod(d, e, 0.022f, kHorn);
    f.rod(b, b + Vector3{s * 0.02f, 0.12f, 0.02f}, 0.02f, kHorn);
    f.rod(d, d + Vector3{s * 0.03f, 0.12f, -0.02f}, 0.02f, kHorn);
  }
  f.define(c, "deer");
}

void moose(std::vector<CompositeFigure>& c) {
  Figure f("moose");
  Quad q;
  q.length = 1.15f;
  q.frontLeg = 1.05f;
  q.hindLeg = 1.0f;
  q.chestHeight = 0.8f;
  q.chestWidth = 0.72f;
  q.rumpHeight = 0.66f;
  q.rumpWidth = 0.62f;
  q.legWidth = 0.18f;
  q.shinWidth = 0.1f;
  q.neckLength = 0.45f;
  q.neckWidth = 0.36f;
  q.neckRise = 20.0f;
  q.headLength = 0.62f;
  q.headHeight = 0.28f;
  q.headWidth = 0.26f;
  q.headDroop = 50.0f;
  q.snoutLength = 0.24f;
  q.snoutWidth = 0.22f;
  q.earLength = 0.2f;
  q.earWidth = 0.1f;
  q.earSpread = 70.0f;
  q.tailLength = 0.08f;
  q.tailWidth = 0.07f;
  q.coat = {0.22f, 0.15f, 0.10f, 1};
  q.belly = {0.16f, 0.11f, 0.08f, 1};
  q.legs = {0.62f, 0.54f, 0.44f, 1};
  q.snout = {0.18f, 0.12f, 0.08f, 1};
  q.ears = q.coat;
  q.tail = q.coat;
  QuadJoints j = quad(f, q);
  f.onBone(j.spine);
  f.ball(j.chest + Vector3{0, q.chestHeight * 0.42f, -0.1f}, {0.55f, 0.4f, 0.6f}, q.coat);
  f.onBone(j.head);
  // The bulbous overhanging nose and the bell of skin under the throat.
  f.ball(j.headCentre + j.faceDir * 0.34f, {0.26f, 0.24f, 0.3f}, q.coat);
  // Head is still selected, so the bell swings with the head although it is placed from the top of
  // the neck.
  f.box(j.neckTop + Vector3{0, -0.3f, 0.02f}, {0.06f, 0.26f, 0.1f}, q.coat);
  // Wide palmate antlers: a flat palm each side with tines along its rim.
  const Color antler{0.78f, 0.70f, 0.55f, 1};
  for (float s : {-1.0f, 1.0f}) {
    const Vector3 root = j.crown + Vector3{s * 0.1f, 0.02f, 0.04f};
    const Vector3 palm = root + Vector3{s * 0.42f, 0.14f, -0.02f};
    // Ends 0.2 short of the palm's centre. The palm is 0.5 wide, so the rod runs about 0.05 into
    // its inner edge.
    f.rod(root, palm - Vector3{s * 0.2f, 0.06f, 0}, 0.06f, antler);
    f.box(palm, {0.5f, 0.05f, 0.36f}, antler, {-10, 0, s * -18.0f});
    // The tines go from front to back as t runs from 0 to 1: the first is 0.06 out and 0.16 ahead
    // of the palm's centre, the last 0.24 out and 0.16 behind. Both stay within the palm's half
    // sizes of 0.25 and 0.18.
    for (int k = 0; k < 5; ++k) {
      const float t = static_cast<float>(k) / 4.0f;
      const Vector3 rim =
          palm + Vector3{s * (0.06f + 0.18f * t), 0.06f + 0.06f * t, 0.16f - 0.32f * t};
      f.rod(rim, rim + Vector3{s * 0.05f, 0.14f, 0.0f}, 0.03f, antler);
    }
  }
  f.define(c, "moose");
}

void lamb(std::vector<CompositeFigure>& c) {
  Figure f("lamb");
  Quad q;
  q.length = 0.42f;
  q.frontLeg = 0.3f;
  q.hindLeg = 0.3f;
  q.chestHeight = 0.36f;
  q.chestWidth = 0.34f;
  q.rumpHeight = 0.36f;
  q.rumpWidth = 0.34f;
  q.legWidth = 0.07f;
  q.shinWidth = 0.045f;
  q.neckLength = 0.14f;
  q.neckWidth = 0.14f;
  q.neckRise = 50.0f;
  q.headLength = 0.22f;
  q.headHeight = 0.13f;
  q.headWidth = 0.12f;
  q.headDroop = 40.0f;
  q.snoutLength = 0.06f;
  q.snoutWidth = 0.08f;
  q.earLength = 0.1f;
  q.earWidth = 0.05f;
  q.earSpread = 100.0f;
  q.tailLength = 0.1f;
  q.tailWidth = 0.06f;
  const Color wool{0.93f, 0.91f, 0.84f, 1};
  const Color face{0.14f, 0.12f, 0.11f, 1};
  q.coat = wool;
  q.belly = wool * 0.9f;
  q.legs = face;
  q.snout = face;
  q.ears = face;
  q.tail = wool;
  QuadJoints j = quad(f, q);
  // A fleece of round curls over the back and flanks.
  f.onBone(j.hips);
  for (int k = 0; k < 4; ++k) {
    // Dividing by 3 spreads four rows evenly from rump to chest, 0.14 apart. The curls are 0.2
    // across, so they overlap into one fleece. A different row count needs a matching divisor.
    const float z = j.rump.z + static_cast<float>(k) * q.length / 3.0f;
    for (float s : {-1.0f, 0.0f, 1.0f})
      f.ball({s * 0.13f, j.rump.y + 0.12f - std::abs(s) * 0.06f, z}, {0.2f, 0.18f, 0.2f},
             k % 2 ? wool : wool * 0.96f);
  }
  f.onBone(j.head);
  // The head was drawn in the wool coat, so a dark box 1.05 times as wide covers its sides. The
  // eyes reach 0.0725 out against 0.063 for this box and remain visible.
  f.box(j.headCentre, {q.headWidth * 1.05f, q.headHeight, q.headLength * 0.6f}, face,
        {q.headDroop, 0, 0});
  f.ball(j.crown + Vector3{0, 0.01f, -0.02f}, {0.14f, 0.08f, 0.12f}, wool);
  f.define(c, "lamb");
}

void wolf(std::vector<CompositeFigure>& c) {
  Figure f("wolf");
  Quad q;
  q.length = 0.62f;
  q.frontLeg = 0.46f;
  q.hindLeg = 0.46f;
  q.chestHeight = 0.36f;
  q.chestWidth = 0.3f;
  q.rumpHeight = 0.3f;
  q.rumpWidth = 0.26f;
  q.legWidth = 0.09f;
  q.shinWidth = 0.055f;
  q.paws = true;
  q.neckLength = 0.26f;
  q.neckWidth = 0.2f;
  q.neckRise = 30.0f;
  q.headLength = 0.34f;
  q.headHeight = 0.16f;
  q.headWidth = 0.18f;
  q.headDroop = 8.0f;
  q.snoutLength = 0.16f;
  q.snoutWidth = 0.08f;
  q.earLength = 0.11f;
  q.earWidth = 0.07f;
  q.earSpread = 12.0f;
  q.tailLength = 0.42f;
  q.tailWidth = 0.11f;
  q.tailDroop = 55.0f;
  const Color grey{0.52f, 0.51f, 0.50f, 1};
  const Color pale{0.82f, 0.80f, 0.76f, 1};
  const Color saddle{0.28f, 0.27f, 0.27f, 1};
  q.coat = grey;
  q.belly = pale;
  q.legs = {0.62f, 0.60f, 0.57f, 1};
  q.snout = pale;
  q.ears = saddle;
  q.tail = {0.4f, 0.39f, 0.38f, 1};
  QuadJoints j = quad(f, q);
  // The dark saddle along the back, the pale ruff of the throat and the dark tail tip.
  f.onBone(j.hips);
  // The stripe spans rump to chest but belongs to Hips alone, so it does not bend with Spine.
  f.limb(j.rump + Vector3{0, q.rumpHeight * 0.3f, 0},
         j.chest + Vector3{0, q.chestHeight * 0.32f, 0}, 0.08f, saddle, 0.2f);
  f.onBone(j.neck);
  f.ball(j.neckTop + Vector3{0, -0.1f, -0.04f}, {0.22f, 0.22f, 0.2f}, pale);
  f.onBone(j.tail);
  const float d = q.tailDroop * Mathf::Deg2Rad;
  // Reads the tail's root back from the skeleton, which has to happen before define() moves it
  // away. The direction below repeats the formula in quad(), so the two must change together. At
  // 55 degrees and 0.42 long, the tip is 0.34 below the root and 0.24 behind it.
  const Vector3 base = f.skeleton.bones[static_cast<size_t>(j.tail)].joint;
  f.ball(base + Vector3{0, -std::sin(d), -std::cos(d)} * q.tailLength, {0.09f, 0.12f, 0.09f},
         saddle);
  f.define(c, "wolf");
}

void rabbit(std::vector<CompositeFigure>& c) {
  Figure f("rabbit");
  Quad q;
  q.length = 0.16f;
  q.frontLeg = 0.07f;
  q.hindLeg = 0.05f;
  q.chestHeight = 0.15f;
  q.chestWidth = 0.14f;
  q.rumpHeight = 0.2f;
  q.rumpWidth = 0.19f;
  q.legWidth = 0.06f;
  q.shinWidth = 0.03f;
  q.paws = true;
  q.neckLength = 0.05f;
  q.neckWidth = 0.09f;
  q.neckRise = 55.0f;
  q.headLength = 0.13f;
  q.headHeight = 0.1f;
  q.headWidth = 0.1f;
  q.headDroop = 15.0f;
  q.snoutLength = 0.04f;
  q.snoutWidth = 0.06f;
  q.earLength = 0.16f;
  q.earWidth = 0.045f;
  q.earSpread = 10.0f;
  // Suppresses the tail limb, so q.tail needs no colour; the puff below takes its place on the
  // same bone.
  q.tailLength = 0.0f;
  const Color fur{0.56f, 0.47f, 0.37f, 1};
  const Color white{0.95f, 0.94f, 0.9f, 1};
  q.coat = fur;
  q.belly = white;
  q.legs = fur;
  q.snout = {0.66f, 0.58f, 0.5f, 1};
  q.ears = {0.6f, 0.5f, 0.4f, 1};
  QuadJoints j = quad(f, q);
  // Big hind feet along the ground and the white puff of a tail.
  for (float s : {-1.0f, 1.0f}) {
    // The feet already have pads from quad(); these longer soles are added to the same bones and
    // rest on the ground, being 0.03 thick and centred at 0.015.
    f.onBone(f.skeleton.index(s < 0 ? "LeftHindFoot" : "RightHindFoot"));
    f.box({s * q.rumpWidth * 0.3f, 0.015f, j.rump.z + 0.03f}, {0.04f, 0.03f, 0.13f}, fur);
  }
  f.onBone(j.tail);
  // The rump ball is 0.11 deep behind its centre, the same distance as this offset, so the puff
  // straddles the surface.
  f.ball(j.rump + Vector3{0, 0.04f, -q.rumpHeight * 0.55f}, {0.08f, 0.08f, 0.08f}, white);
  f.define(c, "rabbit");
}

// A frog sits on its folded hind legs; its bones are those of the four-legged kinds, so the hop
// folds and stretches them.
void frog(std::vector<CompositeFigure>& c) {
  Figure f("frog");
  const Color skin{0.30f, 0.48f, 0.18f, 1};
  const Color spots{0.18f, 0.30f, 0.10f, 1};
  const Color belly{0.86f, 0.84f, 0.58f, 1};
  const Color eye{0.8f, 0.65f, 0.1f, 1};
  const int hips = f.bone("Hips", -1, {0, 0.1f, -0.06f});
  // A negative pitch lifts the front, so the frog sits with its chest up.
  f.ball({0, 0.1f, -0.04f}, {0.26f, 0.14f, 0.3f}, skin, {-15, 0, 0});
  f.ball({0, 0.07f, -0.02f}, {0.22f, 0.08f, 0.26f}, belly, {-15, 0, 0});
  for (float s : {-1.0f, 1.0f})
    f.ball({s * 0.06f, 0.15f, -0.08f}, {0.05f, 0.02f, 0.05f}, spots);
  const int spine = f.bone("Spine", hips, {0, 0.12f, 0.06f});
  f.ball({0, 0.13f, 0.07f}, {0.24f, 0.12f, 0.16f}, skin);
  const int neck = f.bone("Neck", spine, {0, 0.14f, 0.1f});
  f.bone("Head", neck, {0, 0.15f, 0.12f});
  // Kept because Jaw and the ear bones change f.on, yet all of them hang from the head.
  const int head = f.on;
  f.ball({0, 0.15f, 0.15f}, {0.24f, 0.09f, 0.14f}, skin);
  for (float s : {-1.0f, 1.0f}) {
    f.ball({s * 0.07f, 0.2f, 0.13f}, {0.07f, 0.07f, 0.07f}, eye);
    f.ball({s * 0.075f, 0.205f, 0.15f}, {0.035f, 0.04f, 0.035f}, kEye);
  }
  f.bone("Jaw", head, {0, 0.12f, 0.14f});
  f.box({0, 0.11f, 0.17f}, {0.2f, 0.025f, 0.1f}, belly);
  // These bones carry no shapes, and neither does Tail below. The eyes above were drawn while Head
  // was selected, so moving an ear bone does not move them.
  for (float s : {-1.0f, 1.0f})
    f.bone(s < 0 ? "LeftEar" : "RightEar", head, {s * 0.07f, 0.2f, 0.13f});
  f.bone("Tail", hips, {0, 0.1f, -0.18f});
  for (float s : {-1.0f, 1.0f}) {
    const std::string side = s < 0 ? "Left" : "Right";
    // Front legs: short props under the chest.
    const Vector3 shoulder{s * 0.08f, 0.1f, 0.08f}, elbow{s * 0.11f, 0.05f, 0.1f},
        wrist{s * 0.11f, 0.015f, 0.12f};
    f.bone(side + "FrontUpperLeg", spine, shoulder);
    f.limb(shoulder, elbow, 0.035f, skin);
    f.bone(side + "FrontLowerLeg", f.on, elbow);
    f.limb(elbow, wrist, 0.03f, skin);
    f.bone(side + "FrontFoot", f.on, wrist);
    f.box(wrist + Vector3{s * 0.01f, -0.005f, 0.02f}, {0.06f, 0.01f, 0.05f}, skin);
    // Hind legs folded beside the body: thigh forward, shin back, long foot forward.
    const Vector3 hip{s * 0.1f, 0.08f, -0.12f}, knee{s * 0.17f, 0.06f, 0.0f},
        ankle{s * 0.15f, 0.03f, -0.14f}, toe{s * 0.17f, 0.01f, 0.03f};
    // The folded thigh, shin and foot measure about 0.14, 0.14 and 0.17, lengths that become reach
    // when the joints open.
    f.bone(side + "HindUpperLeg", hips, hip);
    f.limb(hip, knee, 0.07f, skin);
    f.ball((hip + knee) * 0.5f + Vector3{0, 0.02f, 0}, {0.03f, 0.015f, 0.04f}, spots);
    f.bone(side + "HindLowerLeg", f.on, knee);
    f.limb(knee, ankle, 0.05f, skin);
    f.bone(side + "HindFoot", f.on, ankle);
    f.limb(ankle, toe, 0.035f, skin);
    f.box(toe + Vector3{0, 0, 0.02f}, {0.08f, 0.01f, 0.06f}, skin);
  }
  f.define(c, "frog");
}

void turkey(std::vector<CompositeFigure>& c) {
  Figure f("turkey");
  const Color bronze{0.27f, 0.19f, 0.13f, 1};
  const Color sheen{0.20f, 0.24f, 0.18f, 1};
  const Color band{0.55f, 0.38f, 0.22f, 1};
  const Color tip{0.85f, 0.78f, 0.62f, 1};
  const Color skin{0.62f, 0.72f, 0.85f, 1};
  const Color wattle{0.78f, 0.12f, 0.10f, 1};
  const Color legC{0.72f, 0.55f, 0.50f, 1};
  // The root is Body here, not Hips, and the legs have no Front or Hind in their names, so bone
  // names from the four-legged kinds do not carry over.
  const int body = f.bone("Body", -1, {0, 0.55f, 0});
  f.ball({0, 0.58f, 0}, {0.42f, 0.42f, 0.56f}, bronze, {-10, 0, 0});
  f.ball({0, 0.62f, 0.14f}, {0.34f, 0.34f, 0.3f}, sheen);
  // The beard tuft hanging from the breast.
  f.rod({0, 0.62f, 0.28f}, {0, 0.48f, 0.3f}, 0.03f, {0.1f, 0.08f, 0.06f, 1});
  const int neck = f.bone("Neck", body, {0, 0.72f, 0.2f});
  f.limb({0, 0.72f, 0.2f}, {0, 0.95f, 0.28f}, 0.08f, skin);
  f.bone("Head", neck, {0, 0.95f, 0.28f});
  f.ball({0, 0.99f, 0.3f}, {0.1f, 0.1f, 0.12f}, skin);
  f.rod({0, 0.99f, 0.35f}, {0, 0.97f, 0.41f}, 0.03f, {0.8f, 0.7f, 0.5f, 1});
  f.ball({0, 0.93f, 0.33f}, {0.05f, 0.09f, 0.05f}, wattle);
  f.rod({0.01f, 1.03f, 0.33f}, {0.02f, 0.93f, 0.4f}, 0.02f, wattle);
  for (float s : {-1.0f, 1.0f})
    f.ball({s * 0.045f, 1.0f, 0.31f}, Vector3::one() * 0.02f, kEye);
  for (float s : {-1.0f, 1.0f}) {
    f.bone(s < 0 ? "LeftWing" : "RightWing", body, {s * 0.18f, 0.66f, 0.08f});
    f.ball({s * 0.19f, 0.56f, -0.06f}, {0.07f, 0.22f, 0.4f}, band * 0.6f, {-12, 0, s * 6.0f});
  }
  // The fan: feathers spread on a half circle behind the body, banded, pale at the tips.
  f.bone("Tail", body, {0, 0.6f, -0.22f});
  for (int k = 0; k < 11; ++k) {
    // Eleven feathers, 16 degrees apart, run from -80 to 80 around straight up. Changing the count
    // calls for a new start or step to keep the fan symmetrical.
    const float a = (-80.0f + 16.0f * static_cast<float>(k)) * Mathf::Deg2Rad;
    const Vector3 dir{std::sin(a), std::cos(a), -0.15f};
    const Vector3 root{0, 0.6f, -0.26f};
    const Vector3 mid = root + dir * 0.3f;
    const Vector3 end = root + dir * 0.52f;
    // Turning by -a about z lines the upright box up with dir; the angle goes back to degrees for
    // the euler. Along the feather the bronze reaches about 0.31, the band goes on to 0.51 and the
    // tip overlaps it from 0.49 to 0.55.
    f.box((root + mid) * 0.5f, {0.12f, 0.32f, 0.02f}, bronze, {0, 0, -a * Mathf::Rad2Deg});
    f.box((mid + end) * 0.5f, {0.13f, 0.2f, 0.02f}, band, {0, 0, -a * Mathf::Rad2Deg});
    f.box(end, {0.13f, 0.06f, 0.02f}, tip, {0, 0, -a * Mathf::Rad2Deg});
  }
  for (float s : {-1.0f, 1.0f}) {
    const std::string side = s < 0 ? "Left" : "Right";
    const Vector3 hip{s * 0.1f, 0.42f, 0.0f}, knee{s * 0.1f, 0.24f, 0.04f},
        ankle{s * 0.1f, 0.04f, -0.01f};
    f.bone(side + "UpperLeg", body, hip);
    f.limb(hip, knee, 0.1f, bronze);
    f.bone(side + "LowerLeg", f.on, knee);
    f.limb(knee, ankle, 0.035f, legC);
    f.bone(side + "Foot", f.on, ankle);
    // Three toes fan forward at -25, 0 and 25 degrees. They start 0.01 above the ground, which is
    // the rod's radius, so they rest on it.
    for (float t : {-25.0f, 0.0f, 25.0f}) {
      const float r = t * Mathf::Deg2Rad;
      f.rod(ankle + Vector3{0, -0.03f, 0},
            ankle + Vector3{std::sin(r) * 0.1f, -0.035f, std::cos(r) * 0.1f}, 0.02f, legC);
    }
  }
  f.define(c, "turkey");
}

}  // namespace

// The calls follow the order of kHuntAnimalKinds, and each adds one figure. A new kind has to take
// the same place in both.
std::vector<CompositeFigure> huntAnimalFigures() {
  std::vector<CompositeFigure> out;
  bear(out);
  bison(out);
  deer(out);
  frog(out);
  lamb(out);
  moose(out);
  rabbit(out);
  turkey(out);
  wolf(out);
  return out;
}

}  // namespace drovan
