/*
 * Turns a quad and its fill settings into a triangle list. The fill is computed in the unit square
 * of texture coordinates, and QuadMap then carries each point to the screen, so position and uv
 * stay matched even on a turned or scaled quad. Horizontal and vertical fills become one box,
 * while a radial fill becomes a fan around the centre. Output is appended, so several quads can
 * share one vector.
 */
#include "platform/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/UiDrawList.h"

namespace drovan {
namespace {

struct QuadMap {
  Vector2 origin, du, dv;
  UiVertex at(Vector2 uv) const { return {origin + du * uv.x + dv * uv.y, uv}; }
};

void addBox(const QuadMap& m, Vector2 lo, Vector2 hi, std::vector<UiVertex>& out) {
  // Corners go bottom-left, top-left, top-right, bottom-right, and both triangles share the
  // diagonal from a to c.
  UiVertex a = m.at(lo), b = m.at({lo.x, hi.y}), c = m.at(hi), d = m.at({hi.x, lo.y});
  out.insert(out.end(), {a, b, c, a, c, d});
}

/// Where the ray from the centre at `deg` (counter-clockwise from +u) leaves the unit square.
Vector2 squareEdgePoint(double deg) {
  double r = deg * (3.14159265358979323846 / 180.0);
  double c = std::cos(r), s = std::sin(r);
  // Stretches the direction until its larger component reaches 0.5, the distance from the centre
  // to an edge. At 45 degrees both components are about 0.707, so t is about 0.707 and the point
  // is the corner (1, 1).
  double t = 0.5 / std::max(std::fabs(c), std::fabs(s));
  return {static_cast<float>(0.5 + c * t), static_cast<float>(0.5 + s * t)};
}

void addRadial(const QuadMap& m, const UiQuad& q, float amount, std::vector<UiVertex>& out) {
  static constexpr double kStart[4] = {270.0, 0.0, 90.0, 180.0};  // bottom, right, top, left
  int origin = q.fillOrigin >= 0 && q.fillOrigin < 4 ? q.fillOrigin : 0;
  double start = kStart[origin];
  double dir = q.fillClockwise ? -1.0 : 1.0;  // screen y grows upward: clockwise turns negative
  double sweep = 360.0 * amount;

  std::vector<Vector2> rim{squareEdgePoint(start)};
  // The square's corners the sweep passes, in sweep order.
  std::vector<std::pair<double, Vector2>> corners;
  static constexpr double kCornerDeg[4] = {45.0, 135.0, 225.0, 315.0};
  static constexpr Vector2 kCorner[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    // Angular distance from the start to this corner, measured in the sweep direction. Adding 720
    // keeps the argument of fmod positive. For a clockwise fill from the bottom (270), the corner
    // at 225 has off = 45.
    double off = std::fmod(dir * (kCornerDeg[i] - start) + 720.0, 360.0);
    // A corner exactly at the end of the sweep is left out because the closing rim point already
    // lands on it.
    if (off > 0.0 && off < sweep) corners.emplace_back(off, kCorner[i]);
  }
  // The corner table runs counter-clockwise from 45 degrees, which is not the sweep order in
  // general; an unsorted rim would make the fan's triangles overlap.
  std::sort(corners.begin(), corners.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& c : corners)
    rim.push_back(c.second);
  rim.push_back(squareEdgePoint(start + dir * sweep));

  UiVertex centre = m.at({0.5f, 0.5f});
  // Each neighbouring pair of rim points forms a triangle with the centre. A clockwise quarter
  // from the bottom has the rim (0.5, 0), (0, 0), (0, 0.5), giving two triangles that cover a
  // quarter of the square.
  for (size_t i = 0; i + 1 < rim.size(); ++i)
    out.insert(out.end(), {centre, m.at(rim[i]), m.at(rim[i + 1])});
}

}  // namespace

void appendQuadTriangles(const UiQuad& q, std::vector<UiVertex>& out) {
  QuadMap m{q.corners[0], q.corners[3] - q.corners[0], q.corners[1] - q.corners[0]};
  float amount = q.type == ImageType::Filled ? Mathf::clamp01(q.fillAmount) : 1.0f;
  if (!(amount > 0.0f)) return;
  // A full fill needs just two triangles whatever the method, and the radial path is spared a
  // sweep whose start and end coincide.
  if (amount >= 1.0f) {
    addBox(m, {0, 0}, {1, 1}, out);
    return;
  }
  switch (q.fillMethod) {
    case FillMethod::Horizontal:
      if (q.fillOrigin == FillOrigin::Right)
        addBox(m, {1.0f - amount, 0}, {1, 1}, out);
      else
        addBox(m, {0, 0}, {amount, 1}, out);
      break;
    case FillMethod::Vertical:
      if (q.fillOrigin == FillOrigin::Top)
        addBox(m, {0, 1.0f - amount}, {1, 1}, out);
      else
        addBox(m, {0, 0}, {1, amount}, out);
      break;
    case FillMethod::Radial360:
      addRadial(m, q, amount, out);
      break;
  }
}

}  // namespace drovan
