/*
 * Builds the shop interface in code and holds the price tables behind it. Two constant tables and
 * the horse catalogue are turned into one list of items, made on first use and shared from then
 * on. The screen builder registers the row template, lays out the list, the detail panel and the
 * dialog, and gives the controlling component a pointer to the parts it has to change later.
 * Panels start hidden and the preview camera starts off, so building the screen shows nothing by
 * itself. The builder leaves the save pointer unset: a caller connects it and then opens a store,
 * as the preview scene at the end does.
 */
#include "content/StoreScreen.h"

#include "content/Catalogues.h"
#include "content/OverworldTunes.h"
#include "content/SceneKit.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"
#include "store/HorseBreed.h"
#include "store/storeBtn.h"
#include "store/storeItem.h"

namespace drovan {

namespace {

using Item = storeMaster::storedItems;

// Breed ids are written together ("BlackStallion"); shops show them as words.
std::string spaced(const std::string& id) {
  // A space goes in only where a capital follows a small letter, so a run of capitals stays
  // together and an id without capitals comes back unchanged.
  std::string out;
  for (size_t i = 0; i < id.size(); ++i) {
    // The i > 0 test must come first, because it keeps id[i - 1] inside the string. The casts
    // matter too: the character tests are undefined for negative char values.
    if (i > 0 && std::isupper(static_cast<unsigned char>(id[i])) &&
        std::islower(static_cast<unsigned char>(id[i - 1])))
      out += ' ';
    out += id[i];
  }
  return out;
}

// The price is the breed's quality times a rate for its class, with the fraction cut off. A breed
// with speed 10 and jump range 4 has quality 10 + 0.5 * 4 = 12, which gives 720 as cheap, 1320 as
// farmraised, 1920 as fair and 5040 as rare. Evil horses get 0, and storeCatalogue leaves them
// out, so that 0 never appears there as a price.
int horsePrice(const HorseBreed::horseStats& b) {
  const float quality = b._generalSpeed + 0.5f * b.jumpRange;
  switch (b._Class) {
    case HorseBreed::horseClass::cheap:
      return static_cast<int>(quality * 60.0f);
    case HorseBreed::horseClass::fair:
      return static_cast<int>(quality * 160.0f);
    case HorseBreed::horseClass::rare:
      return static_cast<int>(quality * 420.0f);
    case HorseBreed::horseClass::farmraised:
      return static_cast<int>(quality * 110.0f);
    case HorseBreed::horseClass::evil:
      return 0;
  }
  // Reached only if the class holds a value outside the cases above.
  return 0;
}

// One gun for sale. The display name is not kept here; storeCatalogue asks gunDisplayName for it
// by id, so the id has to be one that function knows.
struct GunOffer {
  const char* id;
  int price;
  const char* icon;
  const char* desc;
};
// Both storeCatalogue and gunShopStock read this table, so a gun added here enters the catalogue
// and the gun shop's stock together, in the same order.
constexpr GunOffer kGunOffers[] = {
    {"rumlow", 60, "icon:revolver", "A plain six-shooter. Every outlaw starts with one."},
    {"oldReliable", 140, "icon:revolver", "Never jams, never misses a beat. Dead steady."},
    {"rumlowSnow", 220, "icon:pistol-gun", "A Rumlow with a white grip, tuned for the cold."},
    {"goldilocks", 320, "icon:pistol-gun",
     "Gold inlay and a smooth trigger. Not too much of anything."},
    {"mcgrudersRifle", 520, "icon:winchester-rifle", "A hunting rifle with a heavy kick."},
    {"snowEagle", 760, "icon:winchester-rifle", "Reaches further than any gun in the territory."},
    {"holySmokes", 460, "icon:pistol-gun", "Loud, smoky and wild. It hits hard when it hits."},
    {"coltonsShotgun", 640, "icon:musket", "A double barrel that clears a trail."},
    {"sawedOff", 560, "icon:sawed-off-shotgun", "Short, brutal and close. Point it and pray."},
    {"teresa", 900, "icon:musket", "A gunsmith's masterpiece, named for his wife."},
};

// One trade good. Unlike the horses it carries its own shown name, because ids such as "bearhide"
// have no capitals for spaced() to split at.
struct StockOffer {
  const char* id;
  const char* shown;
  int price;
  const char* icon;
};
constexpr StockOffer kStock[] = {
    {"bearhide", "Bear Hide", 90, "icon:bear-head"},
    {"rabbithide", "Rabbit Hide", 12, "icon:rabbit"},
    {"deerhide", "Deer Hide", 40, "icon:deer"},
    {"rabbitfoot", "Rabbit Foot", 25, "icon:rabbit"},
    {"beartooth", "Bear Tooth", 60, "icon:bear-head"},
    {"rabbitmeat", "Rabbit Meat", 10, "icon:rabbit"},
    {"deermeat", "Deer Meat", 30, "icon:deer"},
    {"turkeymeat", "Turkey Meat", 20, "icon:crow-dive"},
    {"wholequail", "Whole Quail", 16, "icon:crow-dive"},
    {"wholepigeon", "Whole Pigeon", 12, "icon:crow-dive"},
    {"deerantlers", "Deer Antlers", 50, "icon:stag-head"},
    {"bisonhide", "Bison Hide", 110, "icon:bison"},
    {"bisonmeat", "Bison Meat", 70, "icon:bison"},
    {"lambmeat", "Lamb Meat", 26, "icon:swap-bag"},
    {"wool", "Wool", 18, "icon:swap-bag"},
    {"froglegs", "Frog Legs", 14, "icon:swap-bag"},
    {"wolfhide", "Wolf Hide", 80, "icon:wolf-head"},
    {"moosehide", "Moose Hide", 120, "icon:stag-head"},
    {"antlers", "Antlers", 55, "icon:stag-head"},
};

// Text with pointer hits turned off, so a caption lying over a button does not take the press
// meant for the button's image.
Text& label(GameObject& parent, const std::string& name, const std::string& text, float size,
            Vector2 centre, Vector2 box, Color colour = palette::night,
            TextAnchor align = TextAnchor::MiddleCenter) {
  Text& t = makeLabel(parent, name, text, size, centre, box, colour, align);
  t.raycastTarget = false;
  return t;
}

// A panel with a caption and a storeBtn on the same object. The button keeps plain pointers to the
// store and to its image, so both must live as long as it does. The caption and btnText start out
// as the same string.
storeBtn& button(GameObject& parent, const std::string& name, const std::string& text,
                 const CanvasBox& box, storeMaster& sm) {
  Image& img = makePanel(parent, name, box, Color::white());
  label(img.gameObject(), "label", text, 28.0f, {0, 0}, box.size, palette::night);
  storeBtn& b = img.gameObject().addComponent<storeBtn>();
  b.btnText = text;
  b.SM = &sm;
  b.image = &img;
  return b;
}

// One stat bar: caption, dark back and fill. The fill has the same box as the back, so the back
// shows wherever the fill falls short. The caption spans x from -220 to -80 and the bar from -80
// to 160, so widening either makes them overlap. The returned fill is what the caller keeps in
// order to set the level.
Image& bar(GameObject& parent, const std::string& name, const std::string& caption, float y) {
  label(parent, name + "Caption", caption, 20.0f, {-150, y}, {140, 30}, palette::dust,
        TextAnchor::MiddleLeft);
  makePanel(parent, name + "Back", {{40, y}, {240, 18}}, palette::night);
  Image& fill = makePanel(parent, name, {{40, y}, {240, 18}}, palette::paleRust);
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.raycastTarget = false;
  return fill;
}

void registerRowTemplate(Engine& engine) {
  // Building the screen again on the same engine comes through here again, and the template must
  // be added just once.
  if (engine.hasTemplate("storeRow")) return;
  engine.addTemplate("storeRow", [](Engine& e) -> GameObject& {
    GameObject& root = e.createObject("storeRow");
    RectTransform& rt = root.addComponent<RectTransform>();
    // Anchor and pivot both sit at the top centre, so a row's position is measured from the top
    // edge of its parent down to the row's own top edge.
    rt.anchorMin = rt.anchorMax = {0.5f, 1.0f};
    rt.pivot = {0.5f, 1.0f};
    rt.sizeDelta = {560, 90};
    Image& back = root.addComponent<Image>();
    back.color = palette::paper;
    // The highlight bar slides in from the left, clipped by its row.
    root.addComponent<Mask>();
    storeItem& row = root.addComponent<storeItem>();
    RectTransform& strokeLine = makeElement(root, "strokeLine", {{0, -86}, {560, 8}});
    Image& stroke = makePanel(strokeLine.gameObject(), "stroke", {{0, 0}, {560, 8}}, palette::rust);
    stroke.raycastTarget = false;
    row.stroke = stroke.getComponent<RectTransform>();
    // makePanel has just placed the bar at 0, so the shift to its starting place on the left has
    // to come after it.
    row.stroke->anchoredPosition = {-351.3f, 0};
    Image& icon = makePanel(root, "img", {{-230, 0}, {70, 70}}, Color::black());
    icon.raycastTarget = false;
    row.img = &icon;
    row._name = &label(root, "name", "Item", 28.0f, {-10, 14}, {360, 36}, Color::black(),
                       TextAnchor::MiddleLeft);
    row.amount = &label(root, "amount", "", 22.0f, {-10, -20}, {360, 30}, Color::black(),
                        TextAnchor::MiddleLeft);
    return root;
  });
}

}  // namespace

// A clip is known by its place in the list, so new sounds must not be inserted in the middle.
// Places 5 to 10 hold plain clicks, which keeps the alarm at 11 and the others after it where they
// belong.
std::vector<AudioClipPtr> interfaceClipList(Engine& engine) {
  // 0 select, 1 refuse, 2 purchase, 3 cancel, 4 cash, 11 alarm, 12 oil thrown, 13 oil
  // collected, 14 run over, 15 stopped, 16 amount arrow, 17 Franny's tune, 18 sign destroyed.
  static const char* const names[19] = {
      "click", "slam",  "coin",   "click", "coin", "click", "click", "click", "click",    "click",
      "click", "alarm", "whoosh", "chime", "slam", "slam",  "click", "click", "explosion"};
  std::vector<AudioClipPtr> clips;
  for (const char* name : names)
    clips.push_back(soundClip(engine, name, 0.5f));
  // The name in place 17 only fills the gap; the tune replaces it once the list has its full
  // length.
  clips[17] = registerHelperTune(engine);
  return clips;
}

// Guns come first, then horses, then trade goods. The list is built on the first call and later
// calls return the same one, so the reference stays good for the whole run. A horse keeps its
// breed name as the item id and gets the spaced form only for display.
const std::vector<storeMaster::storedItems>& storeCatalogue() {
  static const std::vector<Item> items = [] {
    std::vector<Item> out;
    for (const GunOffer& g : kGunOffers)
      out.push_back(Item{g.id, std::string(gunDisplayName(g.id)), g.price, g.desc, g.icon});
    for (const HorseBreed::horseStats& b : horseCatalogue()) {
      // Evil breeds are not for sale, and horsePrice would list them at 0.
      if (b._Class == HorseBreed::horseClass::evil) continue;
      out.push_back(Item{b._Name, spaced(b._Name), horsePrice(b), "...", "icon:horse-head"});
    }
    for (const StockOffer& s : kStock)
      out.push_back(
          Item{s.id, s.shown, s.price, "Fresh from the hunt. The market pays half.", s.icon});
    return out;
  }();
  return items;
}

const std::vector<std::string>& gunShopStock() {
  static const std::vector<std::string> guns = [] {
    std::vector<std::string> out;
    for (const GunOffer& g : kGunOffers)
      out.emplace_back(g.id);
    return out;
  }();
  return guns;
}

std::shared_ptr<const AnimatorController> storeScreenController() {
  // While "dialog" is true the controller sits in dialogUp, which grows the box from 0.6 of its
  // size to full. Both transitions take no time, so there is no blend between states. The path
  // "Dialog/box" must match the object names given in buildStoreScreen.
  static const std::shared_ptr<const AnimatorController> controller =
      AnimatorControllerBuilder("StoreScreen")
          .boolParam("store")
          .boolParam("detail")
          .boolParam("dialog")
          .state("idle")
          .loop()
          .state("dialogUp")
          .length(0.3f)
          .localScale("Dialog/box", {{0.0f, {0.6f, 0.6f, 1}}, {1.0f, {1, 1, 1}}})
          .transition("idle", "dialogUp")
          .ifTrue("dialog")
          .duration(0.0f)
          .transition("dialogUp", "idle")
          .ifFalse("dialog")
          .duration(0.0f)
          .build();
  return controller;
}

// Makes the whole screen under one canvas and returns its controller, still without a save: set gs
// before opening a store.
storeMaster& buildStoreScreen(Engine& engine) {
  registerRowTemplate(engine);
  Canvas& canvas = createCanvas(engine, "StoreCanvas", 40);
  GameObject& root = canvas.gameObject();
  storeMaster& sm = root.addComponent<storeMaster>();
  sm._storedItems = storeCatalogue();
  sm.possibleGuns = gunShopStock();
  // The same catalogue supplies the horse items, whose ids are the breed names, so an item's id
  // matches a breed in this list.
  sm.breedList = horseCatalogue();
  sm.storeAnim = &root.addComponent<Animator>(storeScreenController());

  // --- the list ---
  RectTransform& list = makeFullScreen(root, "Store");
  // The detail panel is a child of this one, so hiding the list hides the details as well.
  sm.storePanel = &list.gameObject();
  Image& shade = list.gameObject().addComponent<Image>();
  shade.color = Color(0.0f, 0.0f, 0.0f, 0.55f);
  Image& board =
      makePanel(list.gameObject(), "board", {{-150, -10}, {660, 560}}, palette::darkWood);
  GameObject& b = board.gameObject();
  sm._uiref.storeTitle =
      &label(b, "title", "GENERAL STORE", 40.0f, {-150, 240}, {300, 50}, palette::dust);
  Image& lootIcon = makePanel(b, "lootIcon", {{60, 240}, {40, 40}}, palette::sand);
  lootIcon.sprite = "icon:money-stack";
  sm._uiref.lootDisplay =
      &label(b, "loot", "0", 30.0f, {140, 240}, {120, 40}, palette::sand, TextAnchor::MiddleLeft);
  // On a desktop a close button in the corner leaves, as the right button does.
  if (!engine.input().isMobile())
    button(b, "close", std::string(storeMaster::kCloseButton), {{270, 240}, {96, 44}}, sm);
  label(b, "hint", engine.input().isMobile() ? "Swipe left to leave" : "Right-click to leave",
        20.0f, {0, -255}, {600, 30}, palette::paperDark);
  // The mask cuts off rows that run past the viewport. The scroller inside hangs from its top edge
  // and starts with no height, as there are no rows yet; its width of 560 is that of a row.
  RectTransform& view = makeElement(b, "viewport", {{-10, -10}, {580, 430}});
  view.gameObject().addComponent<Mask>();
  RectTransform& scroller = createElement(view.gameObject(), "scroller");
  scroller.anchorMin = scroller.anchorMax = {0.5f, 1.0f};
  scroller.pivot = {0.5f, 1.0f};
  scroller.sizeDelta = {560, 0};
  sm.scroller = &scroller;
  RectTransform& track = makeElement(b, "scrollTrack", {{300, 30}, {14, 274}});
  track.gameObject().addComponent<Image>().color = palette::night;
  // The group sits on the track, and the thumb is its child, so one alpha fades both.
  sm.scrollHandleCG = &track.gameObject().addComponent<CanvasGroup>();
  RectTransform& thumb = createElement(track.gameObject(), "thumb");
  thumb.anchorMin = thumb.anchorMax = {0.5f, 1.0f};
  thumb.pivot = {0.5f, 1.0f};
  // The track is 274 high and the thumb 64, which leaves 274 - 64 = 210 of travel from top to
  // bottom. A change to either height changes that distance.
  thumb.sizeDelta = {12, 64};
  thumb.gameObject().addComponent<Image>().color = palette::sand;
  sm.scrollHandle = &thumb;

  // --- the detail panel ---
  Image& detail =
      makePanel(list.gameObject(), "Detail", {{370, -10}, {380, 560}}, palette::leather);
  GameObject& d = detail.gameObject();
  sm._detailBG = &d;
  sm.detailDisplayName = &label(d, "name", "", 32.0f, {0, 240}, {360, 44}, palette::dust);
  sm.detailDisplayDesc = &label(d, "desc", "", 22.0f, {0, 150}, {340, 120}, palette::paper);
  Image& brush = makePanel(d, "brush", {{0, 30}, {340, 200}}, Color(0, 0, 0, 0.85f));
  brush.raycastTarget = false;
  sm.detailBrushBG = &brush;
  Image& preview = makePanel(d, "preview", {{0, 40}, {320, 240}}, Color::white());
  // This must be the same name as the preview camera's targetTexture below, or the panel will not
  // show the horse. The image is 320 by 240 to match the size of that texture.
  preview.sprite = "storeHorsePreview";
  preview.raycastTarget = false;
  RectTransform& stats = makeElement(d, "gunStats", {{0, -20}, {360, 140}});
  sm.gunStats = &stats.gameObject();
  sm.gunPower = &bar(stats.gameObject(), "power", "POWER", 40);
  sm.gunAcc = &bar(stats.gameObject(), "accuracy", "ACCURACY", 0);
  sm.gunRange = &bar(stats.gameObject(), "range", "RANGE", -40);
  // The gun bars, the horse lines and the amount picker each start hidden. The gun and horse
  // groups overlap in height (the first reaches down to -90, the second up to -75), so they should
  // not be shown together.
  stats.gameObject().setActive(false);
  RectTransform& horseStats = makeElement(d, "horsTats", {{0, -110}, {360, 70}});
  sm.horsTats = &horseStats.gameObject();
  sm.speedStatHORSEY = &label(horseStats.gameObject(), "speed", "", 24.0f, {0, 16}, {340, 30});
  sm.jumpStatHORSEY = &label(horseStats.gameObject(), "jump", "", 24.0f, {0, -16}, {340, 30});
  horseStats.gameObject().setActive(false);
  RectTransform& amount = makeElement(d, "amountSell", {{0, -150}, {300, 50}});
  sm.amountSell = &amount.gameObject();
  Image& left = makePanel(amount.gameObject(), "arrowL", {{-110, 0}, {50, 50}}, palette::sand);
  left.sprite = "icon:plain-arrow";
  // A negative x scale mirrors the arrow, so one icon serves both directions.
  left.getComponent<RectTransform>()->setLocalScale({-1, 1, 1});
  sm.amountArrow_L = left.getComponent<RectTransform>();
  Image& right = makePanel(amount.gameObject(), "arrowR", {{110, 0}, {50, 50}}, palette::sand);
  right.sprite = "icon:plain-arrow";
  sm.amountArrow_R = right.getComponent<RectTransform>();
  sm.amountDisplay =
      &label(amount.gameObject(), "amount", "x1", 30.0f, {0, 0}, {140, 50}, palette::dust);
  amount.gameObject().setActive(false);
  sm.custom1 = &button(d, "custom1", "BUY", {{-90, -230}, {160, 60}}, sm);
  sm.custom2 = &button(d, "custom2", "CANCEL", {{90, -230}, {160, 60}}, sm);
  // The panel is switched off on its own as well as with the list, so that showing the list does
  // not bring up empty details.
  d.setActive(false);
  list.gameObject().setActive(false);

  // --- the dialog ---
  RectTransform& dialog = makeFullScreen(root, "Dialog");
  // The dialog stands beside the list and not inside it, so it can be shown whether the list is on
  // or off.
  sm.dialogPanel = &dialog.gameObject();
  dialog.gameObject().addComponent<Image>().color = Color(0.0f, 0.0f, 0.0f, 0.45f);
  Image& box = makePanel(dialog.gameObject(), "box", {{0, 0}, {620, 300}}, palette::paper);
  sm._uiref.dialogHeader =
      &label(box.gameObject(), "header", "", 40.0f, {0, 95}, {580, 50}, palette::rust);
  sm._uiref.dialogDesc =
      &label(box.gameObject(), "desc", "", 26.0f, {0, 10}, {560, 110}, palette::night);
  button(box.gameObject(), "OK", "OK", {{0, -100}, {160, 60}}, sm);
  dialog.gameObject().setActive(false);

  // --- the horse preview: its own stage far below the world, drawn into the panel ---
  GameObject& stage = engine.createObject("StoreHorseStage");
  stage.transform().setPosition({0.0f, -900.0f, 0.0f});
  sm.BuyHorseDisplay = &stage;
  // The horse hangs from this holder while the camera hangs from the stage, so moving the holder
  // moves the horse through the picture and leaves the view still.
  GameObject& holder = engine.createObject("moveHolder", &stage.transform());
  sm.moveHolder = &holder;
  MeshRenderer& horse =
      makeProp(engine, "previewHorse", "figure:horse", {0, 0, 0}, {3, 3, 3},
               flatMaterial("previewCoat", palette::rust), &holder.transform(), 90.0f);
  HorseBreed& breed = horse.gameObject().addComponent<HorseBreed>();
  breed.HorseBreeds = horseCatalogue();
  sm.horseRen = &breed;
  GameObject& camObj = engine.createObject("storeHorseCam", &stage.transform());
  // Measured from the stage, which puts the camera at (0, -896, -20) in the world. If the stage is
  // moved, horse and camera go together.
  camObj.transform().setLocalPosition({0.0f, 4.0f, -20.0f});
  Camera& cam = camObj.addComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 0.5f;
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.backgroundColor = palette::sky;
  cam.targetTexture = "storeHorsePreview";
  cam.targetWidth = 320;
  cam.targetHeight = 240;
  cam.depth = -20.0f;
  // Off until the store needs it, so no preview is drawn while no horse is on show.
  cam.setEnabled(false);
  sm.horseCam = &cam;

  sm._uiref.aSource = &root.addComponent<AudioSource>();
  sm._uiref.clips = interfaceClipList(engine);
  return sm;
}

// A stable's store over a desert street with a few owned things and cash, outside the scene map
// (--scene StorePreview): the screen as a player meets it, for looking at and for screenshots.
void buildStorePreview(Engine& engine) {
  GlobalSave& gs = makeGameState(engine);
  gs._loot = 1500;
  // Gives the save something already owned; the first inventory slot has to exist by this point.
  gs.UL_inventory[0].amountStored = 3;
  makeCamera(engine, {-10, 7, -16}, {0, 1, 3}, palette::sky);
  makeScatteredDesert(engine, 7, 40.0f);
  makeProp(engine, "horse", "figure:horse", {0, 0, 0}, Vector3::one(), palette::rust, 30);
  storeMaster& sm = buildStoreScreen(engine);
  // This has to come before startNewStore, because the builder has not connected a save.
  sm.gs = &gs;
  sm.startNewStore(storeMaster::storeType::buyHorseFair);
}

}  // namespace drovan
