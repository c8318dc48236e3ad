/*
 * Checks which screen points an element covers and how a screen point turns into its local
 * coordinates. Elements are placed in canvas units; the canvas scale, the pivot and the rotation
 * and scale of the parents together decide where they land in pixels. Simple layouts have their
 * edges worked out by hand, while a skewed chain is compared with getWorldCorners at many points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"

namespace drovan {
namespace {

using uitest::Placement;
using uitest::UiScene;

// A 200 x 100 element whose lower-left corner sits 100 right and 50 up from the canvas's lower
// left corner (canvas units), on screens of several sizes.
struct EdgeCase {
  const char* name;
  int w, h;
  float s;  // the canvas scale this screen gives
};

class EdgesOnEveryScreen : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgesOnEveryScreen, LeftAndBottomAreInsideRightAndTopAreOutside) {
  const EdgeCase& c = GetParam();
  UiScene ui(c.w, c.h);
  RectTransform& rt = ui.add("button", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100}});
  // The expected edges below are multiplied by this scale, so a wrong one ends the test here. At
  // 1.5 the element spans x 150..450 and y 75..225.
  ASSERT_FLOAT_EQ(ui.canvas->scaleFactor(), c.s);
  const float left = 100 * c.s, right = 300 * c.s, bottom = 50 * c.s, top = 150 * c.s;
  const float midX = 200 * c.s, midY = 100 * c.s;
  struct Probe {
    float x, y;
    bool inside;
  };
  // With the left and bottom edges in and the right and top edges out, two elements that share an
  // edge never both claim a point on it. Of the four corners only the lower left is inside.
  const Probe probes[] = {
      {left, midY, true},         {right, midY, false},         {midX, bottom, true},
      {midX, top, false},         {left, bottom, true},         {right, top, false},
      {left, top, false},         {right, bottom, false},       {midX, midY, true},
      {left - 0.5f, midY, false}, {midX, bottom - 0.5f, false}, {right - 0.5f, top - 0.5f, true},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(containsScreenPoint(rt, {p.x, p.y}), p.inside) << "at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Table, EdgesOnEveryScreen,
                         ::testing::Values(EdgeCase{"reference", 1280, 720, 1.0f},
                                           EdgeCase{"fullHd", 1920, 1080, 1.5f},
                                           EdgeCase{"half", 640, 360, 0.5f},
                                           EdgeCase{"double", 2560, 1440, 2.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

struct Probe {
  Vector2 at;
  bool inside;
};

void expectProbes(const RectTransform& rt, const std::vector<Probe>& probes) {
  for (const Probe& p : probes)
    EXPECT_EQ(containsScreenPoint(rt, p.at), p.inside) << "at " << p.at.x << ", " << p.at.y;
}

// Turned edges are subject to rounding, so the probes sit 0.01 to either side of them. Unturned
// about the same centre, {640, 410}, the needle would span x 620..660 and y 405..415, which is
// what the last two probes tell apart.
TEST(Containment, FollowsATurnedParent) {
  UiScene ui;
  RectTransform& dial =
      ui.add("dial", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  dial.setLocalRotationZ(90.0f);
  // 40 x 10, 50 along the dial's own x axis, which now points up the screen.
  RectTransform& needle = ui.add(dial.gameObject(), "needle",
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {40, 10}});
  // On screen the needle spans x 635..645 and y 390..430; its left edge is at the bottom.
  expectProbes(needle, {
                           {{640, 390.01f}, true},
                           {{640, 389.99f}, false},
                           {{640, 429.99f}, true},
                           {{640, 430.01f}, false},
                           {{644.99f, 410}, true},
                           {{645.01f, 410}, false},
                           {{635.01f, 410}, true},
                           {{634.99f, 410}, false},
                           {{655, 410}, false},  // inside the unturned needle only
                           {{640, 425}, true},   // inside the turned needle only
                       });
}

// Without rotation, and with scales 1.5, 2 and 0.5 that are exact in binary, the edges can be
// probed directly: x 1080 is in, 1140 is out.
TEST(Containment, FollowsScaledParentsAndTheCanvasScaleExactly) {
  UiScene ui(1920, 1080);
  RectTransform& panel = ui.add("panel");
  panel.setLocalScale({2.0f, 0.5f, 1.0f});
  RectTransform& btn = ui.add(panel.gameObject(), "btn",
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 40}, {20, 20}});
  // Centre at (960 + 1.5 * 2 * 50, 540 + 1.5 * 0.5 * 40); half extents 30 and 7.5 pixels.
  expectProbes(btn, {
                        {{1080, 570}, true},
                        {{1140, 570}, false},
                        {{1110, 562.5f}, true},
                        {{1110, 577.5f}, false},
                        {{1079.9f, 570}, false},
                        {{1139.9f, 577.4f}, true},
                    });
}

// A turned child under an unevenly scaled parent becomes a skewed parallelogram, so the expected
// answer is computed from its corners.
TEST(Containment, AgreesWithTheWorldCornersUnderATurnedScaledChain) {
  UiScene ui(2560, 720);  // non-uniform screen: canvas scale sqrt(2)
  RectTransform& a = ui.add("a", {{0.2f, 0.3f}, {0.2f, 0.3f}, {0.1f, 0.9f}, {33, -12}, {300, 180}});
  a.setLocalRotationZ(-25.0f);
  a.setLocalScale({1.3f, 0.7f, 1.0f});
  RectTransform& b =
      ui.add(a.gameObject(), "b", {{0, 0}, {1, 0.5f}, {0.7f, 0.2f}, {-8, 14}, {-40, 30}});
  b.setLocalRotationZ(61.0f);
  b.setLocalScale({0.8f, 1.6f, 1.0f});
  auto c = b.getWorldCorners();
  // Inside the parallelogram c0, c1, c3 (c2 = c1 + c3 - c0), with a margin away from edges.
  Vector2 u = c[3] - c[0], v = c[1] - c[0];
  // Signed area of the parallelogram spanned by u and v; it is a divisor below, so it must not be
  // near zero.
  float det = u.x * v.y - u.y * v.x;
  ASSERT_GT(std::fabs(det), 1.0f);
  Random rng(7);
  int inside = 0, checked = 0;
  for (int i = 0; i < 2000; ++i) {
    Vector2 p{rng.range(0.0f, 2560.0f), rng.range(0.0f, 720.0f)};
    Vector2 d = p - c[0];
    // Solves d = s * u + t * v by Cramer's rule; the point is inside when s and t both lie between
    // 0 and 1.
    float s = (d.x * v.y - d.y * v.x) / det;
    float t = (u.x * d.y - u.y * d.x) / det;
    const float m = 1e-3f;
    bool clearlyIn = s > m && s < 1 - m && t > m && t < 1 - m;
    bool clearlyOut = s < -m || s > 1 + m || t < -m || t > 1 + m;
    // Within a thousandth of a side from an edge, rounding may put the two methods on different
    // sides, so such points are skipped.
    if (!clearlyIn && !clearlyOut) continue;
    ++checked;
    inside += clearlyIn;
    EXPECT_EQ(containsScreenPoint(b, p), clearlyIn) << "at " << p.x << ", " << p.y;
  }
  // Guards against a hollow pass: more than 20 points must fall inside, and at most 99 of the 2000
  // may be skipped.
  EXPECT_GT(inside, 20);
  EXPECT_GT(checked, 1900);
}

TEST(Containment, CollapsedElementContainsNothing) {
  UiScene ui;
  RectTransform& panel = ui.add("panel");
  RectTransform& btn = ui.add(panel.gameObject(), "btn");
  panel.setLocalScale({0.0f, 1.0f, 1.0f});
  EXPECT_FALSE(containsScreenPoint(btn, {640, 360}));
  // A marker value: with zero width the mapping has no inverse, so the call returns false and must
  // leave the output untouched.
  Vector2 local{7, 7};
  EXPECT_FALSE(screenPointToLocalPointInRectangle(btn, {640, 360}, local));
  EXPECT_EQ(local, Vector2(7, 7));
  // A zero depth scale does not matter to a flat element.
  panel.setLocalScale({1.0f, 1.0f, 0.0f});
  EXPECT_TRUE(containsScreenPoint(btn, {640, 360}));
}

TEST(Containment, NegativeSizeContainsNothing) {
  UiScene ui;
  RectTransform& rt = ui.add("e", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 20}});
  EXPECT_FALSE(containsScreenPoint(rt, {640, 360}));
}

TEST(ScreenToLocal, GivesCanvasUnitsAboutThePivot) {
  UiScene ui(1920, 1080);
  RectTransform& rt = ui.add("pad", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {180, 180}});
  Vector2 local;
  // The pivot sits at 200 * 1.5 = 300 on both axes, so an offset of (45, -15) pixels is (30, -10)
  // canvas units. The last line maps it back.
  ASSERT_TRUE(screenPointToLocalPointInRectangle(rt, {300 + 45, 300 - 15}, local));
  EXPECT_FLOAT_EQ(local.x, 30.0f);
  EXPECT_FLOAT_EQ(local.y, -10.0f);
  uitest::expectNear(localPointToScreenPoint(rt, {30, -10}), {345, 285});
}

TEST(ScreenToLocal, TurnsWithTheElement) {
  UiScene ui;
  RectTransform& rt = ui.add("e");
  rt.setLocalRotationZ(90.0f);
  Vector2 local;
  // The point is 10 pixels above the centre. After a quarter turn counter-clockwise the element's
  // own x axis points up, hence local (10, 0).
  ASSERT_TRUE(screenPointToLocalPointInRectangle(rt, {640, 370}, local));
  uitest::expectNear(local, {10, 0});
}

}  // namespace
}  // namespace drovan
