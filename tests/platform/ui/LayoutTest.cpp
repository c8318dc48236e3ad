/*
 * Checks where interface elements land on screen by setting layout fields on a small engine scene
 * and comparing the reported corners, sizes or positions with numbers worked out by hand. Two
 * tables cover the canvas scale and the rect arithmetic; single tests then cover parents, resizes,
 * reparenting and elements without a canvas. Screen y grows upwards, and corners run bottom left,
 * top left, top right, bottom right. Several tests change a field and ask again without stepping
 * the engine, so answers can't come from the last frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiTestScene.h"

namespace drovan {
namespace {

using uitest::expectNear;
using uitest::Placement;
using uitest::UiScene;

struct ScaleCase {
  const char* name;
  int w, h;
  CanvasScaleMode mode;
  Vector2 reference;
  // 0 follows the width alone, 1 the height alone, and values between blend the two ratios by
  // their logarithms.
  float match;
  float expected;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheScreenByTheLogAverageOfBothAxes) {
  const ScaleCase& c = GetParam();
  UiScene ui(c.w, c.h);
  ui.canvas->scaleMode = c.mode;
  ui.canvas->referenceResolution = c.reference;
  ui.canvas->matchWidthOrHeight = c.match;
  // Set in every row whatever its mode, so fullHd would come out as 2 instead of 1.5 if this value
  // leaked into screen scaling.
  ui.canvas->constantScaleFactor = 2.0f;
  EXPECT_NEAR(ui.canvas->scaleFactor(), c.expected, 1e-5f);
  // The canvas covers the screen whatever its scale.
  auto corners = ui.root().getComponent<RectTransform>()->getWorldCorners();
  expectNear(corners[0], {0.0f, 0.0f});
  expectNear(corners[2], {static_cast<float>(c.w), static_cast<float>(c.h)});
  // The size is in canvas units: fullHd has 1280 x 720 units at 1.5 pixels each, which is 1920 x
  // 1080 again.
  expectNear(ui.canvas->size() * ui.canvas->scaleFactor(),
             {static_cast<float>(c.w), static_cast<float>(c.h)});
}

const auto kWithScreen = CanvasScaleMode::ScaleWithScreenSize;
// The factor is (w / reference w)^(1 - match) * (h / reference h)^match. For wideLogAverage the
// ratios are 2 and 1, so match 0.5 gives sqrt(2), not the plain mean 1.5. A match of 7 counts as
// 1, and a reference width of 0 gives scale 1 in place of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScale,
    ::testing::Values(
        ScaleCase{"reference", 1280, 720, kWithScreen, {1280, 720}, 0.5f, 1.0f},
        ScaleCase{"fullHd", 1920, 1080, kWithScreen, {1280, 720}, 0.5f, 1.5f},
        ScaleCase{"double", 2560, 1440, kWithScreen, {1280, 720}, 0.5f, 2.0f},
        ScaleCase{"half", 640, 360, kWithScreen, {1280, 720}, 0.5f, 0.5f},
        ScaleCase{"wideMatchWidth", 2560, 720, kWithScreen, {1280, 720}, 0.0f, 2.0f},
        ScaleCase{"wideMatchHeight", 2560, 720, kWithScreen, {1280, 720}, 1.0f, 1.0f},
        ScaleCase{"wideLogAverage", 2560, 720, kWithScreen, {1280, 720}, 0.5f, std::sqrt(2.0f)},
        ScaleCase{"phone800x480",
                  800,
                  480,
                  kWithScreen,
                  {1280, 720},
                  0.5f,
                  std::sqrt(800.0f / 1280.0f * 480.0f / 720.0f)},
        ScaleCase{"matchClamped", 2560, 720, kWithScreen, {1280, 720}, 7.0f, 1.0f},
        ScaleCase{"badReference", 1920, 1080, kWithScreen, {0, 720}, 0.5f, 1.0f},
        ScaleCase{"constantPixelSize",
                  1920,
                  1080,
                  CanvasScaleMode::ConstantPixelSize,
                  {1280, 720},
                  0.5f,
                  2.0f}),
    [](const auto& p) { return std::string(p.param.name); });

struct RectCase {
  const char* name;
  Placement p;
  // Relative to the pivot, so x is -pivot.x * width and y is -pivot.y * height.
  Rect localRect;
  Vector2 bottomLeft;  // screen pixels on a 1280 x 720 screen
  Vector2 topRight;
};

class RectMath : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectMath, AnchorsPivotAndPositionPlaceTheRect) {
  const RectCase& c = GetParam();
  UiScene ui;
  RectTransform& rt = ui.add("e", c.p);
  Rect r = rt.rect();
  EXPECT_FLOAT_EQ(r.x, c.localRect.x);
  EXPECT_FLOAT_EQ(r.y, c.localRect.y);
  EXPECT_FLOAT_EQ(r.width, c.localRect.width);
  EXPECT_FLOAT_EQ(r.height, c.localRect.height);
  auto corners = rt.getWorldCorners();
  expectNear(corners[0], c.bottomLeft);
  expectNear(corners[1], {c.bottomLeft.x, c.topRight.y});
  expectNear(corners[2], c.topRight);
  expectNear(corners[3], {c.topRight.x, c.bottomLeft.y});
}

// Size is the span between the anchors plus sizeDelta, and the pivot sits at its own fraction of
// that span plus anchoredPosition. In partialStretch the anchors span 320..960 by 0..360, so the
// size is 640 + 10 by 360 + 0 and the pivot (0, 0) lands on (325, 5). In offCentrePivot the pivot
// lands on (740, 360), and the rect reaches 0.25 * 80 = 20 left of it and 0.75 * 40 = 30 below.
INSTANTIATE_TEST_SUITE_P(
    Table, RectMath,
    ::testing::Values(RectCase{"centredDefaults", {}, {-50, -50, 100, 100}, {590, 310}, {690, 410}},
                      RectCase{"bottomLeftCorner",
                               {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}},
                               {0, 0, 200, 50},
                               {10, 20},
                               {210, 70}},
                      RectCase{"stretchedWithMargins",
                               {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
                               {-630, -340, 1260, 680},
                               {10, 20},
                               {1270, 700}},
                      RectCase{"topRightCorner",
                               {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
                               {-100, -50, 100, 50},
                               {1170, 660},
                               {1270, 710}},
                      RectCase{"topBar",
                               {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 40}},
                               {-640, -40, 1280, 40},
                               {0, 675},
                               {1280, 715}},
                      RectCase{"offCentrePivot",
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {100, 0}, {80, 40}},
                               {-20, -30, 80, 40},
                               {720, 330},
                               {800, 370}},
                      RectCase{"partialStretch",
                               {{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {10, 0}},
                               {0, 0, 650, 360},
                               {325, 5},
                               {975, 365}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RectLayout, ChildAnchorsFollowTheParentsRectNotItsPivot) {
  UiScene ui;
  // The panel covers 100..300 by 100..200 with its pivot at the bottom left, so the badge reaches
  // (300, 200) only if its anchors are fractions of the rect.
  RectTransform& parent = ui.add("panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
  RectTransform& child =
      ui.add(parent.gameObject(), "badge", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20}});
  auto corners = child.getWorldCorners();
  expectNear(corners[2], {300, 200});
  expectNear(corners[0], {280, 180});
  // Stretching the parent drags the child along without a frame passing.
  parent.sizeDelta = {400, 100};
  expectNear(child.getWorldCorners()[2], {500, 200});
}

TEST(RectLayout, FollowsAScreenResizeAndAReparentAtOnce) {
  UiScene ui;
  RectTransform& left = ui.add("left", {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {200, 0}});
  RectTransform& right = ui.add("right", {{1, 0}, {1, 1}, {1, 0}, {0, 0}, {200, 0}});
  RectTransform& item =
      ui.add(left.gameObject(), "item", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
  expectNear(item.getWorldCorners()[2], {200, 720});

  // With false the layout fields stay, so the item takes the same corner of its new parent instead
  // of keeping its place on screen.
  item.transform().setParent(&right.transform(), false);
  expectNear(item.getWorldCorners()[2], {1280, 720});

  // The canvas scale becomes 1.5, so the item's 10 units cover 15 pixels: 1920 - 15 = 1905 and
  // 1080 - 15 = 1065.
  ui.engine.input().setScreenSize(1920, 1080);
  expectNear(item.getWorldCorners()[2], {1920, 1080});
  expectNear(item.getWorldCorners()[0], {1905, 1065});
}

TEST(RectLayout, TransformIsKeptCurrentEveryFrame) {
  UiScene ui;
  RectTransform& rt = ui.add("e", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}});
  // This frame lays the element out at (10, 20), so the next one has to pick up a changed field,
  // not just do a first layout.
  ui.engine.step();
  rt.anchoredPosition = {110, 220};
  ui.engine.step();
  // Read straight from the Transform, without asking the RectTransform.
  Vector3 world = rt.transform().position();
  EXPECT_FLOAT_EQ(world.x, 110.0f);
  EXPECT_FLOAT_EQ(world.y, 220.0f);
}

TEST(RectLayout, ScreenPositionRoundTripsUnderTurnedAndScaledParents) {
  UiScene ui(1920, 1080);
  RectTransform& parent =
      ui.add("parent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.3f, 0.6f}, {40, -30}, {300, 200}});
  // The turn, the uneven scale and the canvas scale of 1.5 all lie between the knob's fields and
  // the screen, so setScreenPosition has to undo each of them.
  parent.setLocalRotationZ(30.0f);
  parent.setLocalScale({2.0f, 0.5f, 1.0f});
  RectTransform& knob =
      ui.add(parent.gameObject(), "knob", {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 20}});
  knob.setScreenPosition({1234.5f, 321.25f});
  expectNear(knob.screenPosition(), {1234.5f, 321.25f}, 1e-2f);
  EXPECT_NEAR(knob.localRotationZ(), 0.0f, 1e-3f);
  EXPECT_NEAR(parent.localRotationZ(), 30.0f, 1e-3f);
}

TEST(RectLayout, SetSizeWithCurrentAnchorsGivesTheAskedSize) {
  UiScene ui;
  RectTransform& bar = ui.add("bar", {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // sizeDelta is added to the anchors' span of 640 by 720, so 300 wide needs 300 - 640 = -340 and
  // 50 high needs -670.
  bar.setSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
  bar.setSizeWithCurrentAnchors(RectAxis::Vertical, 50);
  EXPECT_FLOAT_EQ(bar.size().x, 300.0f);
  EXPECT_FLOAT_EQ(bar.size().y, 50.0f);
  EXPECT_FLOAT_EQ(bar.sizeDelta.x, 300.0f - 640.0f);
}

TEST(RectLayout, PlainObjectBetweenElementsActsAsAPointParent) {
  UiScene ui;
  GameObject& holder = ui.engine.createObject("holder", &ui.root().transform());
  holder.transform().setLocalPosition({100, 0, 0});
  RectTransform& dot =
      ui.add(holder, "dot", {{0.2f, 0.9f}, {0.8f, 0.9f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
  // The anchors collapse onto the holder's origin.
  auto c = dot.getWorldCorners();
  // The holder is 100 right of the screen centre, at (740, 360), and the dot reaches 5 each way:
  // the anchor range 0.2..0.8 adds no width.
  expectNear(c[0], {735, 355});
  expectNear(c[2], {745, 365});
  // The canvas search passes through the plain holder, while parentRectTransform doesn't skip it
  // to reach the canvas root.
  EXPECT_EQ(dot.canvas(), ui.canvas);
  EXPECT_EQ(dot.parentRectTransform(), nullptr);
}

TEST(RectLayout, ElementOutsideAnyCanvasIsPlacedByItsTransform) {
  Engine engine;
  GameObject& o = engine.createObject("loose");
  RectTransform& rt = o.addComponent<RectTransform>();
  rt.anchoredPosition = {3, 4};
  rt.sizeDelta = {2, 2};
  EXPECT_EQ(rt.canvas(), nullptr);
  expectNear(rt.getWorldCorners()[0], {2, 3});
  // The bottom left corner counts as inside and the top right one as outside, so an element
  // starting at (4, 5) wouldn't share that point with this one.
  EXPECT_TRUE(containsScreenPoint(rt, {2.0f, 3.0f}));
  EXPECT_FALSE(containsScreenPoint(rt, {4.0f, 5.0f}));
}

}  // namespace
}  // namespace drovan
