/*
 * Gathers the UI of an engine with collectUi and checks the quads, the texts and the items list
 * that gives their drawing order. The ordering tests reduce that list to names such as a#img
 * through drawOrder, and some then alter the scene and collect again. Similar scenes serve
 * raycastUi, which must find the topmost target, and a Slider that drives the fill amount of an
 * Image. Coordinates are screen pixels with y up, after the canvas scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"

namespace drovan {
namespace {

using uitest::expectNear;
using uitest::UiScene;

std::vector<std::string> drawOrder(Engine& engine) {
  UiDrawList list = collectUi(engine);
  std::vector<std::string> out;
  for (const UiDrawItem& item : list.items) {
    // An item's index points into quads or texts depending on its kind, so the kind has to be
    // tested before the lookup.
    const GameObject* src = item.kind == UiDrawKind::Quad ? list.quads[item.index].source
                                                          : list.texts[item.index].source;
    out.push_back(src->name + (item.kind == UiDrawKind::Quad ? "#img" : "#txt"));
  }
  return out;
}

Image& image(RectTransform& rt) {
  return rt.gameObject().addComponent<Image>();
}
Text& text(RectTransform& rt, std::string s) {
  Text& t = rt.gameObject().addComponent<Text>();
  t.text = std::move(s);
  return t;
}

// Lower sortOrder comes first; hud and tie share 5, and hud, created earlier, precedes tie. Within
// a canvas an element comes before its children, and its image before its text.
TEST(DrawList, CanvasesBySortOrderThenTreeDepthFirst) {
  Engine engine;
  Canvas& hud = createCanvas(engine, "hud", 5);
  Canvas& back = createCanvas(engine, "back", -1);
  Canvas& tie = createCanvas(engine, "tie", 5);
  auto& a = createElement(hud.gameObject(), "a");
  image(a);
  auto& a1 = createElement(a.gameObject(), "a1");
  image(a1);
  text(a1, "x");
  auto& a1a = createElement(a1.gameObject(), "a1a");
  text(a1a, "y");
  auto& a2 = createElement(a.gameObject(), "a2");
  image(a2);
  image(createElement(back.gameObject(), "b"));
  image(createElement(tie.gameObject(), "t"));

  EXPECT_EQ(drawOrder(engine), (std::vector<std::string>{"b#img", "a#img", "a1#img", "a1#txt",
                                                         "a1a#txt", "a2#img", "t#img"}));

  // Sibling order, activity and enabled flags all shape the list.
  a2.transform().setSiblingIndex(0);
  // Deactivating a1a removes its text. Disabling the Image of a drops only that quad, so its
  // children stay, while disabling the back canvas removes b.
  a1a.gameObject().setActive(false);
  a.gameObject().getComponent<Image>()->setEnabled(false);
  back.setEnabled(false);
  EXPECT_EQ(drawOrder(engine), (std::vector<std::string>{"a2#img", "a1#img", "a1#txt", "t#img"}));

  tie.sortOrder = 4;
  hud.gameObject().setActive(false);
  EXPECT_EQ(drawOrder(engine), (std::vector<std::string>{"t#img"}));
}

TEST(DrawList, NestedCanvasIsDrawnOnceInsideItsParent) {
  UiScene ui;
  auto& inner = ui.add("inner");
  // Among top-level canvases 100 would sort last. Nested, it does not move the canvas from its
  // place in the tree, so x still precedes after.
  inner.gameObject().addComponent<Canvas>().sortOrder = 100;
  image(ui.add(inner.gameObject(), "x"));
  auto& after = ui.add("after");
  image(after);
  EXPECT_EQ(drawOrder(ui.engine), (std::vector<std::string>{"x#img", "after#img"}));
}

TEST(DrawList, DestroyedCanvasLeavesTheList) {
  UiScene ui;
  image(ui.add("x"));
  ui.engine.step();
  ui.engine.destroy(ui.root());
  ui.engine.step();
  EXPECT_TRUE(collectUi(ui.engine).empty());
}

TEST(DrawList, DestroyedElementLeavesTheListAtOnce) {
  UiScene ui;
  image(ui.add("keep"));
  auto& gone = ui.add("gone");
  image(ui.add(gone.gameObject(), "child"));
  // No step runs between destroy and collecting, so the element and its child must drop out right
  // away.
  ui.engine.destroy(gone.gameObject());
  EXPECT_EQ(drawOrder(ui.engine), (std::vector<std::string>{"keep#img"}));
}

TEST(DrawList, CanvasAddedByHandInABuildGetsItsRectTransform) {
  Engine engine;
  engine.beginBuild();
  GameObject& root = engine.createObject("menu");
  Canvas& canvas = root.addComponent<Canvas>();
  auto& btn = createElement(root, "btn");
  image(btn);
  EXPECT_TRUE(collectUi(engine).empty());  // not enabled before the build ends
  engine.endBuild();
  ASSERT_NE(root.getComponent<RectTransform>(), nullptr);
  // btn was created before the canvas was enabled, yet must resolve to it once the build is over.
  EXPECT_EQ(btn.canvas(), &canvas);
  UiDrawList list = collectUi(engine);
  ASSERT_EQ(list.quads.size(), 1u);
  expectNear(list.quads[0].corners[0], {590, 310});
}

TEST(DrawList, QuadCarriesCornersColourSpriteAndFill) {
  UiScene ui(1920, 1080);
  auto& bar = ui.add("bar", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 30}});
  Image& img = image(bar);
  img.sprite = "ui/bar";
  img.color = {0.2f, 0.4f, 0.6f, 1.0f};
  img.type = ImageType::Filled;
  img.fillMethod = FillMethod::Horizontal;
  img.fillOrigin = FillOrigin::Right;
  // Out of range; the collected quad carries it clamped to 1.
  img.fillAmount = 1.7f;
  UiDrawList list = collectUi(ui.engine);
  ASSERT_EQ(list.quads.size(), 1u);
  const UiQuad& q = list.quads[0];
  // Canvas scale 1.5 turns position (10, 20) into (15, 30) and size 200 x 30 into 300 x 45.
  // Corners run clockwise from the lower left.
  expectNear(q.corners[0], {15, 30});
  expectNear(q.corners[1], {15, 75});
  expectNear(q.corners[2], {315, 75});
  expectNear(q.corners[3], {315, 30});
  EXPECT_FLOAT_EQ(q.bounds.width, 300.0f);
  EXPECT_EQ(q.sprite, "ui/bar");
  EXPECT_EQ(q.color, img.color);
  EXPECT_EQ(q.fillMethod, FillMethod::Horizontal);
  EXPECT_EQ(q.fillOrigin, FillOrigin::Right);
  EXPECT_FLOAT_EQ(q.fillAmount, 1.0f);

  // Nothing would be visible at zero fill or zero alpha, so no quad is emitted.
  img.fillAmount = 0.0f;
  EXPECT_TRUE(collectUi(ui.engine).empty());
  img.fillAmount = 0.5f;
  img.color.a = 0.0f;
  EXPECT_TRUE(collectUi(ui.engine).empty());
}

TEST(DrawList, TextSizeAndOutlineFollowTheElementOnScreen) {
  UiScene ui(1920, 1080);
  auto& panel = ui.add("panel");
  panel.setLocalScale({2, 2, 1});
  panel.setLocalRotationZ(90.0f);
  auto& label = ui.add(panel.gameObject(), "label",
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 30}});
  Text& t = text(label, "Español");
  t.fontSize = 14;
  t.alignment = TextAnchor::MiddleCenter;
  t.outline = true;
  t.outlineColor = {0, 0, 0, 1};
  t.color = {1, 1, 1, 0};  // only the outline shows
  UiDrawList list = collectUi(ui.engine);
  ASSERT_EQ(list.texts.size(), 1u);
  const UiText& u = list.texts[0];
  EXPECT_EQ(u.text, "Español");
  // Canvas scale 1.5 times panel scale 2 makes 3, so 14 becomes 42 pixels, while fontSize keeps
  // the unscaled 14.
  EXPECT_NEAR(u.fontPixelSize, 14 * 3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(u.fontSize, 14.0f);
  EXPECT_EQ(u.alignment, TextAnchor::MiddleCenter);
  // (1, -1) turned a quarter counter-clockwise and scaled by 3.
  expectNear(u.outlineOffset, {3, 3});
  // Turned: 160 x 30 becomes 90 x 480 pixels about the centre.
  EXPECT_NEAR(u.bounds.width, 90.0f, 1e-3f);
  EXPECT_NEAR(u.bounds.height, 480.0f, 1e-3f);
  expectNear(u.bounds.center(), {960, 540});

  // With the outline off and alpha 0 nothing would show, so the text is dropped. An empty string
  // is dropped too, even in a visible colour.
  t.outline = false;
  EXPECT_TRUE(collectUi(ui.engine).texts.empty());
  t.color.a = 1;
  t.text.clear();
  EXPECT_TRUE(collectUi(ui.engine).texts.empty());
}

TEST(Raycast, FindsTheTopmostTargetThatBlocks) {
  UiScene ui;
  auto& under = ui.add("under", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
  image(under);
  auto& dialog = ui.add("dialog");
  auto& zone = ui.add(dialog.gameObject(), "zone");
  image(zone).color.a = 0.0f;  // invisible touch zones still catch points
  EXPECT_EQ(raycastUi(ui.engine, {640, 360}), &zone.gameObject());
  EXPECT_EQ(raycastUi(ui.engine, {800, 360}), &under.gameObject());
  EXPECT_EQ(raycastUi(ui.engine, {10, 10}), nullptr);

  // The zone stops catching points through its parent's group, so the tap falls to the 400 x 400
  // image beneath it.
  dialog.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(raycastUi(ui.engine, {640, 360}), &under.gameObject());
  under.gameObject().getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(raycastUi(ui.engine, {640, 360}), nullptr);
}

TEST(SliderFill, FollowsTheValueClamped) {
  UiScene ui;
  auto& track = ui.add("track");
  Image& fill = image(ui.add(track.gameObject(), "fill"));
  fill.type = ImageType::Filled;
  Slider& s = track.gameObject().addComponent<Slider>();
  s.fillImage = &fill;
  // A value written to the field reaches the fill at the next step, which also clamps the field
  // itself; setValue updates the fill at once.
  s.value = 0.25f;
  ui.engine.step();
  EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);
  s.value = 1.5f;
  ui.engine.step();
  EXPECT_FLOAT_EQ(s.value, 1.0f);
  EXPECT_FLOAT_EQ(fill.fillAmount, 1.0f);
  s.setValue(-2.0f);
  EXPECT_FLOAT_EQ(fill.fillAmount, 0.0f);
}

}  // namespace
}  // namespace drovan
