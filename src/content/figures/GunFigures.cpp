#include "content/figures/GunFigures.h"

#include "platform/math/Quaternion.h"

namespace drovan {

namespace {

constexpr Color kSteel{0.22f, 0.23f, 0.25f, 1};
constexpr Color kBlued{0.12f, 0.13f, 0.16f, 1};
constexpr Color kWood{0.45f, 0.25f, 0.10f, 1};
constexpr Color kBrass{0.85f, 0.68f, 0.25f, 1};

int add(std::vector<FigurePart>& parts, const char* prim, Vector3 pos, Vector3 euler, Vector3 scale,
        Color color) {
  FigurePart p;
  p.primitive = prim;
  p.position = pos;
  p.euler = euler;
  p.scale = scale;
  p.color = color;
  parts.push_back(p);
  return static_cast<int>(parts.size()) - 1;
}

// Where part `i` goes when it turns by `euler` about the hinge point.
FigurePartPose turned(const std::vector<FigurePart>& parts, int i, Vector3 hinge, Vector3 euler) {
  const FigurePart& p = parts[static_cast<size_t>(i)];
  const Quaternion q = Quaternion::euler(euler.x, euler.y, euler.z);
  return {i, hinge + q * (p.position - hinge), p.euler + euler, p.scale};
}

GunFigure revolver() {
  GunFigure g;
  g.figure.id = "figure:revolver";
  auto& parts = g.figure.parts;
  add(parts, "box", {0, -0.035f, 0}, {-15, 0, 0}, {0.032f, 0.085f, 0.04f}, kWood);
  add(parts, "box", {0, 0.03f, 0.045f}, {}, {0.03f, 0.045f, 0.1f}, kSteel);
  add(parts, "cylinder", {0, 0.045f, 0.18f}, {90, 0, 0}, {0.022f, 0.09f, 0.022f}, kBlued);
  add(parts, "cylinder", {0, 0.034f, 0.06f}, {90, 0, 0}, {0.044f, 0.022f, 0.044f}, kSteel);
  add(parts, "box", {0, 0.062f, 0}, {-30, 0, 0}, {0.01f, 0.025f, 0.015f}, kSteel);
  add(parts, "box", {0, 0.0f, 0.04f}, {}, {0.008f, 0.02f, 0.04f}, kBrass);
  add(parts, "box", {0, 0.061f, 0.262f}, {}, {0.005f, 0.012f, 0.01f}, kSteel);
  // The loading gate: a brass flap on the right of the frame behind the cylinder, hinged along
  // its bottom edge; open it folds out and down, baring the chamber.
  const int gate =
      add(parts, "box", {0.017f, 0.034f, 0.026f}, {}, {0.006f, 0.026f, 0.016f}, kBrass);
  g.blendShapes.push_back({"gate", {turned(parts, gate, {0.017f, 0.021f, 0.026f}, {0, 0, -100})}});
  return g;
}

GunFigure sawnOff() {
  GunFigure g;
  g.figure.id = "figure:sawnoff";
  auto& parts = g.figure.parts;
  add(parts, "box", {0, -0.03f, -0.06f}, {15, 0, 0}, {0.04f, 0.07f, 0.14f}, kWood);
  add(parts, "box", {0, 0.02f, 0.06f}, {}, {0.05f, 0.045f, 0.1f}, kSteel);
  // The hatch: barrels and fore-end tip down about the hinge at the breech's front.
  const int foreEnd = add(parts, "box", {0, 0.0f, 0.22f}, {}, {0.045f, 0.03f, 0.16f}, kWood);
  const int left =
      add(parts, "cylinder", {-0.012f, 0.035f, 0.28f}, {90, 0, 0}, {0.024f, 0.18f, 0.024f}, kBlued);
  const int right =
      add(parts, "cylinder", {0.012f, 0.035f, 0.28f}, {90, 0, 0}, {0.024f, 0.18f, 0.024f}, kBlued);
  const Vector3 hinge{0, 0.0f, 0.11f};
  const Vector3 drop{30, 0, 0};
  g.blendShapes.push_back({"hatch",
                           {turned(parts, foreEnd, hinge, drop), turned(parts, left, hinge, drop),
                            turned(parts, right, hinge, drop)}});
  return g;
}

}  // namespace

std::vector<GunFigure> gunFigures() {
  return {revolver(), sawnOff()};
}

}  // namespace drovan
