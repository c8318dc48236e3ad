/*
 * Builds the overworld's screen interface in code and hands its pieces to the hub, which drives
 * them afterwards. Small helpers make anchored elements, icons and round buttons;
 * buildOverworldHud lays them out on one canvas and stores references in the hub's groups as it
 * goes. Two animation controllers fade the banner and the town title card, and they find child
 * objects by name, so those names must match the ones given during the build. The action menu,
 * dialogue box and pause menu are built like the rest and switched off at the end.
 */
#include "content/OverworldHud.h"

#include "content/SceneKit.h"
#include "input/DpadControl.h"
#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Core.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace drovan {

namespace {

// An element anchored at `anchor` (0..1 of the screen) and placed relative to it.
RectTransform& anchored(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                        Vector2 size) {
  RectTransform& rt = createElement(parent, name);
  // Both anchors meet in one point, so sizeDelta is the element's full size and not a margin. With
  // anchor {0, 1}, position {60, -60} puts it 60 units right of the screen's left edge and 60
  // below the top.
  rt.anchorMin = anchor;
  rt.anchorMax = anchor;
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return rt;
}

// Makes an image that ignores taps, so an icon lying on a button does not take the press meant for
// it. No position is set here; callers that need an offset move the returned image's
// RectTransform.
Image& icon(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 size,
            Color color = palette::dust) {
  RectTransform& rt = createElement(parent, name);
  rt.sizeDelta = size;
  Image& img = rt.gameObject().addComponent<Image>();
  img.sprite = sprite;
  img.color = color;
  img.raycastTarget = false;
  return img;
}

// A round-ish button: a dark disc with an icon on it.
RectTransform& iconButton(GameObject& parent, const std::string& name, const std::string& sprite,
                          Vector2 anchor, Vector2 pos, float size) {
  RectTransform& rt = anchored(parent, name, anchor, pos, {size, size});
  // The disc is left able to take taps while the icon on it is not, so the whole circle acts as
  // the press area. The icon is 62% of the disc: a size of 80 gives about 50.
  Image& disc = rt.gameObject().addComponent<Image>();
  disc.sprite = "circle";
  disc.color = palette::night.withAlpha(0.7f);
  icon(rt.gameObject(), "icon", sprite, {size * 0.62f, size * 0.62f});
  return rt;
}

// Fades one of three messages in and out. The controller is built on the first call and shared
// after that. No transition leads out of "hidden", so a message must be started by its state name;
// when its run ends it goes back to "hidden" by itself. The empty path is the animated object,
// which needs a CanvasGroup. Each message state sets all three labels, since a label left out
// could stay on from the message before.
std::shared_ptr<const AnimatorController> bannerController() {
  static const auto controller = AnimatorControllerBuilder("owBanner")
                                     .state("hidden")
                                     .canvasAlpha("", {{0, 0}}, true)
                                     .state("NOTORIETY")
                                     .length(2.0f)
                                     .canvasAlpha("", {{0, 0}, {0.1f, 1}, {0.85f, 1}, {1, 0}})
                                     .active("notoriety", {{0, true}})
                                     .active("deal", {{0, false}})
                                     .active("nodeal", {{0, false}})
                                     .state("DEAL")
                                     .length(2.0f)
                                     .canvasAlpha("", {{0, 0}, {0.1f, 1}, {0.85f, 1}, {1, 0}})
                                     .active("notoriety", {{0, false}})
                                     .active("deal", {{0, true}})
                                     .active("nodeal", {{0, false}})
                                     .state("NO DEAL")
                                     .length(2.0f)
                                     .canvasAlpha("", {{0, 0}, {0.1f, 1}, {0.85f, 1}, {1, 0}})
                                     .active("notoriety", {{0, false}})
                                     .active("deal", {{0, false}})
                                     .active("nodeal", {{0, true}})
                                     .defaultState("hidden")
                                     .transition("NOTORIETY", "hidden")
                                     .exitTime(1.0f)
                                     .transition("DEAL", "hidden")
                                     .exitTime(1.0f)
                                     .transition("NO DEAL", "hidden")
                                     .exitTime(1.0f)
                                     .build();
  return controller;
}

// Caption and icon for the action buttons, looked up by position. The order is the key: bribe is
// 0, x is 9, hunt 10 and confront 11. The entry for x holds its place so that hunt and confront
// keep their indexes; inserting or removing an entry would shift those after it.
std::vector<actionChoices> actionLabels() {
  // By action value: bribe, bury, buy, destroy, hide, nothing, retrieve, rob, sell, x, hunt,
  // confront.
  return {{"BRIBE", "icon:receive-money"}, {"BURY", "icon:spade"},
          {"BUY", "icon:shopping-cart"},   {"DESTROY", "icon:wanted-reward"},
          {"HIDE", "icon:hidden"},         {"NOTHING", "icon:cancel"},
          {"RETRIEVE", "icon:chest"},      {"ROB", "icon:revolver"},
          {"SELL", "icon:cash"},           {"", ""},
          {"HUNT", "icon:stag-head"},      {"CONFRONT", "icon:law-star"}};
}

// Makes one choice of the action menu and gathers its rectangle, label and icon into an
// ActionButton. The caption and picture are set later from the action table. With x at -230, 0 and
// 230 and a width of 200, neighbouring buttons stand 30 units apart.
ActionButton choiceButton(GameObject& parent, const std::string& name, float x) {
  RectTransform& rt =
      makeButton(parent, name, "", {{x, -70.0f}, {200.0f, 150.0f}}, palette::rust, 26.0f);
  ActionButton b;
  b.rect = rt;
  // Relies on makeButton putting its label in as the first child. If that child has no Text,
  // b.label stays as ActionButton leaves it.
  Text* label = rt.transform().getChild(0).gameObject().getComponent<Text>();
  if (label) {
    label->gameObject().getComponent<RectTransform>()->anchoredPosition = {0.0f, -48.0f};
    b.label = *label;
  }
  // The icon sits in the upper part and the label below it: 80 high and centred on 16, it spans
  // -24 to 56, inside the button's -75 to 75, while the label is centred on -48.
  Image& img = icon(rt.gameObject(), "icon", "", {80.0f, 80.0f});
  img.gameObject().getComponent<RectTransform>()->anchoredPosition = {0.0f, 16.0f};
  b.icon = img;
  return b;
}

}  // namespace

// The empty path fades the whole card through its CanvasGroup, while "name" moves and scales the
// town name alone: from 40 units up at 1.3 times its size to its resting place at key 0.12.
// Nothing leads into "owCityIn", so it must be started by name. Built once and shared, like the
// banner's controller.
std::shared_ptr<const AnimatorController> cityLabelController() {
  static const auto controller =
      AnimatorControllerBuilder("cityLabel")
          .state("owCityClear")
          .canvasAlpha("", {{0, 0}}, true)
          .state("owCityIn")
          .length(4.0f)
          .canvasAlpha("", {{0, 0}, {0.1f, 1}, {0.8f, 1}, {1, 0}})
          .anchoredPosition("name", {{0, {0, 40}}, {0.12f, {0, 0}}, {1, {0, 0}}})
          .localScale("name", {{0, {1.3f, 1.3f, 1}}, {0.12f, {1, 1, 1}}, {1, {1, 1, 1}}})
          .defaultState("owCityClear")
          .transition("owCityIn", "owCityClear")
          .exitTime(1.0f)
          .build();
  return controller;
}

// Run this once per hub, before addOverworldNotices. A second run would build another canvas and
// point the hub's references at the new pieces.
void buildOverworldHud(Engine& engine, overworld& hub) {
  Canvas& canvas = createCanvas(engine, "OverworldHud", 10);
  GameObject& root = canvas.gameObject();

  // Top left: pause and loot.
  RectTransform& pause = iconButton(root, "pauseBtn", "icon:pause-button", {0, 1}, {60, -60}, 80);
  hub.HUD.pauseBtn = pause;
  // Pause and loot get separate CanvasGroups, so one can be faded without the other.
  hub.HUD.pauseBtnCG = pause.gameObject().addComponent<CanvasGroup>();
  RectTransform& loot = anchored(root, "loot", {0, 1}, {220, -60}, {200, 64});
  loot.gameObject().addComponent<Image>().color = palette::night.withAlpha(0.6f);
  hub.HUD.lootCG = loot.gameObject().addComponent<CanvasGroup>();
  Image& coin = icon(loot.gameObject(), "coin", "icon:cash", {44, 44}, palette::sage);
  coin.gameObject().getComponent<RectTransform>()->anchoredPosition = {-70, 0};
  Text& lootText = makeLabel(loot.gameObject(), "lootLabel", "$0", 34, {22, 0}, {140, 56});
  lootText.outline = true;
  hub.HUD.lootLabel = lootText;

  // The six stars of notoriety on a strip under the loot (they fade with it).
  RectTransform& stars = anchored(loot.gameObject(), "stars", {0.5f, 0}, {0, -30}, {200, 44});
  stars.gameObject().addComponent<Image>().color = palette::night.withAlpha(0.6f);
  // Stars run from left to right with their centres at -80, -48, -16, 16, 48 and 80, which centres
  // the row on the strip. The list keeps the same order, so index 0 is the leftmost star.
  for (int i = 0; i < 6; ++i) {
    Image& star = icon(stars.gameObject(), "hudStar" + std::to_string(i), "icon:round-star",
                       {30, 30}, palette::night);
    star.gameObject().getComponent<RectTransform>()->anchoredPosition = {
        -80.0f + 32.0f * static_cast<float>(i), 0};
    // This appends to the hub's list, so the indexes match the stars only if the list was empty
    // before.
    hub.HUD.notorietyStars.emplace_back(&star);
  }

  // Speed: icon and label under the stars.
  RectTransform& speed = anchored(root, "speed", {0, 1}, {160, -168}, {300, 48});
  Image& speedIcon = icon(speed.gameObject(), "speedIcon", "icon:horseshoe", {40, 40});
  speedIcon.gameObject().getComponent<RectTransform>()->anchoredPosition = {-120, 0};
  hub.HUD.speedIcon = speedIcon;
  Text& speedText = makeLabel(speed.gameObject(), "speedLabel", "SLOW SPEED", 24, {20, 0},
                              {240, 40}, palette::dust, TextAnchor::MiddleLeft);
  speedText.outline = true;
  hub.HUD.speedLabel = speedText;

  // Right edge: chat, oil and dash.
  RectTransform& chat = iconButton(root, "chatBtn", "icon:talk", {1, 0.5f}, {-77.5f, 0}, 110);
  // Chat and oil share one spot on the right edge. Both start scaled to zero instead of switched
  // off: they cannot be seen, yet their objects stay active and can be grown into view. Showing
  // both at once would put one on top of the other.
  chat.setLocalScale(Vector3{0, 0, 1});
  hub.UIA.chatBtn = chat;
  RectTransform& oilBtn = iconButton(root, "oilBtn", "icon:oil-drum", {1, 0.5f}, {-77.5f, 0}, 110);
  oilBtn.setLocalScale(Vector3{0, 0, 1});
  hub.oil.oilBtn = oilBtn;
  RectTransform& barBack =
      anchored(oilBtn.gameObject(), "oilBarBack", {0.5f, 0}, {0, -14}, {100, 14});
  barBack.gameObject().addComponent<Image>().color = palette::night.withAlpha(0.8f);
  // The fill is 96 by 10 inside a 100 by 14 back, which leaves a rim of 2 on each side. It is
  // drawn from fillAmount, with 0 as empty and 1 as full, so its size need not change. Being
  // children of the oil button, the bar and notices shrink away with it.
  RectTransform& barRt = createElement(barBack.gameObject(), "oilBar");
  barRt.sizeDelta = {96, 10};
  Image& bar = barRt.gameObject().addComponent<Image>();
  bar.color = Color{0.95f, 0.72f, 0.2f, 1};
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0.0f;
  hub.oil.oilBar = bar;
  RectTransform& notif = anchored(oilBtn.gameObject(), "oilNotif", {1, 1}, {-8, -8}, {40, 40});
  notif.gameObject().addComponent<Image>().color = palette::rust;
  notif.setLocalScale(Vector3{0, 0, 1});
  hub.oil.oilNotif = notif;
  hub.oil.oilNotifLabel = makeLabel(notif.gameObject(), "count", "0", 24, {0, 0}, {40, 40});
  RectTransform& full = anchored(oilBtn.gameObject(), "fullNotice", {0.5f, 1}, {0, 18}, {90, 30});
  makeLabel(full.gameObject(), "full", "FULL", 24, {0, 0}, {90, 30}, palette::paleRust).outline =
      true;
  // Unlike the count badge, which starts at zero scale, this notice is switched off as an object,
  // so it needs setActive(true) to show.
  full.gameObject().setActive(false);
  hub.oil.fullNotice = full;
  RectTransform& dash = iconButton(root, "dashBtn", "icon:horse-head", {1, 0}, {-77.5f, 90}, 110);
  hub.HUD.dashBtn = dash;

  // Top right: the docked map's frame (the map takes its place and its mask).
  RectTransform& map = anchored(root, "minimapMask", {1, 1}, {-120, -120}, {210, 210});
  map.gameObject().addComponent<Image>().color = palette::paper.withAlpha(0.55f);
  hub.HUD.minimapMask = map;
  hub.HUD.minimapCG = map.gameObject().addComponent<CanvasGroup>();

  // The focus arrow over the character in reach.
  RectTransform& focal = createElement(root, "focalArrow");
  focal.sizeDelta = {48, 48};
  Image& focalImg = focal.gameObject().addComponent<Image>();
  focalImg.sprite = "icon:plain-arrow";
  focalImg.color = palette::paleRust;
  // The arrow lies over the scene, so it must let taps through to what is beneath it.
  focalImg.raycastTarget = false;
  focal.setLocalRotationZ(-90.0f);
  focal.gameObject().setActive(false);
  hub.HUD.focalArrow = focal;

  // The town title card.
  RectTransform& card = anchored(root, "cityLabel", {0.5f, 1}, {0, -150}, {900, 160});
  // Starts clear so the card does not show before its animator first runs. The group has to be on
  // the same object as the Animator, because the controller's empty path refers to that object.
  card.gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
  Text& sub = makeLabel(card.gameObject(), "subtext", "WELCOME TO THE CITY OF", 26, {0, 46},
                        {900, 36}, palette::paper);
  sub.outline = true;
  // The object must be called "name": the title controller moves and scales the child it finds by
  // that path.
  RectTransform& nameRt = createElement(card.gameObject(), "name");
  nameRt.sizeDelta = {900, 90};
  Text& name = nameRt.gameObject().addComponent<Text>();
  name.fontSize = 76;
  name.alignment = TextAnchor::MiddleCenter;
  name.color = palette::dust;
  name.outline = true;
  name.outlineColor = palette::night.withAlpha(0.8f);
  name.outlineDistance = {3, -3};
  hub.UIE.cityLabel = card.gameObject().addComponent<Animator>(cityLabelController());
  // Unscaled time keeps the card playing when the game's time is slowed or stopped. The banner
  // does the same.
  hub.UIE.cityLabel->updateMode = AnimatorUpdateMode::UnscaledTime;
  hub.UIE.cityNameLabel = name;
  hub.UIE.citySubtextLabel = sub;

  // Subtitles.
  RectTransform& subs = anchored(root, "subtitles", {0.5f, 0}, {0, 150}, {1000, 60});
  hub.HUD.subtitleCG = subs.gameObject().addComponent<CanvasGroup>();
  hub.HUD.subtitleCG->alpha = 0.0f;
  Text& subText = makeLabel(subs.gameObject(), "line", "", 28, {0, 0}, {1000, 60}, palette::dust);
  subText.outline = true;
  hub.HUD.subtitle = subText;

  // Banners: "NOTORIETY", "DEAL", "NO DEAL".
  RectTransform& banner = anchored(root, "banner", {0.5f, 0.5f}, {0, 160}, {700, 90});
  banner.gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
  // The three labels lie on the same spot, and bannerController picks one by switching them on and
  // off. Before the first message all three are on, and the group's zero alpha is what hides them.
  // Note that the "NOTORIETY" state shows the text "WANTED!".
  makeLabel(banner.gameObject(), "notoriety", "WANTED!", 64, {0, 0}, {700, 90}, palette::paleRust)
      .outline = true;
  makeLabel(banner.gameObject(), "deal", "DEAL", 64, {0, 0}, {700, 90}, palette::sage).outline =
      true;
  makeLabel(banner.gameObject(), "nodeal", "NO DEAL", 64, {0, 0}, {700, 90}, palette::rust)
      .outline = true;
  Animator& bannerAnim = banner.gameObject().addComponent<Animator>(bannerController());
  bannerAnim.updateMode = AnimatorUpdateMode::UnscaledTime;
  hub._pauseBanner = bannerAnim;

  // The action menu.
  RectTransform& menu = makeFullScreen(root, "actionMenu");
  makePanel(menu.gameObject(), "shade", {{0, 0}, {1280, 720}}, palette::night.withAlpha(0.45f));
  makePanel(menu.gameObject(), "board", {{0, 10}, {760, 400}}, palette::paper);
  // 20 units smaller than the board both ways and with the same centre, so a rim of 10 shows all
  // round.
  makePanel(menu.gameObject(), "boardEdge", {{0, 10}, {740, 380}},
            palette::paperDark.withAlpha(0.35f));
  hub.UIA.header =
      makeLabel(menu.gameObject(), "header", "", 44, {0, 160}, {700, 56}, palette::night);
  hub.UIA.desc = makeLabel(menu.gameObject(), "desc", "", 26, {0, 95}, {700, 70}, palette::leather);
  hub.UIA.choice1 = choiceButton(menu.gameObject(), "choice1", -230.0f);
  hub.UIA.choice2 = choiceButton(menu.gameObject(), "choice2", 0.0f);
  hub.UIA.choice3 = choiceButton(menu.gameObject(), "choice3", 230.0f);
  hub.UIA.actionLabels = actionLabels();
  hub._action = menu.gameObject();

  // The dialogue box.
  RectTransform& box = makeFullScreen(root, "dialogueBox");
  makePanel(box.gameObject(), "shade", {{0, 0}, {1280, 720}}, palette::night.withAlpha(0.45f));
  makePanel(box.gameObject(), "board", {{0, 0}, {640, 320}}, palette::paper);
  hub.UID.header =
      makeLabel(box.gameObject(), "header", "", 40, {0, 110}, {600, 50}, palette::night);
  hub.UID.desc = makeLabel(box.gameObject(), "desc", "", 24, {0, 30}, {600, 100}, palette::leather);
  // OK spans -90 to 90 and overlaps both YES (-200 to -20) and NO (20 to 200). Whoever opens the
  // box should show either OK or the pair, and switch off the rest.
  hub.UID.btnOK = makeButton(box.gameObject(), "btnOK", "OK", {{0, -100}, {180, 70}});
  hub.UID.btnY = makeButton(box.gameObject(), "btnY", "YES", {{-110, -100}, {180, 70}});
  hub.UID.btnN = makeButton(box.gameObject(), "btnN", "NO", {{110, -100}, {180, 70}});
  hub.db = box.gameObject();

  // The pause menu (the loot store and the notoriety board hang their pages on it).
  RectTransform& pausePanel = makeFullScreen(root, "pauseMenu");
  makePanel(pausePanel.gameObject(), "shade", {{0, 0}, {1280, 720}},
            palette::night.withAlpha(0.6f));
  makeLabel(pausePanel.gameObject(), "title", "PAUSED", 64, {0, 140}, {600, 80}, palette::dust)
      .outline = true;
  hub.HUD.locationName = makeLabel(pausePanel.gameObject(), "location", "Outskirts", 30, {0, 70},
                                   {600, 40}, palette::paper);
  hub.HUD.resumeBtn =
      makeButton(pausePanel.gameObject(), "resume", "RESUME", {{0, -60}, {260, 80}});
  hub._pause = pausePanel.gameObject();

  // The D-pad, on phones.
  if (engine.input().isMobile()) {
    DpadControl& pad = makeDpad(root);
    pad.btnSide = anchored(root, "btnSide", {1, 0}, {-50, 0}, {10, 10});
    hub.dpad = pad;
  }

  // These three start closed. The hub keeps their root objects in _action, db and _pause, so
  // activating one root shows or hides its whole panel.
  menu.gameObject().setActive(false);
  box.gameObject().setActive(false);
  pausePanel.gameObject().setActive(false);
}

}  // namespace drovan
