/*
 * Checks that a Mask limits both what is drawn and what can be hit to its own rect. The tests
 * share one scene of a map with three blips, collect the draw list or cast a ray into it, and look
 * results up by the object that produced them. Clipping shows as a rect attached to a quad or
 * text, whose own corners stay whole, while elements with nothing visible are missing from the
 * list.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"

namespace drovan {
namespace {

using uitest::Placement;
using uitest::UiScene;

// A 200 x 100 docked map at the screen centre (540..740, 310..410 on a 1280 x 720 screen) with
// a Mask, and below it blips: one inside, one straddling the right edge, one wholly outside.
struct MaskedMap {
  // Must stay the first member: the initialisers below run in declaration order, and each of them
  // adds to this scene or to the map.
  UiScene ui;
  RectTransform& map =
      ui.add("map", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  Mask& mask = map.gameObject().addComponent<Mask>();
  RectTransform& inside = blip("inside", {0, 0});
  RectTransform& edge = blip("edge", {100, 0});
  RectTransform& outside = blip("outside", {300, 0});
  MaskedMap() { map.gameObject().addComponent<Image>().color = Color::black(); }
  RectTransform& blip(const std::string& name, Vector2 at) {
    RectTransform& rt =
        ui.add(map.gameObject(), name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {40, 40}});
    // Without an Image a blip would have no quad to draw and nothing for the raycast to hit.
    rt.gameObject().addComponent<Image>();
    return rt;
  }
  // Null means the object drew no quad, which is how the tests recognise a hidden or dropped
  // element.
  const UiQuad* quadOf(const GameObject& o, const UiDrawList& list) const {
    for (const UiQuad& q : list.quads)
      if (q.source == &o) return &q;
    return nullptr;
  }
};

TEST(Mask, ClipsItsChildrenToItsRectAndDropsWhatIsWhollyOutside) {
  MaskedMap m;
  UiDrawList list = collectUi(m.ui.engine);
  const UiQuad* map = m.quadOf(m.map.gameObject(), list);
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->clip) << "the mask's own image is not clipped by itself";
  const UiQuad* inside = m.quadOf(m.inside.gameObject(), list);
  const UiQuad* edge = m.quadOf(m.edge.gameObject(), list);
  ASSERT_NE(inside, nullptr);
  ASSERT_NE(edge, nullptr);
  for (const UiQuad* q : {inside, edge}) {
    ASSERT_TRUE(q->clip);
    EXPECT_EQ(*q->clip, (Rect{540, 310, 200, 100}));
  }
  EXPECT_EQ(m.quadOf(m.outside.gameObject(), list), nullptr);
}

TEST(Mask, NestedMasksClipToTheirOverlapAndTextsAreClippedToo) {
  MaskedMap m;
  // An inner masked window over the map's right half and beyond: 640..840 on x.
  RectTransform& inner = m.ui.add(m.map.gameObject(), "inner",
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 60}});
  inner.gameObject().addComponent<Mask>();
  // The label has the default 100 x 100 size, taller than the expected clip. The clip is the
  // overlap of the two masks, x 640..740 and y 330..390, and doesn't depend on the label's own
  // rect.
  RectTransform& label = m.ui.add(inner.gameObject(), "label");
  label.gameObject().addComponent<Text>().text = "x";
  UiDrawList list = collectUi(m.ui.engine);
  ASSERT_EQ(list.texts.size(), 1u);
  ASSERT_TRUE(list.texts[0].clip);
  EXPECT_EQ(*list.texts[0].clip, (Rect{640, 330, 100, 60}));
}

TEST(Mask, WithoutTheGraphicTheMaskDrawsOnlyItsChildrenAndDisabledItClipsNothing) {
  MaskedMap m;
  m.mask.showMaskGraphic = false;
  UiDrawList hidden = collectUi(m.ui.engine);
  EXPECT_EQ(m.quadOf(m.map.gameObject(), hidden), nullptr);
  EXPECT_NE(m.quadOf(m.inside.gameObject(), hidden), nullptr);

  // showMaskGraphic is still false here, yet the map is drawn again: a disabled mask neither hides
  // its image nor clips.
  m.mask.setEnabled(false);
  UiDrawList open = collectUi(m.ui.engine);
  EXPECT_NE(m.quadOf(m.map.gameObject(), open), nullptr);
  const UiQuad* outside = m.quadOf(m.outside.gameObject(), open);
  ASSERT_NE(outside, nullptr);
  EXPECT_FALSE(outside->clip);
}

TEST(Mask, TheRaycastFindsOnlyTheVisiblePartOfAClippedElement) {
  MaskedMap m;
  struct Probe {
    const char* what;
    Vector2 at;
    // Null stands for a point where nothing may be hit.
    const RectTransform* expected;
  };
  // The edge blip spans 720..760 on x; the map ends at 740.
  const Probe probes[] = {
      {"inside blip", {640, 360}, &m.inside},
      {"visible part of the edge blip", {730, 360}, &m.edge},
      {"clipped part of the edge blip", {750, 360}, nullptr},
      {"wholly clipped blip", {940, 360}, nullptr},
      {"the map itself", {560, 320}, &m.map},
  };
  for (const Probe& p : probes) {
    GameObject* hit = raycastUi(m.ui.engine, p.at);
    const GameObject* expected = p.expected ? &p.expected->gameObject() : nullptr;
    EXPECT_EQ(hit, expected) << p.what;
  }
  m.mask.setEnabled(false);
  // The same point hit nothing while the mask was on, so clipping alone had hidden this part of
  // the blip.
  EXPECT_EQ(raycastUi(m.ui.engine, {750, 360}), &m.edge.gameObject());
}

}  // namespace
}  // namespace drovan
