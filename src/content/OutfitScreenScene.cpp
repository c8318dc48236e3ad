/*
 * Puts together the screen where Keld tries on outfits and looks over worlds: a 3D stage with him
 * on it, and a canvas of tabs, labels and buttons in front. buildOutfitScreen sets the order: the
 * stage yields the model, then one AccessoriesDynamics is made, and the later steps store pointers
 * to what they built in it, so it ends up holding the handles to the whole screen. The tab
 * builders fill its elements_select, and an animator on their common parent switches between them.
 * That animator finds its targets by object name, so the names given here and those in
 * tabController must agree.
 */
#include "content/OutfitScreenScene.h"

#include <array>
#include <string>

#include "content/KeldOutfits.h"
#include "content/TitleScreenScene.h"
#include "frontend/fixMasking.h"
#include "frontend/fixedRotate.h"
#include "frontend/quickTranslate.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"
#include "store/AccessoriesDynamics.h"
#include "store/gameWorldTab.h"
#include "store/outfitChanging.h"

namespace drovan {

namespace {

namespace L = outfitLayout;
using namespace titleParts;

constexpr Color kPanel = palette::night.withAlpha(0.72f);
// The two tab colours serve both as the buttons' first colours and as keys in tabController, so
// the lit button looks the same before and after the animator first runs.
constexpr Color kTabOn = palette::rust;
constexpr Color kTabOff{0.30f, 0.19f, 0.12f, 1.0f};

// A label that reads `spanish` while the language setting is Español.
Text& bilingual(Text& label, const std::string& spanish) {
  // The label keeps its English text and the Spanish sits on a component beside it. Handing the
  // label back lets a call wrap makeLabel directly.
  label.gameObject().addComponent<quickTranslate>().translatedToESP = spanish;
  return label;
}

RectTransform& bilingualButton(GameObject& parent, const std::string& name,
                               const std::string& english, const std::string& spanish,
                               const CanvasBox& box, Color color = palette::rust,
                               float fontSize = 30.0f) {
  RectTransform& button = makeButton(parent, name, english, box, color, fontSize);
  // The caption is looked up as the button's first child. If that child carries no Text, the
  // button is still returned, just without a Spanish caption.
  if (Text* label = button.transform().getChild(0).gameObject().getComponent<Text>())
    bilingual(*label, spanish);
  return button;
}

Image& icon(GameObject& parent, const std::string& name, const std::string& sprite,
            const CanvasBox& box, Color color = palette::dust) {
  Image& img = makePanel(parent, name, box, color);
  img.sprite = "icon:" + sprite;
  // Icons lie on top of buttons and panels, so they let the pointer through to what is beneath.
  img.raycastTarget = false;
  return img;
}

// The model's controller: standing at ease, and "CHANGE", a turn on the spot with the hand
// held out, back to standing.
std::shared_ptr<const AnimatorController> modelController() {
  // Built on the first call and shared afterwards. No transition leads into "CHANGE", so it has to
  // be played by name; it then falls back to "idle" by itself. The yaw keys run 0, 200, 360, a
  // whole turn, so the model ends facing the way it began.
  static const auto controller =
      AnimatorControllerBuilder("outfitModel")
          .state("idle")
          .length(3.0f)
          .loop()
          .state("CHANGE")
          .clip("deal")
          .length(0.9f)
          .localEulerAngles("", {{0.0f, {0, 0, 0}}, {0.5f, {0, 200, 0}}, {1.0f, {0, 360, 0}}})
          .transition("CHANGE", "idle")
          .exitTime(1.0f)
          .fixedDuration(0.15f)
          .defaultState("idle")
          .build();
  return controller;
}

// The tabs: "A" shows the outfits, "B" the worlds; the tab button of the open tab is lit.
std::shared_ptr<const AnimatorController> tabController() {
  // Each state writes both tabs' active flags and both button colours, so nothing of the other
  // state is left over after a switch. There are no transitions: a state stays until the other one
  // is played by name. Only the tab being opened fades in, since the other is inactive from the
  // first key.
  static const auto controller = AnimatorControllerBuilder("outfitTabs")
                                     .state("A")
                                     .length(0.2f)
                                     .active("OutfitsTab", {{0.0f, true}})
                                     .active("WorldsTab", {{0.0f, false}})
                                     .imageColor("btnA", {{0.0f, kTabOn}})
                                     .imageColor("btnB", {{0.0f, kTabOff}})
                                     .canvasAlpha("OutfitsTab", {{0.0f, 0.0f}, {1.0f, 1.0f}})
                                     .state("B")
                                     .length(0.2f)
                                     .active("OutfitsTab", {{0.0f, false}})
                                     .active("WorldsTab", {{0.0f, true}})
                                     .imageColor("btnA", {{0.0f, kTabOff}})
                                     .imageColor("btnB", {{0.0f, kTabOn}})
                                     .canvasAlpha("WorldsTab", {{0.0f, 0.0f}, {1.0f, 1.0f}})
                                     .defaultState("A")
                                     .build();
  return controller;
}

// Keld on a sandy rise in front of the camera, lit by the low sun; returns the model.
MeshRenderer& buildStage(Engine& engine) {
  // Camera and target share x = 0.75 while Keld stands at x = -0.55. He is therefore 1.3 off the
  // view's axis, which leaves the other side of the picture free for the tabs.
  Camera& cam = makeCamera(engine, {0.75f, 1.45f, -5.6f}, {0.75f, 1.2f, 0.0f}, palette::sky);
  cam.fieldOfView = 40.0f;
  cam.farClipPlane = 600.0f;
  makeSun(engine, {-60.0f, 26.0f, 260.0f}, 46.0f);
  GameObject& bg = engine.createObject("BG");
  bg.transform().setPosition({0.0f, 0.0f, 40.0f});
  makeMesaDesert(engine, bg);
  makeProp(engine, "Rise", "cylinder", {-0.55f, -0.05f, 0.0f}, {2.6f, 0.1f, 2.6f},
           flatMaterial("rise", palette::paperDark, "sand"));
  MeshRenderer& model = makeProp(engine, "KeldModel", "figure:keld", {-0.55f, 0.0f, 0.0f},
                                 Vector3::one(), flatMaterial("model", palette::rust));
  // Turn holds Keld's place and his resting yaw of 200 degrees. The "CHANGE" keys write the
  // model's own local rotation, so without this parent they would overwrite the resting yaw and he
  // would face another way.
  GameObject& turn = engine.createObject("Turn");
  turn.transform().setPosition({-0.55f, 0.0f, 0.0f});
  turn.transform().setRotation(Quaternion::euler(0, 200.0f, 0));
  model.transform().setParent(&turn.transform(), false);
  // The prop was made at x = -0.55, which Turn now supplies. Left in place, that offset would be
  // applied a second time, on top of the parent's.
  model.transform().setLocalPosition({});
  model.transform().setLocalRotation(Quaternion::identity());
  Animator& a = model.gameObject().addComponent<Animator>(modelController());
  a.applyRootMotion = false;
  return model;
}

void buildOutfitsTab(GameObject& select, AccessoriesDynamics& ad) {
  GameObject& tab = makePanelGroup(select, "OutfitsTab").gameObject();
  auto& es = ad.elements_select;
  const auto& outfits = keldOutfits();
  static constexpr std::array<const char*, 5> kIcons = {"shirt", "cloak", "poncho", "leather-vest",
                                                        "fur-shirt"};
  // Each pass adds one entry to skinElement and one to ownedMarks, so index i means the same
  // outfit in both lists and in keldOutfits. Skipping an outfit here would shift the ones after
  // it.
  for (std::size_t i = 0; i < outfits.size(); ++i) {
    const KeldOutfit& o = outfits[i];
    // Buttons are 70 high on a pitch of 82, leaving gaps of 12. The fifth is centred at 210 - 4 *
    // 82 = -118 and ends at -153, above the buy button's top edge at -183; a sixth would overlap
    // it.
    const CanvasBox box = L::skinElement(static_cast<int>(i));
    RectTransform& button = makeButton(tab, "skin_" + o.key, "", box, palette::leather, 26.0f);
    GameObject& b = button.gameObject();
    // A round medallion behind the icon: a square plate drawn only inside a round mask.
    Image& medal = makePanel(b, "Medal", L::kMedal, Color::white());
    // The mask takes its shape from this sprite, and the white graphic itself is not shown. The
    // plate must be a child of the medallion to be clipped by it.
    medal.sprite = "round";
    medal.raycastTarget = false;
    Mask& mask = medal.gameObject().addComponent<Mask>();
    mask.shape = MaskShape::Image;
    mask.showMaskGraphic = false;
    Image& plate = makePanel(medal.gameObject(), "Plate", {{}, L::kMedal.size}, L::kMedalColor);
    plate.raycastTarget = false;
    plate.gameObject().addComponent<fixMasking>();
    // The icon table has five entries, matched by index; the test keeps a longer outfit list from
    // reading past its end and gives the extra outfits the hat.
    icon(b, "Icon", i < kIcons.size() ? kIcons[i] : "western-hat", {L::kMedal.center, {46, 46}},
         palette::dust);
    // The button was made with an empty caption because the name needs its own place: it spans x
    // from -160 to 140, between the medallion, which ends at -175, and the owned mark, which
    // starts at 185.
    Text& name = makeLabel(b, "Name", o.name.english, 26.0f, {-10.0f, 0.0f}, {300.0f, 40.0f},
                           palette::dust, TextAnchor::MiddleLeft);
    name.outline = true;
    name.outlineColor = palette::night.withAlpha(0.6f);
    bilingual(name, o.name.spanish);
    GameObject& mark =
        icon(b, "Owned", "check-mark", {{205.0f, 0.0f}, {40, 40}}, palette::sage).gameObject();
    es.skinElement.push_back(&button);
    es.ownedMarks.push_back(&mark);
  }
  // The price tag and the buy button show while the outfit on the model is not his yet, the
  // padlock over him with them.
  GameObject& tag = createElement(tab, "lootLabel").gameObject();
  // Button and price tag are both children of lootLabel, so switching that one object shows or
  // hides the pair; the padlock hangs from the tab and is switched separately. The price is
  // written out in both captions and again on the tag, so the three texts must change together.
  RectTransform& buy = bilingualButton(tag, "buySkinBtn", "BUY  $250", "COMPRAR  $250",
                                       L::buySkinBtn, {0.30f, 0.42f, 0.22f, 1.0f});
  Image& price = makePanel(tag, "PriceTag", {{-485.0f, 5.0f}, {110.0f, 42.0f}}, palette::paper);
  Text& priceText =
      makeLabel(price.gameObject(), "Price", "$250", 28.0f, {}, {120.0f, 46.0f}, palette::night);
  priceText.raycastTarget = false;
  GameObject& lock =
      icon(tab, "locked", "padlock", {{-485.0f, 60.0f}, {64, 64}}, palette::sand).gameObject();
  es.buySkinBtn = &buy;
  es.lootLabel = &tag;
  es.locked = &lock;
}

void buildWorldsTab(GameObject& select, AccessoriesDynamics& ad) {
  GameObject& tab = makePanelGroup(select, "WorldsTab").gameObject();
  // Starts closed, in step with the tab animator's default state "A".
  tab.setActive(false);
  struct Offer {
    const char* name;
    int price;
    const char* icon;
    Color banner;
    gameWorldTab::worldready style;
  };
  // The order of this table matters beyond the layout: the row number becomes the offer's
  // GlobalSaveID and its place in mapElement. Add new offers at the end, or the existing ones
  // change their IDs.
  static constexpr Offer kOffers[] = {
      {"PAINTED DESERT",
       600,
       "desert",
       {0.78f, 0.42f, 0.24f, 1.0f},
       gameWorldTab::worldready::available},
      {"SIERRA PASS",
       900,
       "mountains",
       {0.36f, 0.46f, 0.56f, 1.0f},
       gameWorldTab::worldready::available},
      {"GOLD COUNTRY",
       1500,
       "gold-mine",
       {0.62f, 0.52f, 0.22f, 1.0f},
       gameWorldTab::worldready::unavailable},
  };
  int i = 0;
  for (const Offer& o : kOffers) {
    const CanvasBox box = L::mapElement(i);
    Image& face = makePanel(tab, std::string("world_") + std::to_string(i), box, kPanel);
    GameObject& b = face.gameObject();
    b.tag = "Finish";
    gameWorldTab& world = b.addComponent<gameWorldTab>();
    world.WorldName = o.name;
    world.WorldPrice = o.price;
    world.GlobalSaveID = i;
    world._style = o.style;
    // At 472 x 122 the picture leaves a rim of 4 units of the 480 x 130 face visible all round.
    // The tint is its child and so moves with it, and both let the pointer through to the face.
    Image& slider = makePanel(b, "slider", {{0.0f, 0.0f}, {472.0f, 122.0f}}, Color::white());
    slider.sprite = "vignette";
    slider.raycastTarget = false;
    Image& tint = makePanel(slider.gameObject(), "Banner", {{0.0f, 0.0f}, {472.0f, 122.0f}},
                            o.banner.withAlpha(0.55f));
    tint.raycastTarget = false;
    world._references.slider = &slider;
    world._references.worldIcon =
        &icon(b, "worldIcon", o.icon, {{-180.0f, 0.0f}, {90, 90}}, Color::white());
    // Title and price are made blank and handed over through _references; the values themselves
    // travel as WorldName and WorldPrice.
    Text& title = makeLabel(b, "title", "", 30.0f, {40.0f, 22.0f}, {330.0f, 40.0f}, Color::white(),
                            TextAnchor::MiddleLeft);
    title.outline = true;
    title.outlineColor = palette::night.withAlpha(0.8f);
    Text& price = makeLabel(b, "priceTitle", "", 26.0f, {40.0f, -24.0f}, {330.0f, 36.0f},
                            Color::white(), TextAnchor::MiddleLeft);
    price.outline = true;
    price.outlineColor = palette::night.withAlpha(0.8f);
    world._references.title = &title;
    world._references.priceTitle = &price;
    world._references.priceColor = palette::sand;
    ad.elements_select.mapElement.push_back(face.gameObject().getComponent<RectTransform>());
    ++i;
  }
}

}  // namespace

void buildOutfitScreen(Engine& engine) {
  // A screen started on its own brings a game state; a persistent one wins.
  makeGameState(engine);
  MeshRenderer& model = buildStage(engine);

  GameObject& controller = engine.createObject("AccessoriesDynamics");
  AccessoriesDynamics& ad = controller.addComponent<AccessoriesDynamics>();
  AudioSource& sfx = controller.addComponent<AudioSource>();
  sfx.playOnAwake = false;
  ad.sfx = &sfx;
  // The list is told apart by position alone: 0 chime, 1 click, 2 coin, 3 slam. Replace a sound in
  // its own slot rather than reordering.
  ad.sClips = {soundClip(engine, "chime", 0.7f), soundClip(engine, "click", 0.08f),
               soundClip(engine, "coin", 0.5f), soundClip(engine, "slam", 0.4f)};

  // This sits on the model beside its Animator, and it and AccessoriesDynamics point at each
  // other, so both must exist before the links are made.
  outfitChanging& oc = model.gameObject().addComponent<outfitChanging>();
  oc.anim = model.gameObject().getComponent<Animator>();
  oc.AD = &ad;
  oc.availableFits = screenFits(model);
  ad.OC = &oc;

  ParticleEffect& sparkle =
      makeBurstEffect(engine, "boughtParticles", {1.0f, 0.86f, 0.3f, 1.0f},
                      {1.0f, 0.95f, 0.7f, 0.0f}, 40, 0.12f, 2.6f, 1.1f, -1.5f, "round");
  // It bursts from Keld and stays level while he turns.
  sparkle.transform().setParent(&model.transform(), false);
  // Set after parenting, so it is an offset from the model: 1.2 above his feet.
  sparkle.transform().setLocalPosition({0.0f, 1.2f, 0.0f});
  sparkle.gameObject().addComponent<fixedRotate>();
  ad.boughtParticles = &sparkle;

  Canvas& canvas = createCanvas(engine, "OutfitCanvas", 0);
  GameObject& root = canvas.gameObject();
  makeVignette(root).color = palette::night.withAlpha(0.45f);

  // The loot carried, and the name and bonus of the outfit on the model.
  Image& loot = makePanel(root, "LootBox", L::lootBox, kPanel);
  icon(loot.gameObject(), "Cash", "money-stack", {{-70.0f, 0.0f}, {40, 40}}, palette::sage);
  ad.lootVisual = &makeLabel(loot.gameObject(), "lootVisual", "$0", 30.0f, {20.0f, 0.0f},
                             {150.0f, 44.0f}, palette::sand);
  Text& name = makeHeader(root, "OutfitName", "", 44.0f, {-330.0f, 235.0f});
  ad.OutfitName = &name;
  Text& bonus =
      makeLabel(root, "OutfitBonus", "", 24.0f, {-330.0f, 188.0f}, {600.0f, 34.0f}, palette::sand);
  bonus.outline = true;
  bonus.outlineColor = palette::night;
  ad.OutfitBonus = &bonus;

  // The tabs and their buttons, under the tab animator.
  RectTransform& select = makeFullScreen(root, "Select");
  auto& es = ad.elements_select;
  // Both buttons and both tabs are direct children of Select because the controller names them
  // relative to the object that carries the Animator.
  es.btnA = &bilingualButton(select.gameObject(), "btnA", "OUTFITS", "TRAJES", L::btnA, kTabOn);
  es.btnB = &bilingualButton(select.gameObject(), "btnB", "WORLDS", "MUNDOS", L::btnB, kTabOff);
  buildOutfitsTab(select.gameObject(), ad);
  buildWorldsTab(select.gameObject(), ad);
  // Added last, once the four children that its curves name are there.
  es.anim = &select.gameObject().addComponent<Animator>(tabController());

  // The detail box: its tab peeks up from the bottom edge; a tap slides it up.
  Image& box = makePanel(root, "detailBox", {L::kDetailHidden, L::kDetailSize}, kPanel);
  Image& strip = makePanel(box.gameObject(), "Tab",
                           {{0.0f, L::kDetailSize.y * 0.5f - 22.0f}, {L::kDetailSize.x, 44.0f}},
                           palette::leather);
  strip.raycastTarget = false;
  bilingual(makeLabel(strip.gameObject(), "Caption", "DETAILS", 24.0f, {}, {300.0f, 40.0f},
                      palette::sand),
            "DETALLES");
  ad.OutfitDetails = &makeLabel(box.gameObject(), "OutfitDetails", "", 22.0f, {0.0f, -22.0f},
                                {480.0f, 150.0f}, palette::dust, TextAnchor::UpperLeft);
  ad.detailBox = box.gameObject().getComponent<RectTransform>();
  // Hidden comes first and shown second; the order is the only thing that tells the two positions
  // apart.
  ad.detailsPos = {L::kDetailHidden, L::kDetailShown};

  // Hangs from the root and not from Select, so it stays up whichever tab is open.
  ad.btn_confirm = &bilingualButton(root, "btn_confirm", "CONFIRM", "CONFIRMAR", L::btn_confirm);
  ad.fader = &makeFader(engine, kFadeInSeconds);
}

}  // namespace drovan
