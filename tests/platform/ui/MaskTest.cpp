/*
 * Lays out a masked map with blips, collects the interface into a draw list and checks what was
 * drawn, with which clip rectangle and at which stencil level. Rectangle masks show up as a clip
 * on quads and texts, while image-shaped masks add begin and end items around their children. One
 * test sends points through raycastUi instead, to see that hits follow the same clipping. Each
 * test builds its own MaskedMap, and a draw list is collected anew after a mask is changed.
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
  // Members are initialised in the order they are declared: ui must come before map, and map
  // before the mask and the blips that are attached to it.
  UiScene ui;
  RectTransform& map =
      ui.add("map", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  Mask& mask = map.gameObject().addComponent<Mask>();
  RectTransform& inside = blip("inside", {0, 0});
  RectTransform& edge = blip("edge", {100, 0});
  RectTransform& outside = blip("outside", {300, 0});
  // The body runs after the member initialisers, so the map gets its Image after its Mask and its
  // children are in place.
  MaskedMap() { map.gameObject().addComponent<Image>().color = Color::black(); }
  // Adds a 40 x 40 image centred at an offset from the map's centre. With the centre at x = 640,
  // an offset of 100 gives 720..760 and one of 300 gives 920..960.
  RectTransform& blip(const std::string& name, Vector2 at) {
    RectTransform& rt =
        ui.add(map.gameObject(), name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {40, 40}});
    rt.gameObject().addComponent<Image>();
    return rt;
  }
  // Finds the first quad drawn for the object, or null if it was left out of the list. The result
  // points into the list, so the list must outlive it.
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
    // The clip is optional, so it has to be present before the next line reads it.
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
  // This window spans 640..840 by 330..390. Its overlap with the map's 540..740 by 310..410 is
  // 640..740 by 330..390, the 100 x 60 rectangle expected below.
  inner.gameObject().addComponent<Mask>();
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

  // showMaskGraphic is still false here, yet the map's image comes back: the flag counts only
  // while the mask is enabled.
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
  // The same point that hit nothing above now finds the blip.
  EXPECT_EQ(raycastUi(m.ui.engine, {750, 360}), &m.edge.gameObject());
}

// The map masks by its image's shape (a star), a second shaped mask inside it, and below the
// inner one a plain image, an image whose material asks to draw outside the masks and a text.
TEST(Mask, ShapedMasksNestWithBeginAndEndAroundWhatTheyHoldAtTheirLevels) {
  MaskedMap m;
  m.mask.shape = MaskShape::Image;
  m.map.gameObject().getComponent<Image>()->sprite = "star";
  RectTransform& inner = m.ui.add(m.map.gameObject(), "inner",
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});
  inner.gameObject().addComponent<Mask>().shape = MaskShape::Image;
  inner.gameObject().addComponent<Image>().sprite = "circle";
  RectTransform& plain = m.ui.add(inner.gameObject(), "plain");
  plain.gameObject().addComponent<Image>();
  RectTransform& cutOut = m.ui.add(inner.gameObject(), "cutOut");
  Image& cut = cutOut.gameObject().addComponent<Image>();
  cut.material = Material::create("outside");
  // The image brings its own comparison; the mask level is still supplied by the masks around it,
  // as the {2, N} entry below shows.
  cut.material->setInt("_StencilComp", StencilCompare::NotEqual);
  RectTransform& label = m.ui.add(inner.gameObject(), "label");
  label.gameObject().addComponent<Text>().text = "WANTED";

  UiDrawList list = collectUi(m.ui.engine);
  // What each item is, by its object and kind, in draw order.
  std::vector<std::pair<std::string, UiDrawKind>> order;
  std::vector<UiStencil> levels;
  // An item's index points into texts for the Text kind and into quads for the others, mask begins
  // and ends included, so the kind must be looked at first.
  for (const UiDrawItem& it : list.items) {
    const bool text = it.kind == UiDrawKind::Text;
    const GameObject* o = text ? list.texts[it.index].source : list.quads[it.index].source;
    order.emplace_back(o->name, it.kind);
    levels.push_back(text ? list.texts[it.index].stencil : list.quads[it.index].stencil);
  }
  using K = UiDrawKind;
  // A mask's own image comes before its begin, and the ends close in reverse order, the inner mask
  // first. The outside blip is missing because a shaped mask also drops what lies wholly outside
  // its rectangle.
  const std::vector<std::pair<std::string, UiDrawKind>> expected = {
      {"map", K::Quad},   {"map", K::MaskBegin},   {"inside", K::Quad}, {"edge", K::Quad},
      {"inner", K::Quad}, {"inner", K::MaskBegin}, {"plain", K::Quad},  {"cutOut", K::Quad},
      {"label", K::Text}, {"inner", K::MaskEnd},   {"map", K::MaskEnd}};
  EXPECT_EQ(order, expected);
  const int E = StencilCompare::Equal, A = StencilCompare::Always, N = StencilCompare::NotEqual;
  // Each level counts the shaped masks around an item: the map's image is at 0, the blips and the
  // inner image at 1, the inner mask's children at 2. A begin or end carries the level of its
  // mask's contents, one more than the mask's own image.
  const std::vector<UiStencil> expectedLevels = {{0, A}, {1, E}, {1, E}, {1, E}, {1, E}, {2, E},
                                                 {2, E}, {2, N}, {2, E}, {2, E}, {1, E}};
  EXPECT_EQ(levels, expectedLevels);
  // The begin and end of one mask name the same shape, the mask's own sprite over its rect.
  EXPECT_EQ(list.items[1].index, list.items[10].index);
  EXPECT_EQ(list.items[5].index, list.items[9].index);
  EXPECT_EQ(list.quads[list.items[1].index].sprite, "star");
  EXPECT_EQ(list.quads[list.items[5].index].sprite, "circle");
  EXPECT_EQ(list.quads[list.items[1].index].bounds, (Rect{540, 310, 200, 100}));
}

TEST(Mask, RectangleMasksAndMasksTurnedOffTouchNoStencil) {
  MaskedMap m;
  RectTransform& stencilled = m.ui.add(m.map.gameObject(), "stencilled");
  Image& img = stencilled.gameObject().addComponent<Image>();
  img.material = Material::create("fixed");
  img.material->setInt("_StencilComp", StencilCompare::Equal);
  // The first pass has an enabled rectangle mask, the second a disabled image-shaped one, hence
  // setEnabled(!shaped). Neither may raise the stencil level.
  for (bool shaped : {false, true}) {
    SCOPED_TRACE(shaped ? "a shaped mask turned off" : "a rectangle mask");
    m.mask.shape = shaped ? MaskShape::Image : MaskShape::Rect;
    m.mask.setEnabled(!shaped);
    UiDrawList list = collectUi(m.ui.engine);
    for (const UiDrawItem& it : list.items) {
      EXPECT_NE(it.kind, UiDrawKind::MaskBegin);
      EXPECT_NE(it.kind, UiDrawKind::MaskEnd);
    }
    const UiQuad* inside = m.quadOf(m.inside.gameObject(), list);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->stencil, (UiStencil{0, StencilCompare::Always}));
    // An image that asks for the stencil keeps its own comparison, at level 0.
    const UiQuad* fixed = m.quadOf(stencilled.gameObject(), list);
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->stencil, (UiStencil{0, StencilCompare::Equal}));
  }
}

}  // namespace
}  // namespace drovan
