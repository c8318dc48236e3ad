/*
 * Checks what moving an element to another parent does to its place on screen and to its layout
 * fields. With the keep flag set, the corners must match those taken before the move, at once,
 * after a full layout and in the draw list. Without it the fields stay and the element moves; a
 * refused move leaves parent and fields as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"

namespace drovan {
namespace {

using uitest::expectNear;
using uitest::Placement;
using uitest::UiScene;

void expectSameCorners(const std::array<Vector2, 4>& a, const std::array<Vector2, 4>& b) {
  for (int i = 0; i < 4; ++i)
    expectNear(a[i], b[i], 1e-2f);
}

struct ReparentCase {
  const char* name;
  Placement newParent;
  float newParentTurn;
  Vector3 newParentScale;
  Placement element;
};

// (A turned parent with an uneven scale would skew its children, which no scale can undo.)
class KeepWorldPosition : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(KeepWorldPosition, KeepsTheElementsPlaceOnScreenThroughLaterLayouts) {
  const ReparentCase& c = GetParam();
  UiScene ui;
  RectTransform& from = ui.add("from", {{0, 0}, {0, 0}, {0, 0}, {100, 80}, {300, 200}});
  RectTransform& to = ui.add("to", c.newParent);
  to.setLocalRotationZ(c.newParentTurn);
  to.setLocalScale(c.newParentScale);
  RectTransform& item = ui.add(from.gameObject(), "item", c.element);
  // Gives the item a quad, which the draw list check below looks for.
  item.gameObject().addComponent<Image>();
  const auto before = item.getWorldCorners();

  item.setParent(&to.transform(), true);
  EXPECT_EQ(item.transform().parent(), &to.transform());
  expectSameCorners(item.getWorldCorners(), before);
  // A layout works from the layout fields, so an element whose Transform alone had been corrected
  // would jump away here.
  ui.engine.service<UiService>().layoutAll();
  expectSameCorners(item.getWorldCorners(), before);
  // The draw list (what the player sees) agrees.
  UiDrawList list = collectUi(ui.engine);
  // Without this flag the loop would pass silently if the item drew nothing.
  bool seen = false;
  for (const UiQuad& q : list.quads) {
    if (q.source != &item.gameObject()) continue;
    seen = true;
    expectSameCorners(q.corners, before);
  }
  EXPECT_TRUE(seen);
}

// In pointAnchors the item's centre is at (260, 185) and the new parent's at (1130, 620), so with
// unchanged anchors the offset must become (-870, -435). In turnedScaledParent the item also has
// to undo a turn of 30 degrees and a doubling; the scale is even, so that can be done without
// skew.
INSTANTIATE_TEST_SUITE_P(
    Table, KeepWorldPosition,
    ::testing::Values(ReparentCase{"pointAnchors",
                                   {{1, 1}, {1, 1}, {1, 1}, {-50, -40}, {200, 120}},
                                   0,
                                   {1, 1, 1},
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {60, 30}}},
                      ReparentCase{"stretchedElement",
                                   {{0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-100, 120}},
                                   0,
                                   {1, 1, 1},
                                   {{0, 0}, {1, 1}, {0.2f, 0.7f}, {4, -3}, {-20, -10}}},
                      ReparentCase{"turnedScaledParent",
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50}, {80, 80}},
                                   30.0f,
                                   {2, 2, 1},
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(KeepWorldPosition, WithoutItTheElementKeepsItsLayoutFields) {
  UiScene ui;
  RectTransform& from = ui.add("from", {{0, 0}, {0, 0}, {0, 0}, {100, 80}, {300, 200}});
  RectTransform& to = ui.add("to", {{1, 1}, {1, 1}, {1, 1}, {-50, -40}, {200, 120}});
  RectTransform& item = ui.add(from.gameObject(), "item",
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {60, 30}});
  // The same offset (10, 5) now counts from the new parent's centre, so the item moves from (260,
  // 185) to (1140, 625).
  item.setParent(&to.transform(), false);
  expectNear(item.anchoredPosition, {10, 5});
  expectNear(item.sizeDelta, {60, 30});
  // Centred in "to" (1030..1230, 560..680) and moved by (10, 5).
  expectNear(item.screenPosition(), {1140, 625});
}

TEST(KeepWorldPosition, ARefusedParentChangesNothing) {
  UiScene ui;
  RectTransform& item =
      ui.add("item", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {60, 30}});
  RectTransform& child = ui.add(item.gameObject(), "child");
  // The child sits below the item, so accepting it as parent would close a loop in the tree. The
  // refusal has to come before any field is converted for the new parent.
  item.setParent(&child.transform(), true);
  EXPECT_EQ(item.transform().parent(), &ui.root().transform());
  expectNear(item.anchoredPosition, {10, 5});
  expectNear(item.sizeDelta, {60, 30});
}

}  // namespace
}  // namespace drovan
