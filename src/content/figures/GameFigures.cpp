/*
 * Builds articulated figures in code from boxes, spheres, capsules and cylinders. Builder
 * functions for animals, people and birds work on a Fig, which remembers the current bone, so the
 * order of calls decides which bone each part follows. Bone joints and part positions are both
 * measured from the figure's own origin, with the ground at y = 0, and not from the parent bone.
 * gameFigures runs the builders with the sizes and colours of each figure and collects the
 * results; the outfit variants come after the plain figures because they borrow those figures'
 * skeletons.
 */
#include "content/figures/GameFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Matrix4x4.h"

namespace drovan {

namespace {

using Parts = std::vector<FigurePart>;

// A figure being built: its parts, its skeleton, and the bone new parts go on.
struct Fig {
  Parts parts;
  SkeletonDef skeleton;
  // Index into skeleton.bones of the current bone; -1 until the first bone is added.
  int on = -1;

  explicit Fig(std::string rig) { skeleton.rig = std::move(rig); }
  /// Adds a bone and makes it the one new parts go on.
  int bone(const char* name, int parent, Vector3 joint) {
    // The parent is an index, so a parent has to be added before its children. The new bone's own
    // index is its place in the list, which makes the order of bone() calls part of the skeleton.
    skeleton.bones.push_back({name, parent, joint});
    on = static_cast<int>(skeleton.bones.size()) - 1;
    return on;
  }
  // Goes back to a bone made earlier, found by name, so that further parts can be put on it. The
  // bone has to be in the skeleton already.
  void onBone(const char* name) { on = skeleton.index(name); }
  // Moves the parts and the skeleton out, so this is the last call on a Fig: parts added
  // afterwards would not reach the figure.
  CompositeFigure finish(std::string id) {
    return {std::move(id), std::move(parts),
            std::make_shared<const SkeletonDef>(std::move(skeleton))};
  }
};

void add(Fig& f, const char* prim, Vector3 pos, Vector3 euler, Vector3 scale, Color color,
         bool tinted = false) {
  FigurePart part{prim, pos, euler, scale, color, tinted};
  // The part is tied to whatever bone is current now; a later bone() or onBone() does not move it.
  part.bone = f.on;
  f.parts.push_back(part);
}

// The last part added shows only at these levels of detail.
void details(Fig& f, int lo, int hi) {
  // Changes only the newest part, so it must directly follow the add() or limb() it is meant for.
  // The builders use 0 to 1 for close detail and 2 to 2 for the simplified far pieces.
  f.parts.back().minDetail = lo;
  f.parts.back().maxDetail = hi;
}

// A capsule from joint `a` to joint `b`, `width` across.
void limb(Fig& f, Vector3 a, Vector3 b, float width, Color color, bool tinted = false) {
  Vector3 d = b - a;
  float len = d.magnitude();
  // Turns the upright capsule to point from a to b. The lower bound on len prevents a division by
  // zero when both joints coincide.
  Vector3 euler = Quaternion::fromToRotation(Vector3::up(), d / std::max(len, 1e-4f)).eulerAngles();
  // The y scale is half the length, since the builders treat capsules and cylinders as two units
  // tall at scale 1. The extra quarter of the width makes neighbouring limbs overlap at the joint:
  // a length of 0.4 and a width of 0.16 give 0.2 + 0.04 = 0.24.
  add(f, "capsule", (a + b) * 0.5f, euler, {width, len * 0.5f + width * 0.25f, width}, color,
      tinted);
}

constexpr Color kBlack{0.05f, 0.04f, 0.04f, 1.0f};
constexpr Color kHoof{0.12f, 0.10f, 0.09f, 1.0f};
constexpr Color kSkin{0.80f, 0.60f, 0.45f, 1.0f};
constexpr Color kLeather{0.30f, 0.17f, 0.08f, 1.0f};
constexpr Color kDenim{0.22f, 0.27f, 0.38f, 1.0f};
constexpr Color kHorn{0.85f, 0.80f, 0.68f, 1.0f};
constexpr Color kBrass{0.95f, 0.78f, 0.20f, 1.0f};

// Proportions for beast(). The defaults are the horse's, and horse() uses them unchanged, so a
// field that another animal does not set keeps the horse's value; changing a default therefore
// also changes those animals.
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
  // Degrees the head points down from level; at 0 it looks straight ahead along +z.
  float headPitch = 35.0f;
  // Zero leaves out the tail's mesh but not its bone.
  float tailLength = 0.7f;
  float earLength = 0.12f;
  Color coat{0.45f, 0.28f, 0.16f, 1.0f};
  Color dark = kBlack;
  bool hooves = true;
};

// A four-legged animal: body, neck, head, ears, eyes, legs, tail, on the bones Hips (the body,
// rear half), Spine (the shoulders), Neck, Head, Tail and three per leg (LeftFrontUpperLeg,
// LeftFrontLowerLeg, LeftFrontFoot, ... RightHindFoot). Returns the head's centre so extras
// (antlers, horns) can be placed on the Head bone.
Vector3 beast(Fig& f, const Beast& b) {
  // Heights are stacked up from the ground. For the horse the body's centre is at 0.95 + 0.375 =
  // 1.325 and its top at 0.95 + 0.75 = 1.70.
  float bodyY = b.legLength + b.bodyHeight * 0.5f;
  float bodyTop = b.legLength + b.bodyHeight;
  const int hips = f.bone("Hips", -1, {0, bodyY, -b.bodyLength * 0.2f});
  // The 90 degree pitch lays the capsule along z, so its y scale sets the length and its z scale
  // the height. The whole trunk goes on Hips; Spine gets no mesh of its own and carries the neck
  // and the front legs.
  add(f, "capsule", {0, bodyY, 0}, {90, 0, 0}, {b.bodyWidth, b.bodyLength * 0.5f, b.bodyHeight},
      b.coat, true);
  float tilt = b.neckTilt * Mathf::Deg2Rad;
  Vector3 neckBase{0, bodyTop - b.bodyHeight * 0.2f, b.bodyLength * 0.38f};
  const int spine = f.bone("Spine", hips, {0, bodyY, b.bodyLength * 0.3f});
  // A tilt of 0 is straight up and 90 is level forward; the same angle pitches the neck capsule
  // below, so the direction and the mesh agree.
  Vector3 neckDir{0, std::cos(tilt), std::sin(tilt)};
  Vector3 neckMid = neckBase + neckDir * (b.neckLength * 0.5f);
  const int neck = f.bone("Neck", spine, neckBase);
  add(f, "capsule", neckMid, {b.neckTilt, 0, 0},
      {b.neckWidth, b.neckLength * 0.5f, b.neckWidth * 1.1f}, b.coat, true);
  Vector3 neckTop = neckBase + neckDir * b.neckLength;
  float pitch = b.headPitch * Mathf::Deg2Rad;
  Vector3 headDir{0, -std::sin(pitch), std::cos(pitch)};
  // The centre sits 0.35 of the head's length past the neck's top while the box reaches back 0.5,
  // so 0.15 of the length overlaps the neck and no gap opens between them.
  Vector3 head = neckTop + headDir * (b.headLength * 0.35f);
  f.bone("Head", neck, neckTop);
  add(f, "box", head, {b.headPitch, 0, 0}, {b.headSize * 0.9f, b.headSize, b.headLength}, b.coat,
      true);
  // Eyes on either side, ears on top, a dark muzzle tip.
  for (float side : {-1.0f, 1.0f}) {
    // These offsets run along the figure's axes and are not turned by headPitch. Sideways, an eye
    // spans 0.38 to 0.54 of headSize from the centre and the head's side is at 0.45, so the eye
    // stands out a little.
    add(f, "box",
        head + Vector3{side * b.headSize * 0.46f, b.headSize * 0.2f, -b.headLength * 0.1f}, {},
        Vector3::one() * (b.headSize * 0.16f), kBlack);
    add(f, "box",
        head + Vector3{side * b.headSize * 0.28f, b.headSize * 0.55f + b.earLength * 0.4f,
                       -b.headLength * 0.3f},
        {-15, 0, side * 12.0f}, {b.headSize * 0.15f, b.earLength, b.headSize * 0.08f}, b.coat,
        true);
  }
  // The tip covers 0.43 to 0.53 of the head's length from its centre, so it sticks out 0.03 beyond
  // the head's front face at 0.5 and stays visible.
  add(f, "box", head + headDir * (b.headLength * 0.48f), {b.headPitch, 0, 0},
      {b.headSize * 0.85f, b.headSize * 0.85f, b.headLength * 0.1f}, b.dark);
  // Legs in three segments from the body down, with hooves or paws.
  for (float sz : {1.0f, -1.0f}) {
    for (float sx : {-1.0f, 1.0f}) {
      std::string side = std::string(sx < 0 ? "Left" : "Right") + (sz > 0 ? "Front" : "Hind");
      Vector3 foot{sx * b.bodyWidth * 0.3f, 0, sz * b.bodyLength * 0.33f};
      // The leg starts a quarter of the body's height inside the body, which hides its upper end.
      // For the horse the top is at 0.95 + 0.1875 = 1.1375, the knee at 0.475 and the ankle at
      // 0.114.
      Vector3 top = foot + Vector3{0, b.legLength + b.bodyHeight * 0.25f, 0};
      Vector3 knee = foot + Vector3{0, b.legLength * 0.5f, 0};
      Vector3 ankle = foot + Vector3{0, b.legLength * 0.12f, 0};
      // Front legs hang from Spine and hind legs from Hips, so the two pairs follow different
      // halves of the body.
      f.bone((side + "UpperLeg").c_str(), sz > 0 ? spine : hips, top);
      add(f, "cylinder", (top + knee) * 0.5f, {},
          {b.legWidth * 1.1f, (top.y - knee.y) * 0.5f + b.legWidth * 0.3f, b.legWidth * 1.1f},
          b.coat, true);
      details(f, 0, 1);
      // Far away the whole leg is one piece swinging from the hip.
      add(f, "cylinder", foot + Vector3{0, top.y * 0.5f, 0}, {},
          {b.legWidth, top.y * 0.5f, b.legWidth}, b.coat, true);
      details(f, 2, 2);
      // The far piece above has to be added before the lower leg's bone is made, or it would swing
      // from the knee.
      const int upper = f.on;
      f.bone((side + "LowerLeg").c_str(), upper, knee);
      add(f, "cylinder", (knee + ankle) * 0.5f, {},
          {b.legWidth * 0.85f, (knee.y - ankle.y) * 0.5f + b.legWidth * 0.2f, b.legWidth * 0.85f},
          b.coat, true);
      details(f, 0, 1);
      // The argument f.on is read before bone() changes it, so the foot's parent is the lower leg
      // just made.
      f.bone((side + "Foot").c_str(), f.on, ankle);
      add(f, "box", foot + Vector3{0, b.legLength * 0.06f, b.legWidth * 0.1f}, {},
          {b.legWidth * 1.15f, b.legLength * 0.12f, b.legWidth * 1.3f}, b.hooves ? kHoof : b.dark);
    }
  }
  Vector3 tailBase{0, bodyTop - b.bodyHeight * 0.3f, -b.bodyLength * 0.48f};
  // The bone is made even for an animal without a tail, so every four-legged figure has the same
  // bones in the same order.
  f.bone("Tail", hips, tailBase);
  if (b.tailLength > 0.0f) {
    add(f, "capsule",
        {0, bodyTop - b.bodyHeight * 0.35f - b.tailLength * 0.3f,
         -b.bodyLength * 0.5f - b.tailLength * 0.15f},
        {-25, 0, 0}, {b.bodyWidth * 0.18f, b.tailLength * 0.5f, b.bodyWidth * 0.18f}, b.dark);
  }
  // The tail was the last bone made. Selecting Head again lets callers add horns or antlers
  // straight after this call and have them move with the head.
  f.onBone("Head");
  return head;
}

CompositeFigure horse() {
  Fig f("horse");
  Beast b;
  beast(f, b);
  // Mane along the neck, saddle and blanket on the back.
  float tilt = b.neckTilt;
  // Repeats the neck base worked out in beast(): 0.95 + 0.75 * 0.8 = 1.55, the same as 1.70 -
  // 0.15. If the formula changes there, it has to change here too, or the mane leaves the neck.
  Vector3 neckBase{0, b.legLength + b.bodyHeight * 0.8f, b.bodyLength * 0.38f};
  Vector3 dir{0, std::cos(tilt * Mathf::Deg2Rad), std::sin(tilt * Mathf::Deg2Rad)};
  f.onBone("Neck");
  add(f, "box", neckBase + dir * (b.neckLength * 0.55f) + Vector3{0, 0.06f, -0.12f}, {tilt, 0, 0},
      {0.08f, b.neckLength * 0.9f, 0.16f}, kBlack);
  float top = b.legLength + b.bodyHeight;
  f.onBone("Hips");
  // Slightly wider than the body, 0.6825 against 0.65, so the blanket shows at both flanks. The
  // blanket and saddle parts are not tinted and keep their colours whatever the coat's tint.
  add(f, "box", {0, top - 0.02f, -0.05f}, {}, {b.bodyWidth * 1.05f, 0.08f, 0.62f},
      {0.55f, 0.12f, 0.10f, 1.0f});
  add(f, "box", {0, top + 0.05f, -0.05f}, {}, {0.42f, 0.1f, 0.48f}, kLeather);
  add(f, "box", {0, top + 0.14f, 0.16f}, {}, {0.1f, 0.14f, 0.08f}, kLeather);
  return f.finish("figure:horse");
}

// What a person wears over the shirt: the drifter's plain shirt, or one of Keld's outfits.
enum class Coat { shirt, duster, poncho, waistcoat, snowcoat };
// The switches over Hat and Coat have no default case, so a new value adds no parts until it is
// given a case of its own.
enum class Hat { cowboy, tall, sombrero, flat, fur };

// The defaults are the plain dress that person() uses when a caller passes no look.
struct Look {
  Coat coat = Coat::shirt;
  Hat hat = Hat::cowboy;
  Color trousers = kDenim;
};

// The hat on the Head bone, its crown's bottom at `y`.
void hatParts(Fig& f, Hat hat, float y, Color color) {
  switch (hat) {
    case Hat::cowboy:
      add(f, "cylinder", {0, y, 0}, {}, {0.5f, 0.012f, 0.5f}, color);
      add(f, "cylinder", {0, y + 0.08f, 0}, {}, {0.25f, 0.08f, 0.25f}, color);
      add(f, "cylinder", {0, y + 0.025f, 0}, {}, {0.26f, 0.015f, 0.26f}, kBlack);
      break;
    case Hat::tall:  // a high crown and a wide, turned-down brim
      add(f, "cylinder", {0, y - 0.01f, 0}, {}, {0.6f, 0.014f, 0.6f}, color);
      add(f, "cylinder", {0, y + 0.12f, 0}, {}, {0.25f, 0.12f, 0.25f}, color);
      add(f, "cylinder", {0, y + 0.03f, 0}, {}, {0.26f, 0.02f, 0.26f}, kBrass);
      break;
    case Hat::sombrero:  // a straw cartwheel with a cone of a crown
      add(f, "cylinder", {0, y, 0}, {}, {0.92f, 0.014f, 0.92f}, color);
      add(f, "cylinder", {0, y + 0.05f, 0}, {}, {0.7f, 0.01f, 0.7f},
          Color{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1});
      add(f, "cylinder", {0, y + 0.12f, 0}, {}, {0.22f, 0.12f, 0.22f}, color);
      add(f, "cylinder", {0, y + 0.03f, 0}, {}, {0.23f, 0.02f, 0.23f}, {0.7f, 0.15f, 0.1f, 1});
      break;
    case Hat::flat:  // the gambler's low, flat crown
      add(f, "cylinder", {0, y, 0}, {}, {0.46f, 0.01f, 0.46f}, color);
      add(f, "cylinder", {0, y + 0.05f, 0}, {}, {0.27f, 0.05f, 0.27f}, color);
      add(f, "cylinder", {0, y + 0.015f, 0}, {}, {0.28f, 0.012f, 0.28f}, {0.55f, 0.1f, 0.12f, 1});
      break;
    case Hat::fur:  // a round fur cap with ear flaps
      add(f, "sphere", {0, y + 0.02f, 0}, {}, {0.3f, 0.2f, 0.3f}, color);
      for (float s : {-1.0f, 1.0f})
        add(f, "box", {s * 0.13f, y - 0.08f, 0}, {0, 0, s * 8.0f}, {0.05f, 0.16f, 0.14f}, color);
      break;
  }
}

// The outfit's coat over the shirt, on the bones already made (Hips, the upper legs, Spine,
// Chest). Parts marked tinted take the renderer's colour, the outfit's main colour.
void coatParts(Fig& f, Coat coat, bool seated, float hipY, float chestY) {
  const Color fur{0.92f, 0.9f, 0.86f, 1};
  switch (coat) {
    case Coat::shirt:
      return;
    case Coat::duster: {
      // A long riding coat: body, a shoulder cape, and skirts to the shins (over the horse's
      // flanks when seated).
      f.onBone("Spine");
      // Larger than the shirt's box on every axis, so it covers it. Its top is level with the
      // shirt's at chestY + 0.31, and its hem is 0.08 lower, at chestY - 0.39.
      add(f, "box", {0, chestY - 0.04f, 0}, {}, {0.5f, 0.7f, 0.3f}, kLeather, true);
      f.onBone("Chest");
      add(f, "box", {0, chestY + 0.24f, 0}, {}, {0.66f, 0.12f, 0.34f}, kLeather, true);
      details(f, 0, 1);
      add(f, "box", {0, chestY + 0.32f, -0.08f}, {-10, 0, 0}, {0.3f, 0.12f, 0.12f}, kLeather, true);
      details(f, 0, 1);
      f.onBone("Hips");
      if (seated) {
        add(f, "box", {0, hipY - 0.2f, -0.24f}, {-25, 0, 0}, {0.5f, 0.55f, 0.05f}, kLeather, true);
        details(f, 0, 1);
        for (float s : {-1.0f, 1.0f}) {
          // Each side panel rides on its own thigh, so the skirt opens with the legs. Only the
          // back panel is dropped at level 2; the side panels keep the outline from afar.
          f.onBone(s < 0 ? "LeftUpperLeg" : "RightUpperLeg");
          add(f, "box", {s * 0.36f, hipY - 0.34f, 0.06f}, {0, 0, s * 12.0f}, {0.05f, 0.55f, 0.5f},
              kLeather, true);
        }
      } else {
        add(f, "box", {0, hipY - 0.3f, -0.13f}, {}, {0.48f, 0.7f, 0.05f}, kLeather, true);
        details(f, 0, 1);
        for (float s : {-1.0f, 1.0f}) {
          f.onBone(s < 0 ? "LeftUpperLeg" : "RightUpperLeg");
          add(f, "box", {s * 0.15f, hipY - 0.32f, 0.0f}, {0, 0, s * 4.0f}, {0.2f, 0.72f, 0.3f},
              kLeather, true);
        }
      }
      return;
    }
    case Coat::poncho: {
      // A striped blanket over the shoulders, hanging to the waist.
      f.onBone("Chest");
      const Color stripe{0.93f, 0.86f, 0.66f, 1};
      const Color green{0.18f, 0.38f, 0.28f, 1};
      // The blanket has fixed colours, so the renderer's tint shows only on the shirt and sleeves.
      // The three stripes are 0.02 wider and deeper than the blanket and stand out 0.01 on each
      // side.
      add(f, "box", {0, chestY + 0.08f, 0}, {}, {0.8f, 0.48f, 0.4f}, {0.78f, 0.3f, 0.14f, 1});
      add(f, "box", {0, chestY + 0.14f, 0}, {}, {0.82f, 0.06f, 0.42f}, stripe);
      details(f, 0, 1);
      add(f, "box", {0, chestY - 0.02f, 0}, {}, {0.82f, 0.05f, 0.42f}, green);
      details(f, 0, 1);
      add(f, "box", {0, chestY - 0.12f, 0}, {}, {0.82f, 0.04f, 0.42f}, stripe);
      details(f, 0, 1);
      add(f, "box", {0, chestY + 0.31f, 0}, {}, {0.5f, 0.04f, 0.32f}, {0.6f, 0.22f, 0.1f, 1});
      details(f, 0, 1);
      return;
    }
    case Coat::waistcoat: {
      // A dark red vest over the white shirt, brass buttons, a watch chain and a string tie.
      f.onBone("Spine");
      const Color vest{0.42f, 0.07f, 0.12f, 1};
      // The vest's front face is at 0.005 + 0.13 = 0.135, just ahead of the shirt's 0.125. The
      // buttons and chain are centred on that face, half sunk in it, with the buttons at chestY +
      // 0.12, + 0.01 and - 0.10.
      add(f, "box", {0, chestY + 0.0f, 0.005f}, {}, {0.46f, 0.5f, 0.26f}, vest);
      for (int i = 0; i < 3; ++i)
        add(f, "box", {0.0f, chestY + 0.12f - 0.11f * static_cast<float>(i), 0.135f}, {},
            Vector3::one() * 0.03f, kBrass);
      add(f, "box", {0.09f, chestY - 0.08f, 0.135f}, {0, 0, -20}, {0.14f, 0.012f, 0.01f}, kBrass);
      f.onBone("Chest");
      add(f, "box", {0, chestY + 0.2f, 0.13f}, {}, {0.05f, 0.12f, 0.02f}, kBlack);
      return;
    }
    case Coat::snowcoat: {
      // A heavy hide coat with a fur collar, fur hem and a red scarf.
      f.onBone("Spine");
      add(f, "box", {0, chestY - 0.04f, 0}, {}, {0.58f, 0.76f, 0.36f}, kLeather, true);
      add(f, "box", {0, chestY - 0.4f, 0}, {}, {0.6f, 0.08f, 0.38f}, fur);
      f.onBone("Chest");
      // Rolled 90 degrees so the capsule lies across the shoulders: its y scale of 0.34 makes it
      // 0.68 wide, and its x scale becomes the height.
      add(f, "capsule", {0, chestY + 0.27f, 0}, {0, 0, 90}, {0.2f, 0.34f, 0.38f}, fur);
      add(f, "box", {0.08f, chestY + 0.14f, 0.17f}, {0, 0, -8}, {0.1f, 0.26f, 0.04f},
          {0.72f, 0.1f, 0.08f, 1});
      // The thigh panels are only for the standing figure; a rider's coat ends at the fur hem.
      if (!seated) {
        for (float s : {-1.0f, 1.0f}) {
          f.onBone(s < 0 ? "LeftUpperLeg" : "RightUpperLeg");
          add(f, "box", {s * 0.14f, hipY - 0.18f, 0.0f}, {}, {0.24f, 0.4f, 0.34f}, kLeather, true);
        }
      }
      return;
    }
  }
}

// A standing or seated person on the bones Hips, Spine, Chest, Neck, Head and, per side,
// UpperArm, LowerArm, Hand, UpperLeg, LowerLeg, Foot ("LeftUpperArm", ...). `seated` bends the
// legs round a horse's back, hips at 1.78 (placed at a horse's origin it sits in the saddle);
// otherwise hips at 0.9. `look` dresses it: the bones stay the same whatever it wears.
CompositeFigure person(const char* id, Color shirt, Color hat, bool badge, bool seated,
                       const Look& look = {}) {
  // Seated and standing figures get different rig names because the bones match in name but not in
  // joint position.
  Fig f(seated ? "rider" : "person");
  // The seated height is tied to the horse's default size: its back is at 1.70 and the saddle
  // reaches 1.80, so hips at 1.78 rest in it. A change to the horse's leg length or body height
  // needs a matching change here.
  float hipY = seated ? 1.78f : 0.9f;
  float chestY = hipY + 0.32f;
  const int hips = f.bone("Hips", -1, {0, hipY, 0});
  add(f, "box", {0, hipY + 0.02f, 0}, {}, {0.46f, 0.08f, 0.27f}, kLeather);
  // The badge flag adds two things: this box at the right hip and the brass plate on the chest
  // further down.
  if (badge) add(f, "box", {0.25f, hipY - 0.08f, 0.02f}, {}, {0.07f, 0.2f, 0.12f}, kBlack);
  for (float s : {-1.0f, 1.0f}) {
    std::string side = s < 0 ? "Left" : "Right";
    Vector3 hip{s * 0.11f, hipY - 0.02f, 0};
    Vector3 knee{s * 0.11f, 0.48f, 0};
    Vector3 ankle{s * 0.11f, 0.1f, 0};
    if (seated) {
      // The knees move out to 0.38 so that they clear the horse, whose body is 0.325 wide on each
      // side, and the ankles hang beside it at 1.16.
      hip = {s * 0.2f, hipY - 0.02f, 0.02f};
      knee = {s * 0.38f, hipY - 0.14f, 0.36f};
      ankle = {s * 0.41f, hipY - 0.62f, 0.30f};
    }
    f.bone((side + "UpperLeg").c_str(), hips, hip);
    limb(f, hip, knee, 0.16f, look.trousers);
    details(f, 0, 1);
    // From afar one straight limb from hip to ankle replaces thigh and shin. It is added while the
    // upper leg is current, so it swings from the hip.
    limb(f, hip, ankle, 0.15f, look.trousers);
    details(f, 2, 2);
    f.bone((side + "LowerLeg").c_str(), f.on, knee);
    limb(f, knee, ankle, 0.14f, look.trousers);
    details(f, 0, 1);
    f.bone((side + "Foot").c_str(), f.on, ankle);
    // Centred 0.04 below the ankle and 0.12 tall, so on a standing figure the sole is at 0.1 -
    // 0.04 - 0.06 = 0, on the ground.
    add(f, "box", ankle + Vector3{0, -0.04f, 0.04f}, {}, {0.14f, 0.12f, 0.26f}, kLeather);
  }
  const int spine = f.bone("Spine", hips, {0, hipY + 0.06f, 0});
  add(f, "box", {0, chestY, 0}, {}, {0.44f, 0.62f, 0.25f}, shirt, true);
  if (badge)
    add(f, "box", {-0.11f, chestY + 0.12f, 0.13f}, {0, 0, 45}, {0.07f, 0.07f, 0.02f}, kBrass);
  // Made after the torso and badge, which therefore stay on Spine, while the neck and both arms
  // hang from Chest.
  const int chest = f.bone("Chest", spine, {0, chestY + 0.1f, 0});
  const float sleeve = look.coat == Coat::snowcoat ? 0.16f : 0.12f;
  for (float s : {-1.0f, 1.0f}) {
    std::string side = s < 0 ? "Left" : "Right";
    Vector3 shoulder{s * 0.28f, chestY + 0.24f, 0};
    Vector3 elbow{s * 0.31f, chestY - 0.04f, 0};
    Vector3 wrist{s * 0.33f, chestY - 0.3f, 0};
    if (seated) {
      elbow = {s * 0.30f, chestY - 0.02f, 0.16f};
      wrist = {s * 0.24f, chestY - 0.1f, 0.38f};
    }
    f.bone((side + "UpperArm").c_str(), chest, shoulder);
    limb(f, shoulder, elbow, sleeve, shirt, true);
    details(f, 0, 1);
    limb(f, shoulder, wrist, sleeve, shirt, true);
    details(f, 2, 2);
    f.bone((side + "LowerArm").c_str(), f.on, elbow);
    limb(f, elbow, wrist, sleeve * 0.92f, shirt, true);
    details(f, 0, 1);
    f.bone((side + "Hand").c_str(), f.on, wrist);
    // The hand is pushed 0.05 past the wrist along the forearm's direction, so it extends the arm
    // in both the hanging and the riding pose.
    add(f, "box", wrist + (wrist - elbow).normalized() * 0.05f, {}, Vector3::one() * 0.09f, kSkin);
  }
  float headY = chestY + 0.5f;
  const int neck = f.bone("Neck", chest, {0, headY - 0.22f, 0});
  add(f, "box", {0, headY - 0.16f, 0}, {}, {0.1f, 0.1f, 0.1f}, kSkin);
  f.bone("Head", neck, {0, headY - 0.1f, 0});
  add(f, "sphere", {0, headY, 0}, {}, {0.24f, 0.26f, 0.24f}, kSkin);
  // Head is still current here, as hatParts needs. The skull's top is at headY + 0.13, so starting
  // the hat at headY + 0.1 sinks it 0.03 and leaves no gap. coatParts comes after because it
  // selects other bones.
  hatParts(f, look.hat, headY + 0.1f, hat);
  coatParts(f, look.coat, seated, hipY, chestY);
  return f.finish(id);
}

// Keld's outfits, seated ("figure:rider" and its "-<outfit>" variants) and on foot
// ("figure:keld" and its variants), each variant on the very skeleton of the plain figure so
// one set of bones wears them all.
void keldOutfitFigures(std::vector<CompositeFigure>& out) {
  struct Variant {
    const char* suffix;
    Look look;
    Color hat;
  };
  const Variant variants[] = {
      {"-duster", {Coat::duster, Hat::tall, kDenim}, {0.12f, 0.1f, 0.09f, 1}},
      {"-poncho", {Coat::poncho, Hat::sombrero, {0.36f, 0.25f, 0.15f, 1}}, {0.82f, 0.7f, 0.42f, 1}},
      {"-waistcoat", {Coat::waistcoat, Hat::flat, {0.24f, 0.24f, 0.27f, 1}}, kBlack},
      {"-snowcoat", {Coat::snowcoat, Hat::fur, {0.2f, 0.2f, 0.22f, 1}}, {0.45f, 0.36f, 0.28f, 1}},
  };
  for (const char* base : {"figure:rider", "figure:keld"}) {
    const bool seated = std::string_view(base) == "figure:rider";
    SkeletonDefPtr bones;
    // Copies the skeleton pointer instead of keeping a reference to the figure, because the
    // push_back below can reallocate the list and would leave a reference dangling.
    for (const CompositeFigure& f : out)
      if (f.id == base) bones = f.skeleton;
    for (const Variant& v : variants) {
      CompositeFigure dressed =
          person((std::string(base) + v.suffix).c_str(), kLeather, v.hat, false, seated, v.look);
      // Sharing the skeleton works because parts refer to bones by index, and person() adds the
      // same bones in the same order for a given seated value, whatever the look. If the plain
      // figure was not found, the variant keeps the skeleton it was built with.
      if (bones) dressed.skeleton = bones;
      out.push_back(std::move(dressed));
    }
  }
}

// A bird on the bones Body, Head, LeftWing, RightWing, Tail, LeftLeg, RightLeg.
CompositeFigure bird(const char* id, Color body, Color wing, float size, bool fanTail) {
  Fig f("bird");
  // Every position and size is multiplied by k, so a bird grows from the ground up and its feet
  // stay at y = 0. For the turkey at 2.6 the body's centre is at 0.18 * 2.6 = 0.468.
  float k = size;
  const int root = f.bone("Body", -1, Vector3{0, 0.18f, 0} * k);
  add(f, "sphere", {0, 0.18f * k, 0}, {}, Vector3{0.22f, 0.2f, 0.32f} * k, body, true);
  f.bone("Head", root, Vector3{0, 0.26f, 0.1f} * k);
  add(f, "sphere", {0, 0.30f * k, 0.15f * k}, {}, Vector3::one() * (0.13f * k), body, true);
  add(f, "box", {0, 0.29f * k, 0.23f * k}, {20, 0, 0}, Vector3{0.03f, 0.03f, 0.07f} * k,
      {0.85f, 0.6f, 0.2f, 1.0f});
  for (float s : {-1.0f, 1.0f})
    add(f, "box", {s * 0.05f * k, 0.33f * k, 0.2f * k}, {}, Vector3::one() * (0.025f * k), kBlack);
  for (float s : {-1.0f, 1.0f}) {
    f.bone(s < 0 ? "LeftWing" : "RightWing", root, Vector3{s * 0.06f, 0.22f, -0.02f} * k);
    add(f, "box", {s * 0.12f * k, 0.2f * k, -0.02f * k}, {0, 0, s * -20.0f},
        Vector3{0.16f, 0.02f, 0.22f} * k, wing);
  }
  for (float s : {-1.0f, 1.0f}) {
    f.bone(s < 0 ? "LeftLeg" : "RightLeg", root, Vector3{s * 0.05f, 0.08f, 0} * k);
    // The leg spans 0 to 0.08 before scaling and meets the underside of the body at 0.18 - 0.1 =
    // 0.08.
    add(f, "cylinder", {s * 0.05f * k, 0.04f * k, 0}, {}, Vector3{0.02f, 0.04f, 0.02f} * k,
        {0.7f, 0.45f, 0.2f, 1.0f});
  }
  f.bone("Tail", root, Vector3{0, 0.2f, -0.14f} * k);
  // Only the mesh differs; both kinds of tail use the same bone, so all birds have the same
  // skeleton layout.
  if (fanTail) {
    add(f, "box", {0, 0.32f * k, -0.2f * k}, {-60, 0, 0}, Vector3{0.4f, 0.02f, 0.3f} * k, wing);
  } else {
    add(f, "box", {0, 0.18f * k, -0.2f * k}, {10, 0, 0}, Vector3{0.1f, 0.02f, 0.14f} * k, wing);
  }
  return f.finish(id);
}

}  // namespace

std::vector<CompositeFigure> gameFigures() {
  std::vector<CompositeFigure> out;
  out.push_back(horse());
  out.push_back(
      person("figure:rider", {0.55f, 0.35f, 0.2f, 1}, {0.25f, 0.16f, 0.1f, 1}, false, true));
  out.push_back(
      person("figure:townsfolk", {0.7f, 0.62f, 0.45f, 1}, {0.45f, 0.32f, 0.2f, 1}, false, false));
  out.push_back(person("figure:lawman", {0.3f, 0.3f, 0.34f, 1}, kBlack, true, false));
  out.push_back(person("figure:lawrider", {0.3f, 0.3f, 0.34f, 1}, kBlack, true, true));
  // Keld on foot, as he rides (the shirt takes his outfit's tint).
  out.push_back(
      person("figure:keld", {0.55f, 0.35f, 0.2f, 1}, {0.25f, 0.16f, 0.1f, 1}, false, false));
  // Has to follow the rider and keld entries above, whose skeletons it looks up in the list.
  keldOutfitFigures(out);

  {
    // Each block starts from a fresh Beast, so one animal's settings do not leak into the next and
    // anything not set falls back to the horse's value.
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
    Fig deer("beast");
    Vector3 head = beast(deer, b);
    Fig moose("beast");
    for (float s : {-1.0f, 1.0f}) {
      for (int k = 0; k < 3; ++k) {
        // Three tines a side, each further out, higher and more tilted than the last: sideways
        // 0.06, 0.12, 0.18, up 0.16, 0.25, 0.34, with a roll of 25, 40 and 55 degrees.
        add(deer, "cylinder",
            head + Vector3{s * (0.06f + 0.06f * static_cast<float>(k)),
                           0.16f + 0.09f * static_cast<float>(k),
                           -0.06f - 0.03f * static_cast<float>(k)},
            {-20, 0, s * (25.0f + 15.0f * static_cast<float>(k))}, {0.025f, 0.1f, 0.025f}, kHorn);
      }
    }
    out.push_back(deer.finish("figure:deer"));

    // Starts from the deer, so the tail, the ears and the head's pitch carry over; changing those
    // for the deer changes the moose too.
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
    // The head's centre depends on the proportions, so it is taken again before the antlers are
    // placed.
    head = beast(moose, m);
    for (float s : {-1.0f, 1.0f})
      add(moose, "box", head + Vector3{s * 0.38f, 0.3f, -0.1f}, {0, 0, s * -20.0f},
          {0.5f, 0.04f, 0.35f}, kHorn);
    out.push_back(moose.finish("figure:moose"));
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
    // Without hooves the feet take the dark colour, which is black unless set.
    b.hooves = false;
    Fig bear("beast");
    beast(bear, b);
    out.push_back(bear.finish("figure:bear"));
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
    Fig wolf("beast");
    beast(wolf, b);
    out.push_back(wolf.finish("figure:wolf"));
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
    Fig boar("beast");
    Vector3 head = beast(boar, b);
    for (float s : {-1.0f, 1.0f})
      add(boar, "cylinder", head + Vector3{s * 0.12f, -0.08f, 0.22f}, {60, 0, s * 20.0f},
          {0.03f, 0.06f, 0.03f}, kHorn);
    out.push_back(boar.finish("figure:boar"));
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
    Fig bison("beast");
    Vector3 head = beast(bison, b);
    Fig bull("beast");
    for (float s : {-1.0f, 1.0f})
      add(bison, "capsule", head + Vector3{s * 0.3f, 0.2f, -0.1f}, {0, 0, s * -60.0f},
          {0.06f, 0.1f, 0.06f}, kHorn);
    out.push_back(bison.finish("figure:bison"));
    // Keeps the bison's leg width, neck length, head length, head pitch, tail and ears.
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
    out.push_back(bull.finish("figure:bull"));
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
    Fig hare("beast");
    beast(hare, b);
    out.push_back(hare.finish("figure:hare"));
    // A smaller hare: only the body, ears and coat change, so legs, neck and head stay the same
    // size.
    Beast r = b;
    r.bodyLength = 0.32f;
    r.bodyHeight = 0.2f;
    r.earLength = 0.12f;
    r.coat = {0.55f, 0.52f, 0.5f, 1};
    Fig rabbit("beast");
    beast(rabbit, r);
    out.push_back(rabbit.finish("figure:rabbit"));
  }
  out.push_back(bird("figure:turkey", {0.3f, 0.22f, 0.15f, 1}, {0.4f, 0.3f, 0.2f, 1}, 2.6f, true));
  out.push_back(
      bird("figure:pigeon", {0.55f, 0.57f, 0.62f, 1}, {0.4f, 0.42f, 0.48f, 1}, 1.0f, false));
  out.push_back(bird("figure:quail", {0.5f, 0.38f, 0.25f, 1}, {0.4f, 0.3f, 0.2f, 1}, 0.9f, false));
  return out;
}

}  // namespace drovan
