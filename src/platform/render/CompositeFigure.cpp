/*
 * Describes animals, people and birds as lists of coloured primitives and turns such a list into
 * one mesh. The builders beast, person and bird append parts in figure space, with y up, the
 * ground at y = 0 and the face towards +z; builtinFigures calls them with sizes and colours and
 * pairs each list with a name. buildFigureMesh reads a list, asks figureBounds for its height to
 * decide which parts are too small for the detail level, and appends the rest with position,
 * rotation and scale applied.
 */
#include "platform/render/CompositeFigure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/Matrix4x4.h"
#include "platform/render/ProceduralMesh.h"

namespace drovan {

namespace {

using Parts = std::vector<FigurePart>;

// Appends one part; the euler angles are in degrees. Parts are untinted unless the caller says
// otherwise, so coats and shirts pass true while eyes, hooves and leather keep the default.
void add(Parts& p, const char* prim, Vector3 pos, Vector3 euler, Vector3 scale, Color color,
         bool tinted = false) {
  p.push_back({prim, pos, euler, scale, color, tinted});
}

constexpr Color kBlack{0.05f, 0.04f, 0.04f, 1.0f};
constexpr Color kHoof{0.12f, 0.10f, 0.09f, 1.0f};
constexpr Color kSkin{0.80f, 0.60f, 0.45f, 1.0f};
constexpr Color kLeather{0.30f, 0.17f, 0.08f, 1.0f};
constexpr Color kDenim{0.22f, 0.27f, 0.38f, 1.0f};
constexpr Color kHorn{0.85f, 0.80f, 0.68f, 1.0f};
constexpr Color kBrass{0.95f, 0.78f, 0.20f, 1.0f};

// Proportions of a four-legged animal in units, with angles in degrees. The defaults are the
// horse, which uses them unchanged, so editing a default alters the horse and every animal that
// does not set that field.
struct Beast {
  float bodyLength = 1.8f;
  float bodyHeight = 0.75f;
  float bodyWidth = 0.65f;
  float legLength = 0.95f;
  float legWidth = 0.16f;
  float neckLength = 0.9f;
  float neckWidth = 0.35f;
  float neckTilt = 35.0f;  // degrees forward from upright
  float headLength = 0.6f;
  float headSize = 0.3f;
  float headPitch = 35.0f;
  float tailLength = 0.7f;
  float earLength = 0.12f;
  Color coat{0.45f, 0.28f, 0.16f, 1.0f};
  Color dark = kBlack;
  bool hooves = true;
};

// A four-legged animal: body, neck, head, ears, eyes, legs, tail. Returns the head's centre
// so extras (antlers, horns) can be placed on it.
Vector3 beast(Parts& p, const Beast& b) {
  // The belly sits at legLength and the back at legLength + bodyHeight; for the defaults that is
  // 0.95 and 1.70, with the body's centre at 1.325.
  float bodyY = b.legLength + b.bodyHeight * 0.5f;
  float bodyTop = b.legLength + b.bodyHeight;
  // Capsules are two units tall, hence half the length in y. The 90 degree turn lays y along the
  // body and stands z upright, which is why bodyHeight goes into the z scale.
  add(p, "capsule", {0, bodyY, 0}, {90, 0, 0}, {b.bodyWidth, b.bodyLength * 0.5f, b.bodyHeight},
      b.coat, true);
  float tilt = b.neckTilt * Mathf::Deg2Rad;
  Vector3 neckBase{0, bodyTop - b.bodyHeight * 0.2f, b.bodyLength * 0.38f};
  // The tilt turns straight up towards +z: 35 degrees gives about (0, 0.82, 0.57). The same angle
  // as the capsule's x rotation keeps the drawn neck in line with neckTop.
  Vector3 neckDir{0, std::cos(tilt), std::sin(tilt)};
  Vector3 neckMid = neckBase + neckDir * (b.neckLength * 0.5f);
  add(p, "capsule", neckMid, {b.neckTilt, 0, 0},
      {b.neckWidth, b.neckLength * 0.5f, b.neckWidth * 1.1f}, b.coat, true);
  Vector3 neckTop = neckBase + neckDir * b.neckLength;
  float pitch = b.headPitch * Mathf::Deg2Rad;
  // Pitch turns straight ahead downwards: 35 degrees gives about (0, -0.57, 0.82).
  Vector3 headDir{0, -std::sin(pitch), std::cos(pitch)};
  // The head's centre lies 0.35 of its length past the neck's end, so its back reaches 0.15 of a
  // length behind that end and leaves no gap.
  Vector3 head = neckTop + headDir * (b.headLength * 0.35f);
  add(p, "box", head, {b.headPitch, 0, 0}, {b.headSize * 0.9f, b.headSize, b.headLength}, b.coat,
      true);
  // Eyes on either side, ears on top, a dark muzzle tip.
  for (float side : {-1.0f, 1.0f}) {
    // The offset follows the figure's axes, not the pitched head's. Sideways, an eye spans 0.38 to
    // 0.54 of headSize while the head ends at 0.45, so part of it shows.
    add(p, "box",
        head + Vector3{side * b.headSize * 0.46f, b.headSize * 0.2f, -b.headLength * 0.1f}, {},
        Vector3::one() * (b.headSize * 0.16f), kBlack);
    add(p, "box",
        head + Vector3{side * b.headSize * 0.28f, b.headSize * 0.55f + b.earLength * 0.4f,
                       -b.headLength * 0.3f},
        {-15, 0, side * 12.0f}, {b.headSize * 0.15f, b.earLength, b.headSize * 0.08f}, b.coat,
        true);
  }
  // The tip covers 0.43 to 0.53 of the head's length from its centre. The head ends at 0.5 and is
  // wider, so just the front 0.03 sticks out.
  add(p, "box", head + headDir * (b.headLength * 0.48f), {b.headPitch, 0, 0},
      {b.headSize * 0.85f, b.headSize * 0.85f, b.headLength * 0.1f}, b.dark);
  // Legs: cylinders from the ground up into the body, with hooves or paws.
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) {
      Vector3 foot{sx * b.bodyWidth * 0.3f, 0, sz * b.bodyLength * 0.33f};
      // Legs run a quarter of the body's height up into it, so that the rounded underside leaves
      // no gap at the top of the leg.
      float h = b.legLength + b.bodyHeight * 0.25f;
      add(p, "cylinder", foot + Vector3{0, h * 0.5f, 0}, {}, {b.legWidth, h * 0.5f, b.legWidth},
          b.coat, true);
      // The centre is at half the box's height, which puts its underside exactly on the ground.
      add(p, "box", foot + Vector3{0, b.legLength * 0.06f, b.legWidth * 0.1f}, {},
          {b.legWidth * 1.15f, b.legLength * 0.12f, b.legWidth * 1.3f}, b.hooves ? kHoof : b.dark);
    }
  }
  // A tail length of 0 means no tail, as for the bear; without the test a part with zero height
  // would be added.
  if (b.tailLength > 0.0f) {
    add(p, "capsule",
        {0, bodyTop - b.bodyHeight * 0.35f - b.tailLength * 0.3f,
         -b.bodyLength * 0.5f - b.tailLength * 0.15f},
        {-25, 0, 0}, {b.bodyWidth * 0.18f, b.tailLength * 0.5f, b.bodyWidth * 0.18f}, b.dark);
  }
  return head;
}

Parts horse() {
  Parts p;
  Beast b;
  beast(p, b);
  // Mane along the neck, saddle and blanket on the back.
  float tilt = b.neckTilt;
  // Repeats the neck base computed in beast (0.8 of the body height above the legs, 0.38 of its
  // length forward). Change both together or the mane leaves the neck.
  Vector3 neckBase{0, b.legLength + b.bodyHeight * 0.8f, b.bodyLength * 0.38f};
  Vector3 dir{0, std::cos(tilt * Mathf::Deg2Rad), std::sin(tilt * Mathf::Deg2Rad)};
  add(p, "box", neckBase + dir * (b.neckLength * 0.55f) + Vector3{0, 0.06f, -0.12f}, {tilt, 0, 0},
      {0.08f, b.neckLength * 0.9f, 0.16f}, kBlack);
  float top = b.legLength + b.bodyHeight;
  add(p, "box", {0, top - 0.02f, -0.05f}, {}, {b.bodyWidth * 1.05f, 0.08f, 0.62f},
      {0.55f, 0.12f, 0.10f, 1.0f});
  // The saddle fills 1.70 to 1.80 with the default sizes. Seated people have fixed hips at 1.78,
  // so changing the horse's leg length or body height also calls for a new hip height in person.
  add(p, "box", {0, top + 0.05f, -0.05f}, {}, {0.42f, 0.1f, 0.48f}, kLeather);
  add(p, "box", {0, top + 0.14f, 0.16f}, {}, {0.1f, 0.14f, 0.08f}, kLeather);
  return p;
}

// A standing or seated person. `seated` bends the legs round a horse's back, hips at
// `hipY`; otherwise hips at 0.9.
Parts person(Color shirt, Color hat, bool badge, bool seated) {
  Parts p;
  // Everything above the legs is placed from hipY, so one value lifts torso, arms, head and hat
  // together. Standing legs use fixed heights that fit hips at 0.9.
  float hipY = seated ? 1.78f : 0.9f;
  if (seated) {
    for (float s : {-1.0f, 1.0f}) {
      add(p, "capsule", {s * 0.33f, hipY - 0.05f, 0.12f}, {65, 0, s * 10.0f}, {0.16f, 0.24f, 0.16f},
          kDenim);
      add(p, "capsule", {s * 0.40f, hipY - 0.42f, 0.26f}, {-10, 0, 0}, {0.14f, 0.24f, 0.14f},
          kDenim);
      add(p, "box", {s * 0.41f, hipY - 0.70f, 0.32f}, {}, {0.13f, 0.12f, 0.26f}, kLeather);
    }
  } else {
    for (float s : {-1.0f, 1.0f}) {
      // Scale 0.40 makes a cylinder 0.80 tall, from 0.07 to 0.87: its foot is inside the boot and
      // its top just under the belt.
      add(p, "cylinder", {s * 0.11f, 0.47f, 0}, {}, {0.15f, 0.40f, 0.15f}, kDenim);
      add(p, "box", {s * 0.11f, 0.06f, 0.04f}, {}, {0.14f, 0.12f, 0.26f}, kLeather);
    }
  }
  float chestY = hipY + 0.32f;
  add(p, "box", {0, chestY, 0}, {}, {0.44f, 0.62f, 0.25f}, shirt, true);
  add(p, "box", {0, hipY + 0.02f, 0}, {}, {0.46f, 0.08f, 0.27f}, kLeather);
  if (badge) {
    // The torso's front is at z = 0.125 and this box spans 0.12 to 0.14, so it is sunk in slightly
    // and still visible. The 45 degree turn stands it on a corner.
    add(p, "box", {-0.11f, chestY + 0.12f, 0.13f}, {0, 0, 45}, {0.07f, 0.07f, 0.02f}, kBrass);
    add(p, "box", {0.25f, hipY - 0.08f, 0.02f}, {}, {0.07f, 0.2f, 0.12f}, kBlack);
  }
  for (float s : {-1.0f, 1.0f}) {
    // Multiplying by s mirrors the sideways lean; the forward swing of a seated arm is the same on
    // both sides. The hand is placed by its own numbers below, so a new arm angle needs a new hand
    // position.
    Vector3 euler = seated ? Vector3{55, 0, s * 8.0f} : Vector3{0, 0, s * 8.0f};
    Vector3 pos =
        seated ? Vector3{s * 0.29f, chestY + 0.02f, 0.14f} : Vector3{s * 0.29f, chestY - 0.04f, 0};
    add(p, "capsule", pos, euler, {0.12f, 0.28f, 0.12f}, shirt, true);
    Vector3 hand =
        seated ? Vector3{s * 0.27f, chestY - 0.14f, 0.36f} : Vector3{s * 0.33f, chestY - 0.36f, 0};
    add(p, "box", hand, {}, Vector3::one() * 0.09f, kSkin);
  }
  // Standing, the head's centre is at 1.72 and the hat's top at 1.98, which is the height of the
  // whole figure.
  float headY = chestY + 0.5f;
  add(p, "box", {0, headY - 0.16f, 0}, {}, {0.1f, 0.1f, 0.1f}, kSkin);
  add(p, "sphere", {0, headY, 0}, {}, {0.24f, 0.26f, 0.24f}, kSkin);
  add(p, "cylinder", {0, headY + 0.1f, 0}, {}, {0.5f, 0.012f, 0.5f}, hat);
  add(p, "cylinder", {0, headY + 0.18f, 0}, {}, {0.25f, 0.08f, 0.25f}, hat);
  // Slightly wider than the crown (0.26 against 0.25), or the band would be hidden inside it.
  add(p, "cylinder", {0, headY + 0.125f, 0}, {}, {0.26f, 0.015f, 0.26f}, kBlack);
  return p;
}

Parts bird(Color body, Color wing, float size, bool fanTail) {
  Parts p;
  // Every position and scale is multiplied by k, so a bird of any size keeps its shape and stands
  // on the ground: its legs run from 0 to 0.08k, where the body begins.
  float k = size;
  add(p, "sphere", {0, 0.18f * k, 0}, {}, Vector3{0.22f, 0.2f, 0.32f} * k, body, true);
  add(p, "sphere", {0, 0.30f * k, 0.15f * k}, {}, Vector3::one() * (0.13f * k), body, true);
  add(p, "box", {0, 0.29f * k, 0.23f * k}, {20, 0, 0}, Vector3{0.03f, 0.03f, 0.07f} * k,
      {0.85f, 0.6f, 0.2f, 1.0f});
  for (float s : {-1.0f, 1.0f}) {
    // The sign of s mirrors both the side and the slope of the wing.
    add(p, "box", {s * 0.12f * k, 0.2f * k, -0.02f * k}, {0, 0, s * -20.0f},
        Vector3{0.16f, 0.02f, 0.22f} * k, wing);
    add(p, "box", {s * 0.05f * k, 0.33f * k, 0.2f * k}, {}, Vector3::one() * (0.025f * k), kBlack);
    add(p, "cylinder", {s * 0.05f * k, 0.04f * k, 0}, {}, Vector3{0.02f, 0.04f, 0.02f} * k,
        {0.7f, 0.45f, 0.2f, 1.0f});
  }
  if (fanTail) {
    add(p, "box", {0, 0.32f * k, -0.2f * k}, {-60, 0, 0}, Vector3{0.4f, 0.02f, 0.3f} * k, wing);
  } else {
    add(p, "box", {0, 0.18f * k, -0.2f * k}, {10, 0, 0}, Vector3{0.1f, 0.02f, 0.14f} * k, wing);
  }
  return p;
}

// Size of a primitive before its part's scale, centred on the origin. It has to match the meshes
// used for drawing, since both the bounds and the choice of parts to drop rest on it. Names not
// listed count as a unit cube.
Bounds primitiveBounds(const std::string& prim) {
  if (prim == "capsule" || prim == "cylinder") return Bounds({0, 0, 0}, {1, 2, 1});
  if (prim == "plane") return Bounds({0, 0, 0}, {10, 0, 10});
  if (prim == "quad") return Bounds({0, 0, 0}, {1, 1, 0});
  return Bounds({0, 0, 0}, {1, 1, 1});
}

// A box of 8 shared corners with normals pointing out of the corners: a third of the
// vertices of a flat-faced box, for figures too small on screen to show their faces' shading.
MeshData cornerBox() {
  MeshData m;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the side in x, y and z: corner 5 is (0.5, -0.5, 0.5). The face
    // table below relies on this numbering.
    Vector3 p{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
    m.vertices.push_back({p, p.normalized(), {0.5f, 0.5f}});
  }
  // Each face as two triangles winding outwards: corners named by their x, y, z bits.
  const uint32_t faces[6][4] = {{1, 3, 7, 5}, {4, 6, 2, 0}, {2, 6, 7, 3},
                                {4, 0, 1, 5}, {5, 7, 6, 4}, {0, 2, 3, 1}};
  // Each quad is split from its first corner, so its four corners must follow the face's edge in
  // order; 6 faces give 36 indices.
  for (const auto& f : faces)
    m.indices.insert(m.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  return m;
}

// Scales first, then rotates, then moves. buildFigureMesh composes the same transform itself
// because it may have changed the y scale.
Matrix4x4 partMatrix(const FigurePart& part) {
  return Matrix4x4::TRS(part.position, Quaternion::euler(part.euler), part.scale);
}

}  // namespace

std::vector<CompositeFigure> builtinFigures() {
  std::vector<CompositeFigure> out;
  out.push_back({"figure:horse", horse()});
  out.push_back(
      {"figure:rider", person({0.55f, 0.35f, 0.2f, 1}, {0.25f, 0.16f, 0.1f, 1}, false, true)});
  out.push_back(
      {"figure:townsfolk", person({0.7f, 0.62f, 0.45f, 1}, {0.45f, 0.32f, 0.2f, 1}, false, false)});
  out.push_back({"figure:lawman", person({0.3f, 0.3f, 0.34f, 1}, kBlack, true, false)});
  out.push_back({"figure:lawrider", person({0.3f, 0.3f, 0.34f, 1}, kBlack, true, true)});

  {
    Beast b;
    b.bodyLength = 1.3f;
    b.bodyHeight = 0.5f;
    b.bodyWidth = 0.42f;
    b.legLength = 0.85f;
    b.legWidth = 0.09f;
    b.neckLength = 0.55f;
    b.neckWidth = 0.2f;
    b.neckTilt = 25.0f;
    b.headLength = 0.38f;
    b.headSize = 0.2f;
    b.tailLength = 0.15f;
    b.earLength = 0.14f;
    b.coat = {0.55f, 0.38f, 0.22f, 1};
    Parts deer;
    // The returned head centre depends on the leg, body, neck and head sizes, so the antlers
    // placed from it follow when those change.
    Vector3 head = beast(deer, b);
    Parts moose;
    for (float s : {-1.0f, 1.0f}) {
      // Each of the three pieces sits 0.06 further out, 0.09 higher and 0.03 further back and
      // turns 15 degrees more: the last is offset by 0.18, 0.34 and -0.12 at 55 degrees.
      for (int k = 0; k < 3; ++k) {
        add(deer, "cylinder",
            head + Vector3{s * (0.06f + 0.06f * static_cast<float>(k)),
                           0.16f + 0.09f * static_cast<float>(k),
                           -0.06f - 0.03f * static_cast<float>(k)},
            {-20, 0, s * (25.0f + 15.0f * static_cast<float>(k))}, {0.025f, 0.1f, 0.025f}, kHorn);
      }
    }
    out.push_back({"figure:deer", deer});

    // Starts as a copy of the deer, so the ear and tail lengths not set below are the deer's;
    // changing them there changes the moose too.
    Beast m = b;
    m.bodyLength = 2.1f;
    m.bodyHeight = 0.9f;
    m.bodyWidth = 0.75f;
    m.legLength = 1.1f;
    m.legWidth = 0.15f;
    m.neckLength = 0.55f;
    m.neckWidth = 0.4f;
    m.neckTilt = 55.0f;
    m.headLength = 0.7f;
    m.headSize = 0.34f;
    m.coat = {0.28f, 0.2f, 0.14f, 1};
    // Reuses head, so this call has to come after the deer's antlers and before the moose's.
    head = beast(moose, m);
    for (float s : {-1.0f, 1.0f})
      add(moose, "box", head + Vector3{s * 0.38f, 0.3f, -0.1f}, {0, 0, s * -20.0f},
          {0.5f, 0.04f, 0.35f}, kHorn);
    out.push_back({"figure:moose", moose});
  }
  {
    Beast b;
    b.bodyLength = 1.5f;
    b.bodyHeight = 0.85f;
    b.bodyWidth = 0.8f;
    b.legLength = 0.5f;
    b.legWidth = 0.22f;
    b.neckLength = 0.3f;
    b.neckWidth = 0.5f;
    b.neckTilt = 70.0f;
    b.headLength = 0.45f;
    b.headSize = 0.38f;
    b.headPitch = 10.0f;
    b.tailLength = 0.0f;
    b.earLength = 0.08f;
    b.coat = {0.3f, 0.2f, 0.12f, 1};
    // Without hooves the feet take the dark colour instead of the hoof colour.
    b.hooves = false;
    Parts bear;
    beast(bear, b);
    out.push_back({"figure:bear", bear});
  }
  {
    Beast b;
    b.bodyLength = 1.1f;
    b.bodyHeight = 0.38f;
    b.bodyWidth = 0.32f;
    b.legLength = 0.5f;
    b.legWidth = 0.08f;
    b.neckLength = 0.25f;
    b.neckWidth = 0.22f;
    b.neckTilt = 50.0f;
    b.headLength = 0.36f;
    b.headSize = 0.2f;
    b.headPitch = 15.0f;
    b.tailLength = 0.45f;
    b.earLength = 0.12f;
    b.coat = {0.5f, 0.5f, 0.5f, 1};
    b.hooves = false;
    Parts wolf;
    beast(wolf, b);
    out.push_back({"figure:wolf", wolf});
  }
  {
    Beast b;
    b.bodyLength = 1.2f;
    b.bodyHeight = 0.55f;
    b.bodyWidth = 0.5f;
    b.legLength = 0.35f;
    b.legWidth = 0.1f;
    b.neckLength = 0.15f;
    b.neckWidth = 0.4f;
    b.neckTilt = 80.0f;
    b.headLength = 0.45f;
    b.headSize = 0.3f;
    b.headPitch = 20.0f;
    b.tailLength = 0.15f;
    b.coat = {0.32f, 0.24f, 0.2f, 1};
    Parts boar;
    Vector3 head = beast(boar, b);
    for (float s : {-1.0f, 1.0f})
      add(boar, "cylinder", head + Vector3{s * 0.12f, -0.08f, 0.22f}, {60, 0, s * 20.0f},
          {0.03f, 0.06f, 0.03f}, kHorn);
    out.push_back({"figure:boar", boar});
  }
  {
    Beast b;
    b.bodyLength = 2.2f;
    b.bodyHeight = 1.1f;
    b.bodyWidth = 0.95f;
    b.legLength = 0.7f;
    b.legWidth = 0.2f;
    b.neckLength = 0.35f;
    b.neckWidth = 0.7f;
    b.neckTilt = 75.0f;
    b.headLength = 0.55f;
    b.headSize = 0.48f;
    b.headPitch = 40.0f;
    b.tailLength = 0.45f;
    b.earLength = 0.08f;
    b.coat = {0.26f, 0.17f, 0.1f, 1};
    Parts bison;
    Vector3 head = beast(bison, b);
    Parts bull;
    for (float s : {-1.0f, 1.0f})
      add(bison, "capsule", head + Vector3{s * 0.3f, 0.2f, -0.1f}, {0, 0, s * -60.0f},
          {0.06f, 0.1f, 0.06f}, kHorn);
    out.push_back({"figure:bison", bison});
    // Copied from the bison: leg width, neck length, head length and pitch, tail and ears carry
    // over unless set below.
    Beast c = b;
    c.bodyLength = 2.0f;
    c.bodyHeight = 0.85f;
    c.bodyWidth = 0.8f;
    c.legLength = 0.8f;
    c.neckTilt = 60.0f;
    c.neckWidth = 0.5f;
    c.headSize = 0.4f;
    c.coat = {0.15f, 0.12f, 0.1f, 1};
    head = beast(bull, c);
    for (float s : {-1.0f, 1.0f})
      add(bull, "capsule", head + Vector3{s * 0.32f, 0.18f, -0.05f}, {0, 0, s * -75.0f},
          {0.06f, 0.16f, 0.06f}, kHorn);
    out.push_back({"figure:bull", bull});
  }
  {
    Beast b;
    b.bodyLength = 0.42f;
    b.bodyHeight = 0.24f;
    b.bodyWidth = 0.2f;
    b.legLength = 0.1f;
    b.legWidth = 0.05f;
    b.neckLength = 0.08f;
    b.neckWidth = 0.12f;
    b.neckTilt = 40.0f;
    b.headLength = 0.15f;
    b.headSize = 0.12f;
    b.headPitch = 10.0f;
    b.tailLength = 0.06f;
    b.earLength = 0.16f;
    b.coat = {0.6f, 0.5f, 0.38f, 1};
    b.hooves = false;
    Parts hare;
    beast(hare, b);
    out.push_back({"figure:hare", hare});
    // Differs from the hare in body length, body height, ear length and coat alone; the legs, neck
    // and head stay the same size.
    Beast r = b;
    r.bodyLength = 0.32f;
    r.bodyHeight = 0.2f;
    r.earLength = 0.12f;
    r.coat = {0.55f, 0.52f, 0.5f, 1};
    Parts rabbit;
    beast(rabbit, r);
    out.push_back({"figure:rabbit", rabbit});
  }
  out.push_back(
      {"figure:turkey", bird({0.3f, 0.22f, 0.15f, 1}, {0.4f, 0.3f, 0.2f, 1}, 2.6f, true)});
  out.push_back(
      {"figure:pigeon", bird({0.55f, 0.57f, 0.62f, 1}, {0.4f, 0.42f, 0.48f, 1}, 1.0f, false)});
  out.push_back(
      {"figure:quail", bird({0.5f, 0.38f, 0.25f, 1}, {0.4f, 0.3f, 0.2f, 1}, 0.9f, false)});
  return out;
}

MeshData buildFigureMesh(const std::vector<FigurePart>& parts, int detail) {
  // 0 is full detail and 2 the coarsest; values outside are pulled to the nearest level.
  detail = std::clamp(detail, 0, 2);
  // Parts smaller than this share of the figure's height are left out at lower detail.
  const float height = std::max(figureBounds(parts).size().y, 0.01f);
  // For a standing person 1.98 tall, level 1 drops parts under about 0.18, such as the hands, and
  // level 2 those under about 0.44, such as the head, keeping torso, arms and legs.
  const float minShare = detail == 0 ? 0.0f : (detail == 1 ? 0.09f : 0.22f);
  MeshData out;
  for (const FigurePart& part : parts) {
    Bounds local = primitiveBounds(part.primitive);
    Vector3 extent = Vector3::scale(local.size(), part.scale);
    // The largest side decides, so a thin but wide part like a hat brim counts by its width.
    // Rotation is left out because it does not change a part's size.
    float largest = std::max({std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z)});
    if (largest < minShare * height) continue;
    MeshData prim;
    // Round parts lose facets with distance, and far away every part is a box of its size.
    const std::string& kind = part.primitive;
    bool round = kind == "sphere" || kind == "capsule" || kind == "cylinder";
    Vector3 scale = part.scale;
    if (detail == 2) {
      prim = cornerBox();
      // The box is one unit tall and these shapes are two: a leg with y scale 0.40 is 0.80 tall
      // and needs a box scaled by 0.80.
      if (kind == "capsule" || kind == "cylinder") scale.y *= 2.0f;
    } else if (round && detail == 1 && kind != "sphere") {
      prim = ProceduralMesh::box();
      if (kind != "sphere") scale.y *= 2.0f;  // capsules and cylinders are two units tall
    } else if (kind == "sphere") {
      // Spheres stay round at level 1, with fewer facets.
      prim = detail == 0 ? ProceduralMesh::sphere(8, 5) : ProceduralMesh::sphere(6, 3);
    } else if (kind == "capsule") {
      prim = ProceduralMesh::capsule(8, 2);
    } else if (kind == "cylinder") {
      prim = ProceduralMesh::cylinder(8);
    } else if (!ProceduralMesh::byName(kind, prim)) {
      // A name that yields no mesh adds nothing, and the remaining parts are still built.
      continue;
    }
    // Alpha carries the tint flag, 1 for tinted and 0 for not, so the part's own alpha is not
    // passed on.
    Color c{part.color.r, part.color.g, part.color.b, part.tinted ? 1.0f : 0.0f};
    for (MeshVertex& v : prim.vertices)
      v.color = c;
    out.append(prim, Matrix4x4::TRS(part.position, Quaternion::euler(part.euler), scale));
  }
  return out;
}

Bounds figureBounds(const std::vector<FigurePart>& parts) {
  bool any = false;
  Bounds out;
  for (const FigurePart& part : parts) {
    Bounds local = primitiveBounds(part.primitive);
    Matrix4x4 m = partMatrix(part);
    // A rotated part can reach furthest at any corner, so all eight are transformed. For tilted
    // round parts the result may be somewhat larger than the mesh.
    for (int i = 0; i < 8; ++i) {
      Vector3 corner{(i & 1) ? local.max().x : local.min().x,
                     (i & 2) ? local.max().y : local.min().y,
                     (i & 4) ? local.max().z : local.min().z};
      Vector3 w = m.multiplyPoint3x4(corner);
      if (!any) {
        // The first corner starts the box; growing a default one instead could pull in a point
        // that belongs to no part. With no parts, the default Bounds is returned.
        out = Bounds(w, Vector3::zero());
        any = true;
      } else {
        out.encapsulate(w);
      }
    }
  }
  return out;
}

}  // namespace drovan
