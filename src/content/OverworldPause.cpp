/*
 * Builds the shop screen, the bank and the pause menu, and joins them to the hub through callbacks
 * and shared references. Control runs both ways: the hub's hooks open the bank or a shop, and the
 * store's callbacks report back to the hub. The display and the notoriety board must already be on
 * the hub, since their buttons, labels and panels are read here. The hooks are wired before the
 * pause panel is looked for, so shops and banks are connected even when there is no panel to hold
 * the pages.
 */
#include "content/OverworldPause.h"

#include "content/SceneKit.h"
#include "content/StoreScreen.h"
#include "content/WorldLayout.h"
#include "frontend/generalBtn.h"
#include "overworld/overworld.h"
#include "overworld/owBank.h"
#include "overworld/owNotoriety.h"
#include "overworld/owPauseMenu.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "store/storeMaster.h"

namespace drovan {

namespace {

using Style = overworldNPC::npcStyle;
using Kind = storeMaster::storeType;

// A style without a case of its own falls through to the cheap horse shop, so a new kind of shop
// needs a case here to open its own stock.
Kind storeKindFor(Style shop) {
  switch (shop) {
    case Style::horseStableFair:
      return Kind::buyHorseFair;
    case Style::horseStableRare:
      return Kind::buyHorseRare;
    case Style::horseStableFarm:
      return Kind::buyHorseFarm;
    case Style::gunShop:
      return Kind::buyGuns;
    case Style::gunSales:
      return Kind::sellGuns;
    case Style::horseSales:
      return Kind::sellHorse;
    case Style::market:
      return Kind::sellStock;
    default:
      return Kind::buyHorseCheap;
  }
}

// A page of the pause menu: a centred board that slides along x.
RectTransform& page(GameObject& parent, const std::string& name, const std::string& title) {
  // The CanvasGroup lets the whole page fade as one. The height of -20 given here is only a
  // starting value: buildOverworldPause sets each page's position again at its end.
  RectTransform& rt = makeElement(parent, name, {{0, -20}, {760, 460}});
  rt.gameObject().addComponent<CanvasGroup>();
  Image& board = rt.gameObject().addComponent<Image>();
  board.color = palette::darkWood.withAlpha(0.92f);
  Text& t = makeLabel(rt.gameObject(), "title", title, 40, {0, 190}, {700, 50}, palette::sand);
  t.outline = true;
  t.raycastTarget = false;
  return rt;
}

// An equipment slot: a frame and the icon of what it holds (its second image).
RectTransform& slot(GameObject& parent, const std::string& name, float x, float y) {
  Image& frame = makePanel(parent, name, {{x, y}, {110, 110}}, palette::paper);
  frame.gameObject().addComponent<CanvasGroup>();
  // The icon ignores raycasts, so a press on the picture still counts as a press on the frame
  // around it.
  Image& icon = makePanel(frame.gameObject(), "icon", {{0, 0}, {84, 84}}, palette::leather);
  icon.raycastTarget = false;
  return *frame.getComponent<RectTransform>();
}

// Returns the holder, not the text; the text is a child that starts empty, and callers that fill
// it have to look it up below the holder.
RectTransform& chosenLabel(GameObject& parent, const std::string& name, float y) {
  RectTransform& rt = makeElement(parent, name, {{0, y}, {220, 34}});
  makeLabel(rt.gameObject(), "text", "", 22, {0, 0}, {220, 34}, palette::dust).raycastTarget =
      false;
  return rt;
}

// Presses on the dialogue box's buttons reach the hub as its buttonClicked.
void reportPresses(overworld& hub, RectTransform* button, const char* id) {
  // A display without this button is accepted, and nothing is wired for it.
  if (!button) return;
  generalBtn& b = button->gameObject().addComponent<generalBtn>();
  b.buttonID = id;
  // The callback keeps a Ref and tests it on each press, so a press does nothing once the hub is
  // gone. The hub holds one id, so a later press replaces an earlier one.
  b.onClicked = [hubRef = Ref<overworld>(&hub)](const std::string& pressed) {
    if (hubRef) hubRef->buttonClicked = pressed;
  };
}

}  // namespace

// Call once per hub: each call adds another bank and another pause menu to it.
void buildOverworldPause(Engine& engine, overworld& hub) {
  GameObject& hubObj = hub.gameObject();
  storeMaster& store = buildStoreScreen(engine);
  owBank& bank = hubObj.addComponent<owBank>();
  bank.ow = &hub;
  owPauseMenu& menu = hubObj.addComponent<owPauseMenu>();
  menu.ow = &hub;
  menu.store = &store;

  // The hub's hooks.
  hub.onMoneyStorage = [b = Ref<owBank>(&bank)](overworldNPC& sign) {
    if (b) b->MoneyStorage(sign);
  };
  hub.onOpenStore = [s = Ref<storeMaster>(&store)](Style shop) {
    if (s) s->startNewStore(storeKindFor(shop));
  };
  Ref<overworld> hubRef(&hub);
  // Without a hub the cooldown reads as 0, that is, no wait.
  store.storeCoolNow = [hubRef] { return hubRef ? hubRef->storeCool : 0.0f; };
  store.backToShopPrompt = [hubRef] {
    if (hubRef) hubRef->reopenShop();
  };
  store.shopkeeperLine = [hubRef](int first, int last) {
    if (hubRef) hubRef->SoundFromVocal(first, last);
  };
  store.equipmentChanged = [hubRef] {
    if (hubRef) hubRef->setProperHorse();
  };
  store.storeShown = [hubRef](bool shown) {
    if (hubRef) hubRef->storeOpen = shown;
  };
  // Every overworld sound plays through the store's interface list.
  hub.smClips = store._uiref.clips;
  // The bank's amount slider inside the dialogue box: a handle on a rail, hidden until asked.
  if (GameObject* box = hub.db.get(); box && !hub.UID.moneySlider) {
    RectTransform& rail = makeElement(*box, "moneyRail", {{0, -35}, {260, 40}});
    // The group sits on the rail, so alpha 0 hides the groove and the handle together.
    hub.UID.mSliderCG = &rail.gameObject().addComponent<CanvasGroup>();
    hub.UID.mSliderCG->alpha = 0.0f;
    makePanel(rail.gameObject(), "groove", {{3, 0}, {250, 10}}, palette::leather).raycastTarget =
        false;
    // The handle is placed from the rail's centre and starts at the bank's minimum. The groove,
    // 250 wide and centred on 3, runs from -122 to 128, so a change to the slider's range should
    // be matched there.
    Image& handle = makePanel(rail.gameObject(), "moneySlider", {{owBank::kSliderMin, 0}, {40, 40}},
                              palette::sand);
    handle.sprite = "icon:two-coins";
    hub.UID.moneySlider = handle.getComponent<RectTransform>();
  }
  reportPresses(hub, hub.UID.btnOK.get(), "OK");
  reportPresses(hub, hub.UID.btnY.get(), "Y");
  reportPresses(hub, hub.UID.btnN.get(), "N");

  GameObject* pausePanel = hub._pause.get();
  if (!pausePanel) {
    engine.log().warning("overworld: no pause panel to build the pause menu into");
    return;
  }
  // Only the panel's direct children are checked, so the titles inside the pages are not affected.
  // The old title is switched off rather than destroyed, which keeps references to it valid.
  GameObject& root = *pausePanel;
  // The pages carry their own titles.
  for (Transform* child : root.transform().children())
    if (child->gameObject().name == "title") child->gameObject().setActive(false);
  UIrefPause& ui = menu.UIP;
  ui.unpauseBtn = hub.HUD.resumeBtn;
  // The pages end up at height 0 and are 460 high, so their lower edge is at -230; -300 puts the
  // button below them.
  if (RectTransform* back = hub.HUD.resumeBtn.get()) back->anchoredPosition = {0, -300};

  // The stars, the clock and the weather across the top.
  for (int i = 0; i < 6; ++i) {
    // The six stars stand at -150, -90, -30, 30, 90 and 150, centred on the panel with gaps of 10
    // between them. They are stored from left to right, so the index is also the place in the row.
    Image& star =
        makePanel(root, "star" + std::to_string(i),
                  {{-150.0f + 60.0f * static_cast<float>(i), 300}, {50, 50}}, palette::sand);
    star.sprite = "icon:round-star";
    star.raycastTarget = false;
    ui.notorietyStars.emplace_back(&star);
  }
  Image& weatherIcon = makePanel(root, "weatherIcon", {{-560, 300}, {56, 56}}, palette::dust);
  weatherIcon.sprite = "icon:sun";
  weatherIcon.raycastTarget = false;
  Text& clock = makeLabel(root, "timeOfDay", "", 26, {-430, 300}, {180, 40}, palette::dust);
  clock.raycastTarget = false;
  ui.weatherLabel = &weatherIcon;
  ui.TimeOfDayText = &clock;
  // The place name is a label the display already made; it is only moved here, into the same row
  // as the clock and stars.
  if (Text* where = hub.HUD.locationName.get())
    if (auto* rt = where->getComponent<RectTransform>()) rt->anchoredPosition = {480, 300};

  // The main page.
  RectTransform& main = page(root, "pp_menu", "PAUSED");
  ui.pp_menu = &main;
  // The order here fixes the indices in mainMenu: 0 labors, 1 equipment, 2 quit. Code that goes by
  // index depends on it.
  const char* entries[] = {"LABORS", "EQUIPMENT", "QUIT"};
  float y = 80;
  for (const char* e : entries) {
    RectTransform& b = makeButton(main.gameObject(), std::string("menu_") + e, e,
                                  {{0, y}, {340, 80}}, palette::rust, 34);
    ui.mainMenu.emplace_back(&b);
    // The buttons land at 80, -25 and -130; being 80 high, they leave gaps of 25. A fourth would
    // be centred at -235, below the board's edge.
    y -= 105;
  }
  // The labors: the chapter's instruction over the five sheriff towns, each struck through
  // once its labor is done (the notoriety board fills them in).
  RectTransform& labors = page(root, "pp_labors", "LABORS");
  ui.pp_labors = &labors;
  // Without a notoriety board the labors page keeps only its title, so the board has to be on the
  // hub before this runs.
  if (owNotoriety* board = hub.getComponent<owNotoriety>()) {
    Text& instruction = makeLabel(labors.gameObject(), "laborInstruction", "", 28, {0, 130},
                                  {700, 40}, palette::paper);
    instruction.raycastTarget = false;
    board->laborInstruction = &instruction;
    // Emptied first so that entry k is the mark of row k, even if the list held something before.
    board->scribbles.clear();
    const auto& plans = world::towns();
    for (int k = 0; k < 5; ++k) {
      // The rows show towns 4 to 8 of the layout: row 0 is town 4 and row 4 is town 8. A layout
      // with fewer towns gives a blank name instead of reading past its end.
      const size_t town = static_cast<size_t>(k + 4);
      // Rows go down from 70 in steps of 52 to -138, with 8 units between them.
      const float rowY = 70.0f - 52.0f * static_cast<float>(k);
      Image& row = makePanel(labors.gameObject(), "labor" + std::to_string(k),
                             {{0, rowY}, {460, 44}}, palette::paper);
      row.raycastTarget = false;
      Image& badge = makePanel(row.gameObject(), "badge", {{-200, 0}, {36, 36}}, palette::leather);
      badge.sprite = "icon:law-star";
      badge.raycastTarget = false;
      makeLabel(row.gameObject(), "town", town < plans.size() ? plans[town].cityName : "", 28,
                {20, 0}, {360, 40}, palette::night)
          .raycastTarget = false;
      // The mark: a red stroke drawn across the name, a little askew.
      Image& mark = makePanel(row.gameObject(), "scribble", {{10, 0}, {420, 7}}, palette::rust);
      mark.raycastTarget = false;
      mark.getComponent<RectTransform>()->setLocalRotationZ(k % 2 == 0 ? 1.6f : -1.2f);
      mark.gameObject().setActive(false);
      // Marks are listed while still hidden, so the board can show one by its row number.
      board->scribbles.emplace_back(&mark.gameObject());
    }
  }
  // The equipment: three gun slots, two horse slots, the chosen names under them.
  RectTransform& kit = page(root, "pp_equipment", "EQUIPMENT");
  // Both rows of slots use the same columns, -120 and 20, with 160 for the third gun, so the
  // horses line up under the first two guns.
  ui.pp_equipment = &kit;
  makeLabel(kit.gameObject(), "gunsCaption", "GUNS", 26, {-260, 100}, {200, 34}, palette::paper);
  for (int i = 0; i < 3; ++i)
    ui.gunChoices.emplace_back(&slot(kit.gameObject(), "gunSlot" + std::to_string(i),
                                     -120.0f + 140.0f * static_cast<float>(i), 90));
  // The gun slots reach down to 35 and this label's top is at 32, just clear of them; the horse
  // label keeps the same gap of 3.
  ui.chosenGunT = &chosenLabel(kit.gameObject(), "chosenGun", 15);
  makeLabel(kit.gameObject(), "horsesCaption", "HORSES", 26, {-260, -70}, {200, 34},
            palette::paper);
  for (int i = 0; i < 2; ++i)
    ui.horseChoices.emplace_back(&slot(kit.gameObject(), "horseSlot" + std::to_string(i),
                                       -120.0f + 140.0f * static_cast<float>(i), -80));
  ui.chosenHorseT = &chosenLabel(kit.gameObject(), "chosenHorse", -155);
  // The main page starts in view and the other two are parked at the away position. Each
  // assignment sets both axes, which is what takes the pages from -20 to 0 in height.
  main.anchoredPosition = {owPauseMenu::kMenuX, 0};
  labors.anchoredPosition = {owPauseMenu::kAwayX, 0};
  kit.anchoredPosition = {owPauseMenu::kAwayX, 0};
}

}  // namespace drovan
