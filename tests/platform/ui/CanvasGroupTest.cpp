/*
 * Combines CanvasGroup settings along a chain of parents and checks the result for an element
 * below them. The table test builds menu, row and label, then compares both effectiveAlpha and the
 * quad from collectUi with the expected product, so query and drawing must agree. The second test
 * follows the interactable and raycast flags down a similar chain, where ignoreParentGroups cuts
 * off what lies above.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"

namespace drovan {
namespace {

using uitest::UiScene;

// canvas -> menu (group) -> row (group) -> label (Image)
struct GroupCase {
  const char* name;
  float menuAlpha;
  float rowAlpha;
  bool rowIgnoresParents;
  bool rowEnabled;
  float expected;
};

class GroupAlpha : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupAlpha, MultipliesDownTheTree) {
  const GroupCase& c = GetParam();
  UiScene ui;
  RectTransform& menu = ui.add("menu");
  menu.gameObject().addComponent<CanvasGroup>().alpha = c.menuAlpha;
  RectTransform& row = ui.add(menu.gameObject(), "row");
  auto& rowGroup = row.gameObject().addComponent<CanvasGroup>();
  rowGroup.alpha = c.rowAlpha;
  rowGroup.ignoreParentGroups = c.rowIgnoresParents;
  rowGroup.setEnabled(c.rowEnabled);
  RectTransform& label = ui.add(row.gameObject(), "label");
  Image& img = label.gameObject().addComponent<Image>();
  img.color = {1, 0, 0, 0.8f};

  EXPECT_NEAR(effectiveAlpha(label.gameObject()), c.expected, 1e-6f);
  UiDrawList list = collectUi(ui.engine);
  // A label whose final alpha is zero yields no quad at all. Otherwise only alpha is scaled; red
  // stays 1.
  if (c.expected * 0.8f > 0.0f) {
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_NEAR(list.quads[0].color.a, 0.8f * c.expected, 1e-6f);
    EXPECT_FLOAT_EQ(list.quads[0].color.r, 1.0f);
  } else {
    EXPECT_TRUE(list.quads.empty());
  }
}

// Each group's alpha is clamped to 0..1 before multiplying: overOne gives 1 * 0.5 = 0.5, where
// clamping the product 3 * 0.5 would give 1. A disabled group counts as absent, so disabledRow
// keeps the menu's 0.5.
INSTANTIATE_TEST_SUITE_P(Table, GroupAlpha,
                         ::testing::Values(GroupCase{"bothHalf", 0.5f, 0.5f, false, true, 0.25f},
                                           GroupCase{"opaque", 1.0f, 1.0f, false, true, 1.0f},
                                           GroupCase{"parentHidden", 0.0f, 1.0f, false, true, 0.0f},
                                           GroupCase{"ignoresParent", 0.0f, 0.6f, true, true, 0.6f},
                                           GroupCase{"disabledRow", 0.5f, 0.1f, false, false, 0.5f},
                                           GroupCase{"clamped", 3.0f, -1.0f, false, true, 0.0f},
                                           GroupCase{"overOne", 3.0f, 0.5f, false, true, 0.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CanvasGroupFlags, InteractableAndRaycastsCombineDownTheTree) {
  UiScene ui;
  RectTransform& dialog = ui.add("dialog");
  auto& g = dialog.gameObject().addComponent<CanvasGroup>();
  RectTransform& yes = ui.add(dialog.gameObject(), "yes");
  EXPECT_TRUE(effectiveInteractable(yes.gameObject()));
  EXPECT_TRUE(effectiveBlocksRaycasts(yes.gameObject()));
  g.interactable = false;
  g.blocksRaycasts = false;
  EXPECT_FALSE(effectiveInteractable(yes.gameObject()));
  EXPECT_FALSE(effectiveBlocksRaycasts(yes.gameObject()));
  // The new group's own flags are true by default, and ignoring parents keeps the dialog's false
  // values from reaching it.
  auto& own = yes.gameObject().addComponent<CanvasGroup>();
  own.ignoreParentGroups = true;
  EXPECT_TRUE(effectiveInteractable(yes.gameObject()));
  EXPECT_TRUE(effectiveBlocksRaycasts(yes.gameObject()));
}

}  // namespace
}  // namespace drovan
