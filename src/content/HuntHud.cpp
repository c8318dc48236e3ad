// The hunt's interface: the stand chooser's panel; the hunting buttons (fire, the ammunition
// plate that doubles as the reload area, the gun that opens the selector, the scan, the towns,
// pause); the reticle; the town panel with its nine rows; the banner with its yes / no prompt;
// the notification plate; the selector wheel; the fade; and on phones the D-pad.

#include <algorithm>
#include <string>

#include "content/HuntContent.h"
#include "content/SceneKit.h"
#include "frontend/buttonAnim.h"
#include "hunting/HUNTWeaponChange.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/animalHPBar.h"
#include "hunting/huntPos.h"
#include "hunting/huntingMaster.h"
#include "hunting/huntingRegion.h"
#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace drovan {

namespace {

// Changes the label in place and hands the same reference back, so it can wrap makeLabel inside an
// assignment. Turning raycastTarget off matters for captions on buttons: a label that caught the
// tap would keep it from the button beneath.
Text& outlined(Text& t) {
  t.outline = true;
  t.outlineColor = palette::night.withAlpha(0.8f);
  t.outlineDistance = {2, -2};
  t.raycastTarget = false;
  return t;
}

// Puts an animator on unscaled time, so its clip keeps its pace when the game's time scale is
// slowed or stopped.
Animator& unscaled(Animator& a) {
  a.updateMode = AnimatorUpdateMode::UnscaledTime;
  return a;
}

// Pins both anchors to one point of the parent, so sizeDelta is the element's real size and
// anchoredPosition is an offset from that point. The offset itself isn't converted: {0, -60} with
// anchor {0.5, 1} means 60 units below the middle of the parent's top edge.
RectTransform& anchored(RectTransform& r, Vector2 anchor) {
  r.anchorMin = r.anchorMax = anchor;
  return r;
}

// A square image that lets taps through to its parent. The size is both width and height, so a
// sprite that isn't square is fitted to a square rectangle.
Image& icon(GameObject& parent, const char* sprite, Vector2 at, float size, Color c) {
  RectTransform& rt = createElement(parent, "icon");
  rt.anchoredPosition = at;
  rt.sizeDelta = {size, size};
  Image& img = rt.gameObject().addComponent<Image>();
  img.sprite = sprite;
  img.color = c;
  img.raycastTarget = false;
  return img;
}

// A round button with an icon and a caption under it.
RectTransform& roundButton(GameObject& parent, const std::string& name, const char* sprite,
                           const char* caption, Vector2 at, float size, Vector2 anchor) {
  RectTransform& rt = createElement(parent, name);
  anchored(rt, anchor);
  rt.anchoredPosition = at;
  rt.sizeDelta = {size, size};
  Image& face = rt.gameObject().addComponent<Image>();
  face.sprite = "circle";
  face.color = palette::darkWood.withAlpha(0.8f);
  // The icon has to stay the button's first child, because buildHuntHud fetches the gun's
  // silhouette from the "cycle" button with getChild(0).
  icon(rt.gameObject(), sprite, {0, 6}, size * 0.55f, palette::sand);
  // The caption scales with the button but never drops below size 20: a 190 button gets 30.4,
  // while a 110 button would get 17.6 and is held at 20.
  outlined(makeLabel(rt.gameObject(), "caption", caption, std::max(20.0f, size * 0.16f),
                     {0, -size * 0.33f}, {size * 1.2f, size * 0.2f}, palette::dust));
  rt.gameObject().addComponent<buttonAnim>();
  return rt;
}

// The banner's animator. The empty path is the object that carries the animator and "Plank" is its
// child, so the names must match those built in buildHuntHud. The one transition runs from PROMPT
// END to CLEAR when the clip is over; no transition leads into PROMPT or CAPTURED, so those states
// have to be played by name.
std::shared_ptr<const AnimatorController> huntBanner() {
  using B = AnimatorControllerBuilder;
  // Built on the first call and shared by later ones. In the chain, each length and curve belongs
  // to the state named last before it, so moving a line can hand it to another state.
  static const auto c = B("huntBanner")
                            .state("CLEAR")
                            .canvasAlpha("", {{0, 0}}, true)
                            .state("PROMPT")
                            .length(0.5f)
                            .canvasAlpha("", {{0, 0}, {0.4f, 1}})
                            .anchoredPosition("Plank", {{0, {0, 420}}, {0.6f, {0, 140}}})
                            .state("PROMPT END")
                            .length(0.6f)
                            .canvasAlpha("", {{0, 1}, {1, 0}})
                            .anchoredPosition("Plank", {{0, {0, 140}}, {1, {0, 420}}})
                            .state("CAPTURED")
                            .length(2.0f)
                            .canvasAlpha("", {{0, 0}, {0.1f, 1}})
                            .localScale("Plank", {{0, {2.2f, 2.2f, 1}}, {0.15f, {1, 1, 1}}})
                            .anchoredPosition("Plank", {{0, {0, 140}}}, true)
                            .defaultState("CLEAR")
                            .transition("PROMPT END", "CLEAR")
                            .exitTime(1.0f)
                            .duration(0.0f)
                            .build();
  return c;
}

// One full clockwise turn of the child named "wheel" in a single state. A point in the clip
// therefore stands for an angle, 0.44 of the way being 158.4 degrees, and buildSelector places its
// slots by the same fractions.
std::shared_ptr<const AnimatorController> wheelTurn() {
  using B = AnimatorControllerBuilder;
  static const auto c = B("huntWheel")
                            .state("CYCLE")
                            .length(1.0f)
                            .localEulerAngles("wheel", {{0, {0, 0, 0}}, {1, {0, 0, -360}}})
                            .build();
  return c;
}

void registerNotifTemplate(Engine& engine) {
  // Templates belong to the engine, not to one scene, so a second hunting scene finds the name
  // taken and leaves the first registration in place.
  if (engine.hasTemplate("huntNotif")) return;
  // The builder captures nothing and works on the engine passed to it, so it can be kept and run
  // long after this function has returned.
  engine.addTemplate("huntNotif", [](Engine& e) -> GameObject& {
    GameObject& o = e.createObject("notif");
    o.tag = "notif";
    RectTransform& rt = o.addComponent<RectTransform>();
    // Anchored to its parent's top right corner, with no position set here; whoever creates the
    // plate has to place it in the stack.
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.sizeDelta = {560, 64};
    Image& plate = o.addComponent<Image>();
    plate.color = palette::darkWood.withAlpha(0.85f);
    plate.raycastTarget = false;
    outlined(makeLabel(o, "text", "", 28, {0, 0}, {540, 56}, palette::sand));
    return o;
  });
}

// An animal's health bar: its name over a fill bar, made for each animal with a bar spot.
void registerHealthBarTemplate(Engine& engine) {
  if (engine.hasTemplate("huntHPBar")) return;
  engine.addTemplate("huntHPBar", [](Engine& e) -> GameObject& {
    GameObject& o = e.createObject("animalHPBar");
    RectTransform& rt = o.addComponent<RectTransform>();
    rt.sizeDelta = {180, 50};
    // With the pivot in the middle of the bottom edge, the bar stands on the point it is placed at
    // instead of being centred over it.
    rt.pivot = {0.5f, 0.0f};
    CanvasGroup& cg = o.addComponent<CanvasGroup>();
    // Starts invisible. The same group goes to animalHPBar below as cg, which gives that component
    // the means to show the bar.
    cg.alpha = 0.0f;
    cg.blocksRaycasts = false;
    Text& name = outlined(makeLabel(o, "name", "", 22, {0, 36}, {260, 28}, palette::dust));
    makePanel(o, "back", {{0, 12}, {150, 16}}, palette::night.withAlpha(0.75f)).raycastTarget =
        false;
    // The fill is 144 by 10 on a back of 150 by 16, which leaves a dark rim of 3 units all round.
    // It is a Filled image, so health is shown by its fill amount and its rectangle stays as it
    // is.
    Image& fill = makePanel(o, "fill", {{0, 12}, {144, 10}}, Color{0.45f, 0.85f, 0.35f, 1});
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.raycastTarget = false;
    animalHPBar& bar = o.addComponent<animalHPBar>();
    bar.bar = fill;
    bar.nem = name;
    bar.cg = cg;
    return o;
  });
}

// One advantage's heading, colour and description, with the Spanish heading and description after
// them. Plain character pointers allow the table below to be constexpr.
struct AdvantageText {
  const char* h1;
  Color colour;
  const char* more;
  const char* h1Es;
  const char* moreEs;
};
// The order counts: buildChooser copies entry i into positionDetailRef[i], so moving a row changes
// which text belongs to that index. A new row also needs the array size here and the loop's limit
// of 5 raised.
constexpr AdvantageText kAdvantages[5] = {
    {"SAFE SPOT",
     {0.55f, 0.85f, 0.45f, 1},
     "Cover at your back. Charging beasts have a long way round to reach you.",
     "LUGAR SEGURO",
     "Cubierto por detrás. A las fieras les cuesta llegar hasta ti."},
    {"HIGH GROUND",
     {0.55f, 0.75f, 0.95f, 1},
     "You see the whole field from up here, and the herds see less of you.",
     "TERRENO ALTO",
     "Desde aquí ves todo el campo, y los rebaños te ven menos."},
    {"LOW GROUND",
     {0.95f, 0.80f, 0.45f, 1},
     "Down by the water, where the animals come to drink. They spot you sooner.",
     "TERRENO BAJO",
     "Junto al agua, donde los animales vienen a beber. Te ven antes."},
    {"OPEN GROUND",
     {0.95f, 0.92f, 0.85f, 1},
     "Nothing for you and nothing against you. A fair place to hunt from.",
     "TERRENO ABIERTO",
     "Nada a favor ni en contra. Un buen lugar para cazar."},
    {"HIGH RISK",
     {0.95f, 0.40f, 0.30f, 1},
     "Right among the game: plenty to shoot, and plenty that can charge you.",
     "ALTO RIESGO",
     "Justo entre las presas: mucho que cazar, y mucho que puede embestirte."},
};

// Builds the stand chooser's panel, hidden at first, and hands its parts to the chooser. The title
// hangs from the top edge while the card, arrows and confirm button stand on the bottom edge, so
// the middle of the view stays free on screens of different shapes.
void buildChooser(GameObject& ui, huntPos& chooser) {
  RectTransform& panel = makePanelGroup(ui, "chooser");
  chooser.hea = panel.gameObject().getComponent<CanvasGroup>();
  panel.gameObject().getComponent<CanvasGroup>()->alpha = 0.0f;
  GameObject& p = panel.gameObject();
  RectTransform& top = anchored(makeElement(p, "title", {{0, -60}, {720, 70}}), {0.5f, 1});
  top.gameObject().addComponent<Image>().color = palette::darkWood.withAlpha(0.85f);
  outlined(makeLabel(top.gameObject(), "text", "CHOOSE YOUR STAND", 40, {0, 0}, {700, 60},
                     palette::sand));
  RectTransform& card = anchored(makeElement(p, "card", {{0, 150}, {760, 190}}), {0.5f, 0});
  card.gameObject().addComponent<Image>().color = palette::paper.withAlpha(0.92f);
  chooser.posDetailHEADER =
      outlined(makeLabel(card.gameObject(), "header", "", 40, {0, 55}, {700, 50}, palette::sand));
  Text& detail =
      makeLabel(card.gameObject(), "detail", "", 26, {0, -20}, {700, 90}, palette::night);
  detail.raycastTarget = false;
  chooser.posDetail = detail;
  // Makes one arrow button and adds its two images to chooser.arr, disc first and arrow second. As
  // "back" is made before "next", the list ends up as back disc, back arrow, next disc, next
  // arrow.
  auto arrow = [&](const char* name, float x, float turn) -> RectTransform& {
    RectTransform& rt = anchored(makeElement(p, name, {{x, 150}, {120, 120}}), {0.5f, 0});
    Image& back = rt.gameObject().addComponent<Image>();
    back.sprite = "circle";
    back.color = palette::rust;
    Image& a = icon(rt.gameObject(), "icon:plain-arrow", {0, 0}, 80, palette::dust);
    // The sprite points down when unturned, as the selector's "down" button shows, so -90 turns it
    // to the left and 90 to the right.
    a.getComponent<RectTransform>()->setLocalRotationZ(turn);
    chooser.arr.emplace_back(back);
    chooser.arr.emplace_back(a);
    rt.gameObject().addComponent<buttonAnim>();
    return rt;
  };
  chooser.backArro = arrow("back", -470, -90);
  chooser.nextArro = arrow("next", 470, 90);
  RectTransform& confirm =
      makeButton(p, "confirm", "HUNT HERE", {{0, 30}, {320, 80}}, palette::rust, 34);
  anchored(confirm, {0.5f, 0});
  chooser.confirmBtn = confirm;
  for (size_t i = 0; i < 5; ++i) {
    const AdvantageText& a = kAdvantages[i];
    chooser.positionDetailRef[i] = {a.h1, a.colour, a.more, a.h1Es, a.moreEs};
  }
}

// Builds the panel listing the towns and fills the entries hr.cityBars already has, so that
// container must have its size before this runs. The pieces laid on the panel have raycastTarget
// off, which lets a tap anywhere on it reach the panel itself.
void buildTownPanel(GameObject& ui, huntingMaster& hm, huntingRegion& hr) {
  RectTransform& panel = makeElement(ui, "townPanel", {{0, 20}, {760, 600}});
  panel.gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
  // The panel starts both transparent and shrunk to nothing, so opening it means bringing back the
  // scale as well as the alpha.
  panel.setLocalScale({0.0f, 0.0f, 1.0f});
  Image& back = panel.gameObject().addComponent<Image>();
  back.color = palette::paper.withAlpha(0.96f);
  GameObject& p = panel.gameObject();
  makePanel(p, "border", {{0, 0}, {730, 570}}, palette::paperDark.withAlpha(0.4f)).raycastTarget =
      false;
  makePanel(p, "inner", {{0, 0}, {716, 556}}, palette::paper).raycastTarget = false;
  makeLabel(p, "title", "TOWNS HURT BY THIS HUNT", 34, {0, 250}, {700, 44}, palette::rust)
      .raycastTarget = false;
  makeLabel(p, "hint", "Every point you bag here costs these towns their share.", 20, {0, 216},
            {700, 28}, palette::leather)
      .raycastTarget = false;
  for (size_t i = 0; i < hr.cityBars.size(); ++i) {
    // The first row sits at 150 and the others at 120 - 46i: row 1 at 74, row 8 at -248. The wider
    // first gap of 76 leaves room for the "most" line. A tenth row would land at -294, over the
    // "tap to close" text at -272.
    const float y = i == 0 ? 150.0f : 150.0f - 30.0f - 46.0f * static_cast<float>(i);
    const float size = i == 0 ? 34.0f : 24.0f;
    Text& label = makeLabel(p, "city" + std::to_string(i), "", size, {-170, y}, {340, 40},
                            palette::night, TextAnchor::MiddleLeft);
    label.raycastTarget = false;
    label.outline = true;
    label.outlineColor = palette::paperDark.withAlpha(0.6f);
    if (i == 0) {
      // This line is a child of the first town's label, so it moves with it and can be reached
      // through it.
      makeLabel(label.gameObject(), "most", "", 20, {0, -30}, {340, 26}, palette::rust,
                TextAnchor::MiddleLeft)
          .raycastTarget = false;
    }
    makePanel(p, "barBack" + std::to_string(i), {{180, y}, {300, 24}},
              palette::night.withAlpha(0.5f))
        .raycastTarget = false;
    Image& bar = makePanel(p, "bar" + std::to_string(i), {{180, y}, {292, 18}},
                           Color{0.75f, 0.2f, 0.12f, 1});
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.raycastTarget = false;
    hr.cityBars[i].cityLabel = label;
    hr.cityBars[i].cityBar = bar;
  }
  makeLabel(p, "close", "tap to close", 20, {0, -272}, {400, 26}, palette::leather).raycastTarget =
      false;
  hm.townStatBG = panel;
}

// Builds the gun selector on a single root that carries the component, its canvas group and its
// animator. The wheel turns inside that root while the texts, arrows and TAKE button stay still
// beside it.
HUNTWeaponChange& buildSelector(GameObject& ui) {
  RectTransform& wheelRoot = makeElement(ui, "selector", {{-860, 0}, {300, 420}});
  HUNTWeaponChange& hwc = wheelRoot.gameObject().addComponent<HUNTWeaponChange>();
  CanvasGroup& cg = wheelRoot.gameObject().addComponent<CanvasGroup>();
  hwc.selectorCG = cg;
  Image& back = wheelRoot.gameObject().addComponent<Image>();
  back.color = palette::darkWood.withAlpha(0.88f);
  GameObject& w = wheelRoot.gameObject();
  // The name "wheel" is the path wheelTurn animates, so renaming this element would leave the clip
  // with nothing to turn.
  RectTransform& wheel = makeElement(w, "wheel", {{0, 60}, {200, 200}});
  Image& wheelImg = wheel.gameObject().addComponent<Image>();
  wheelImg.sprite = "circle";
  wheelImg.color = palette::leather;
  wheelImg.raycastTarget = false;
  icon(wheel.gameObject(), "circle", {0, 0}, 96, palette::night.withAlpha(0.6f));
  // The three slots on the rim, each where the wheel's turn brings it to the top.
  constexpr float kStops[3] = {0.0f, 0.44f, 0.77f};
  for (size_t i = 0; i < 3; ++i) {
    // Each slot is set anticlockwise from the top by the angle the clip will have turned clockwise
    // at that fraction. For 0.44 that is 158.4 degrees, which puts the slot at about (-26, -65);
    // at 0.44 of the clip it has come round to the top. Changing a stop here means changing where
    // the clip is halted too.
    const float a = kStops[i] * 360.0f * Mathf::Deg2Rad;
    const Vector2 at{-std::sin(a) * 70.0f, std::cos(a) * 70.0f};
    icon(wheel.gameObject(), "circle", at, 58, palette::night);
    // Made after its dark disc so that it draws on top. The cancel sign is the starting picture;
    // slotIcons keeps the image so that it can be changed for a gun's.
    Image& slot = icon(wheel.gameObject(), "icon:cancel", at, 44, palette::dust);
    hwc.slotIcons[i] = slot;
  }
  hwc.selector = wheelRoot.gameObject().addComponent<Animator>(wheelTurn());
  hwc.selector->updateMode = AnimatorUpdateMode::UnscaledTime;
  // The hub's silhouette hangs from this label: -60 plus its own 120 gives 60, the height of the
  // wheel's centre. Since it isn't a child of the wheel, it stays upright during a turn, but
  // moving this label moves it as well.
  Text& name = outlined(makeLabel(w, "gunName", "", 32, {0, -60}, {280, 40}, palette::sand));
  // The chosen gun's silhouette in the wheel's hub.
  icon(name.gameObject(), "icon:revolver", {0, 120}, 84, palette::dust);
  Text& sub = outlined(makeLabel(w, "gunSub", "", 22, {0, -96}, {280, 30}, palette::dust));
  Text& ammo = outlined(makeLabel(w, "gunAmmo", "", 24, {0, -126}, {280, 30}, palette::dust));
  // The order is name, second line, ammunition, and the entries are told apart by position alone.
  hwc.gunUI = {Ref<Text>(name), Ref<Text>(sub), Ref<Text>(ammo)};
  auto arrow = [&](const char* n, Vector2 at, float turn) -> RectTransform& {
    RectTransform& rt = makeElement(w, n, {at, {80, 80}});
    Image& b = rt.gameObject().addComponent<Image>();
    b.sprite = "circle";
    b.color = palette::rust;
    icon(rt.gameObject(), "icon:plain-arrow", {0, 0}, 54, palette::dust)
        .getComponent<RectTransform>()
        ->setLocalRotationZ(turn);
    rt.gameObject().addComponent<buttonAnim>();
    return rt;
  };
  hwc.upSelect = arrow("up", {110, 150}, 180);
  hwc.downSelect = arrow("down", {110, -30}, 0);
  RectTransform& take = makeButton(w, "take", "TAKE", {{0, -176}, {200, 58}}, palette::rust, 28);
  hwc.gunSelect = take;
  return hwc;
}

}  // namespace

// Builds the whole interface and wires its parts into the components passed in, which must already
// exist; the selector's component is made here and returned. Elements made later under the same
// parent draw over earlier ones, so the order of the blocks is also the order of the layers.
HUNTWeaponChange& buildHuntHud(Engine& engine, huntingMaster& hm, HuntingUIAdditional& hua,
                               huntingRegion& hr, huntPos& chooser) {
  registerNotifTemplate(engine);
  registerHealthBarTemplate(engine);
  // This has to be the name registerHealthBarTemplate uses, as the bar is created from its
  // template by name.
  hm.nimalBar = "huntHPBar";
  Canvas& canvas = createCanvas(engine, "HuntCanvas", 10);
  GameObject& root = canvas.gameObject();
  // Decides three things below: a phone gets the D-pad, while other devices get the line of mouse
  // help and the "Y / N" hint.
  const bool phone = engine.input().isMobile();

  // The hunting interface as one group (hidden while the prompt or the death holds the scene).
  RectTransform& hudRect = makePanelGroup(root, "huntHUD");
  GameObject& hud = hudRect.gameObject();
  hua.UIE.otherCanvas = hud.getComponent<CanvasGroup>();
  RectTransform& bar = makeFullScreen(hud, "huntUI");
  hm.huntUI = bar;
  RectTransform& btnRect = makePanelGroup(bar.gameObject(), "buttons");
  // The buttons have a group of their own inside the HUD's, so they can be faded or blocked while
  // the town panel, notifications and selector stay as they are.
  hm.FirstPersonRef.UIBtns = btnRect.gameObject().getComponent<CanvasGroup>();
  GameObject& btns = btnRect.gameObject();

  // The reticle.
  RectTransform& ret = makeElement(btns, "aimer", {{0, 0}, {56, 56}});
  Image& aimer = ret.gameObject().addComponent<Image>();
  aimer.sprite = "icon:crosshair";
  aimer.raycastTarget = false;
  hm.aimer = aimer;

  // Offsets run from the bottom right corner to the button's centre: at -140 with a width of 190,
  // its right edge is 45 units from the side of the screen.
  hm.fireBtn = roundButton(btns, "fire", "icon:crosshair", "FIRE", {-140, 150}, 190, {1, 0});
  RectTransform& reload =
      anchored(makeElement(btns, "ammoPlate", {{-245, -50}, {200, 70}}), {1, 1});
  reload.gameObject().addComponent<Image>().color = palette::darkWood.withAlpha(0.8f);
  icon(reload.gameObject(), "icon:bullets", {-68, 0}, 44, palette::sand);
  hm.ammo = outlined(makeLabel(reload.gameObject(), "ammo", "0", 46, {-2, 4}, {70, 60},
                               palette::sand, TextAnchor::MiddleRight));
  hm.ammoSet = outlined(makeLabel(reload.gameObject(), "sets", "/0", 26, {68, -6}, {70, 40},
                                  palette::dust, TextAnchor::MiddleLeft));
  // The whole plate is the reload button. Its icon and both numbers let taps through, so touching
  // the figures works too.
  hm.reloadBtn = reload;
  RectTransform& cycle =
      roundButton(btns, "cycle", "icon:revolver", "GUNS", {-140, 350}, 130, {1, 0});
  hm.cycleBtn = cycle;
  // Child 0 is the icon roundButton adds before the caption. Keeping its image lets the button
  // show another gun's silhouette.
  hm.gunSillhouette = cycle.transform().getChild(0).gameObject().getComponent<Image>();
  RectTransform& scan =
      roundButton(btns, "scan", "icon:binoculars", "SCAN", {-320, 230}, 110, {1, 0});
  // A separate group lets the scan button be dimmed without touching its neighbours.
  scan.gameObject().addComponent<CanvasGroup>();
  hm.scanBtn = scan;
  Image& fuel = makePanel(scan.gameObject(), "fuel", {{0, -64}, {90, 10}}, palette::sand);
  fuel.type = ImageType::Filled;
  fuel.fillMethod = FillMethod::Horizontal;
  fuel.raycastTarget = false;
  hua.scanFuelFill = fuel;
  RectTransform& pause = makeButton(btns, "pause", "", {{-70, -50}, {80, 70}}, palette::rust, 34);
  anchored(pause, {1, 1});
  icon(pause.gameObject(), "icon:pause-button", {0, 0}, 50, palette::dust);
  pause.gameObject().addComponent<buttonAnim>();
  hua.UIE.btn_PAUSE = pause;
  if (!phone) {
    Text& help = outlined(makeLabel(
        btns, "help",
        "Hold the right mouse button to look  -  click to shoot  -  wheel to aim  -  P to pause",
        20, {460, 24}, {880, 28}, palette::dust, TextAnchor::MiddleLeft));
    anchored(*help.getComponent<RectTransform>(), {0, 0});
  }

  // The town button sits at the top; the panel opens over everything.
  RectTransform& towns =
      makeButton(hud, "townStat", "   TOWNS", {{0, -11}, {200, 56}}, palette::leather, 26);
  icon(towns.gameObject(), "icon:village", {-62, 0}, 40, palette::sand);
  towns.anchorMin = towns.anchorMax = {0.5f, 1};
  // With the pivot on the top edge, the offset of -11 is the gap between the button's top and the
  // screen's, whatever the button's height.
  towns.pivot = {0.5f, 1};
  hm.townStatBtn = towns;
  buildTownPanel(hud, hm, hr);

  // Notifications stack from the top right.
  RectTransform& notifs = makeFullScreen(hud, "notifications");
  // The name of the template registered at the start of this function; notifParent below is the
  // full-screen layer the plates are meant to hang under.
  hua.UIE.notif = "huntNotif";
  hua.UIE.notifParent = notifs;

  HUNTWeaponChange& hwc = buildSelector(hud);

  // The banner and the prompt, above the hunting interface.
  RectTransform& banner = makePanelGroup(root, "Banner");
  banner.gameObject().getComponent<CanvasGroup>()->alpha = 0.0f;
  // The name is the path used by huntBanner's clips, and y = 140 is where PROMPT brings the plank
  // to rest and CAPTURED holds it.
  RectTransform& plank = makeElement(banner.gameObject(), "Plank", {{0, 140}, {760, 130}});
  plank.gameObject().addComponent<Image>().color = palette::darkWood;
  makePanel(plank.gameObject(), "grain", {{0, 0}, {740, 110}}, palette::leather).raycastTarget =
      false;
  hua.UIE.transitionTitle =
      outlined(makeLabel(plank.gameObject(), "title", "", 66, {0, 0}, {740, 110}, palette::sand));
  // The animator sits on the banner itself because the clips' empty path fades the canvas group of
  // the object that carries it.
  hua.titleAnim = unscaled(banner.gameObject().addComponent<Animator>(huntBanner()));
  // The prompt hangs from the canvas root, beside the HUD and the banner. Hiding the HUD through
  // otherCanvas therefore leaves YES and NO visible, and the buttons can appear separately from
  // the banner's text.
  RectTransform& prompt = makePanelGroup(root, "Prompt");
  prompt.gameObject().getComponent<CanvasGroup>()->alpha = 0.0f;
  hua.UIE.promptButtons = prompt.gameObject().getComponent<CanvasGroup>();
  RectTransform& yes =
      makeButton(prompt.gameObject(), "yes", "YES", {{-150, -40}, {220, 90}}, palette::rust, 40);
  yes.gameObject().addComponent<buttonAnim>();
  hua.UIE.btn_YES = yes;
  RectTransform& no =
      makeButton(prompt.gameObject(), "no", "NO", {{150, -40}, {220, 90}}, palette::leather, 40);
  no.gameObject().addComponent<buttonAnim>();
  hua.UIE.btn_NO = no;
  if (!phone)
    outlined(
        makeLabel(prompt.gameObject(), "keys", "Y / N", 22, {0, -110}, {300, 30}, palette::dust));

  // Also under the root, so the stand chooser can be shown while the hunting interface is hidden.
  buildChooser(root, chooser);

  if (phone) {
    // One pad serves both the hunt and the stand chooser. It is part of the HUD group and fades
    // with it. On other devices neither dpad field is set here.
    DpadControl& pad = makeDpad(hud);
    hm.dpad = pad;
    chooser.dpad = pad;
  }

  // The hunt's interface and the stand chooser share this one animator, so a fade started by
  // either acts on the same screen cover.
  Animator& fader = unscaled(makeFader(engine, 1.0f));
  hua.fadeAnim = fader;
  chooser.fadeAnim = fader;
  AudioSource& ui = root.addComponent<AudioSource>();
  ui.playOnAwake = false;
  hua.aSource = ui;
  // The clips are told apart by their place in the list, so the repeated "click" entries have to
  // stay: dropping one would shift those after it.
  hua.UIsounds = {soundClip(engine, "chime"),  soundClip(engine, "click"),
                  soundClip(engine, "notice"), soundClip(engine, "slam"),
                  soundClip(engine, "click"),  soundClip(engine, "click")};
  return hwc;
}

}  // namespace drovan
