/*
 * Checks the triangles appendQuadTriangles makes from a filled quad. A table case is judged in
 * three ways: total area against the expected share, one uv point that must be covered and one
 * that must not, and agreement between the position and uv of each vertex. The quad is twice as
 * wide as it is tall, so angles measured in pixels and in uv space would give different results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/FillGeometry.h"
#include "platform/ui/UiDrawList.h"

namespace drovan {
namespace {

// A 200 x 100 quad at (100, 50).
UiQuad quad(FillMethod method, int origin, bool clockwise, float amount) {
  UiQuad q;
  // Lower left, upper left, upper right, lower right; uv (0, 0) belongs to the first and (1, 1) to
  // the third.
  q.corners = {Vector2{100, 50}, Vector2{100, 150}, Vector2{300, 150}, Vector2{300, 50}};
  q.type = ImageType::Filled;
  q.fillMethod = method;
  // A plain number whose meaning depends on the fill method, so it must come from the FillOrigin
  // values that go with that method.
  q.fillOrigin = origin;
  q.fillClockwise = clockwise;
  q.fillAmount = amount;
  return q;
}

float cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

float area(const std::vector<UiVertex>& tris) {
  float a = 0;
  // Absolute values make the sum independent of winding. Overlapping triangles count twice, so
  // they show up as too much area.
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    a += std::fabs(cross(tris[i + 1].position - tris[i].position,
                         tris[i + 2].position - tris[i].position)) *
         0.5f;
  return a;
}

/// Whether the quad's point at texture coordinate uv is covered.
bool covers(const std::vector<UiVertex>& tris, Vector2 uv) {
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vector2 a = tris[i].uv, b = tris[i + 1].uv, c = tris[i + 2].uv;
    float d1 = cross(b - a, uv - a), d2 = cross(c - b, uv - b), d3 = cross(a - c, uv - c);
    // The point is outside a triangle only if the three edge tests disagree in sign. Zeros are
    // allowed, so points on an edge count as covered, and either winding works.
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  Vector2 covered;    // uv inside the fill
  Vector2 uncovered;  // uv outside it
  // Covered share of the quad; radial fills sweep angles, so the share equals the amount only at
  // multiples of an eighth.
  float share = -1.0f;
};

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, CoversTheFilledShareFromItsOrigin) {
  const FillCase& c = GetParam();
  std::vector<UiVertex> tris;
  appendQuadTriangles(quad(c.method, c.origin, c.clockwise, c.amount), tris);
  ASSERT_EQ(tris.size() % 3, 0u);
  // A negative share means the case gave none, and the amount is used.
  float share = c.share >= 0.0f ? c.share : c.amount;
  EXPECT_NEAR(area(tris), 200.0f * 100.0f * share, 1.0f);
  EXPECT_TRUE(covers(tris, c.covered));
  EXPECT_FALSE(covers(tris, c.uncovered));
  // Positions and texture coordinates agree.
  for (const UiVertex& v : tris) {
    EXPECT_NEAR(v.position.x, 100 + 200 * v.uv.x, 1e-3f);
    EXPECT_NEAR(v.position.y, 50 + 100 * v.uv.y, 1e-3f);
  }
}

using FM = FillMethod;
// Clockwise is as seen with y up: from the bottom it goes left first, so radialBottomCw fills the
// lower left quarter. In radialAlmostFull the missing 1% is 3.6 degrees, a uv triangle 0.5 high
// and 0.5 * tan(3.6 degrees) wide, so its area is 0.125 * tan(3.6 degrees), about 0.0079. The full
// case probes outside the quad, since no point inside is uncovered.
INSTANTIATE_TEST_SUITE_P(
    Table, Fill,
    ::testing::Values(
        FillCase{"leftQuarter",
                 FM::Horizontal,
                 FillOrigin::Left,
                 true,
                 0.25f,
                 {0.2f, 0.5f},
                 {0.3f, 0.5f}},
        FillCase{"rightQuarter",
                 FM::Horizontal,
                 FillOrigin::Right,
                 true,
                 0.25f,
                 {0.8f, 0.5f},
                 {0.7f, 0.5f}},
        FillCase{"bottomThird",
                 FM::Vertical,
                 FillOrigin::Bottom,
                 true,
                 0.3f,
                 {0.5f, 0.25f},
                 {0.5f, 0.35f}},
        FillCase{
            "topThird", FM::Vertical, FillOrigin::Top, true, 0.3f, {0.5f, 0.75f}, {0.5f, 0.65f}},
        FillCase{"radialBottomCw",
                 FM::Radial360,
                 FillOrigin::RadialBottom,
                 true,
                 0.25f,
                 {0.25f, 0.25f},
                 {0.75f, 0.25f}},
        FillCase{"radialBottomCcw",
                 FM::Radial360,
                 FillOrigin::RadialBottom,
                 false,
                 0.25f,
                 {0.75f, 0.25f},
                 {0.25f, 0.25f}},
        FillCase{"radialTopCwHalf",
                 FM::Radial360,
                 FillOrigin::RadialTop,
                 true,
                 0.5f,
                 {0.8f, 0.5f},
                 {0.2f, 0.5f}},
        FillCase{"radialRightCw",
                 FM::Radial360,
                 FillOrigin::RadialRight,
                 true,
                 0.125f,
                 {0.9f, 0.45f},
                 {0.9f, 0.55f}},
        FillCase{"radialLeftCcwThreeQuarters",
                 FM::Radial360,
                 FillOrigin::RadialLeft,
                 false,
                 0.75f,
                 {0.9f, 0.9f},
                 {0.1f, 0.9f}},
        FillCase{"radialAlmostFull",
                 FM::Radial360,
                 FillOrigin::RadialBottom,
                 true,
                 0.99f,
                 {0.49f, 0.01f},
                 {0.51f, 0.01f},
                 1.0f - 0.125f * std::tan(3.6f * 3.14159265f / 180.0f)},
        FillCase{"full",
                 FM::Radial360,
                 FillOrigin::RadialBottom,
                 true,
                 1.0f,
                 {0.01f, 0.01f},
                 {1.5f, 0.5f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FillEdges, EmptyAndSimpleQuads) {
  std::vector<UiVertex> tris;
  // A zero fill appends nothing, so tris is still empty when the simple quad is added to it.
  appendQuadTriangles(quad(FM::Radial360, 0, true, 0.0f), tris);
  EXPECT_TRUE(tris.empty());
  UiQuad simple = quad(FM::Horizontal, 0, true, 0.1f);
  // A Simple image ignores its fill amount, so the whole 200 * 100 = 20000 is covered in spite of
  // the 0.1.
  simple.type = ImageType::Simple;
  appendQuadTriangles(simple, tris);
  EXPECT_NEAR(area(tris), 20000.0f, 1e-2f);
}

}  // namespace
}  // namespace drovan
