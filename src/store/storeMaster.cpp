/*
 * Runs the shop from opening to leaving. startNewStore rebuilds the rows for one store kind,
 * update polls input each frame, and a tap on a row goes through stepBrowsing and select into
 * nowClick, a sequence that opens the detail panel and waits for a button's text in buttonClicked.
 * It then calls buyItem or sellItem, which change the GlobalSave and rebuild the list. The store,
 * detail and dialog flags decide which panels show and which steps act. pending_ ties the waiting
 * sequence to its row, so clearing it in leave ends the wait without a sale.
 */
#include "store/storeMaster.h"

#include <algorithm>

#include "input/TouchRules.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/persist/AnalyticsSink.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "store/storeBtn.h"
#include "store/storeItem.h"

namespace drovan {

namespace {

// A buy row's price, and the price of one the loot at hand does not cover.
constexpr Color kPrice{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kShortPrice{0.45f, 0.42f, 0.38f, 0.8f};

// The cooldown here fills up: kCoolMax means ready, 0 means just used, and refilling takes about
// 20 frames. A held frame takes 0.2 and gets 0.1 back in update, and the release adds 0.6. From
// full, five held frames give 1.5 + 0.6 = 2.1 and count as a tap; seven give 1.3 + 0.6 = 1.9 and
// do not.
constexpr float kCoolMax = 2.0f;
constexpr float kCoolPerFrame = 0.1f;
constexpr float kCoolPerHeldFrame = 0.2f;
constexpr float kCoolOnRelease = 0.6f;
constexpr float kRowSpacing = 100.0f;
constexpr int kScrollTrack = 257;
constexpr float kPreviewSize = 5.66f;

bool owns(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

HorseBreed::horseClass classOf(storeMaster::storeType t) {
  switch (t) {
    case storeMaster::storeType::buyHorseFair:
      return HorseBreed::horseClass::fair;
    case storeMaster::storeType::buyHorseFarm:
      return HorseBreed::horseClass::farmraised;
    case storeMaster::storeType::buyHorseRare:
      return HorseBreed::horseClass::rare;
    default:
      return HorseBreed::horseClass::cheap;
  }
}

using GunStat = storeMaster::GunStat;
// Looked up by display name, not by item id, so a gun renamed in the catalogue but not here opens
// without its stat panel.
constexpr GunStat kGunStats[] = {
    {"Rumlow", 5, 0.76f, 214},           {"Old Reliable", 7, 1.0f, 269},
    {"Rumlow Snow", 10, 0.86f, 329},     {"Goldilocks", 13, 0.90f, 383},
    {"McGruders Rifle", 40, 0.65f, 341}, {"Snow Eagle", 30, 0.82f, 670},
    {"Holy Smokes", 23, 0.60f, 382},     {"Coltons Shotgun", 35, 0.84f, 480},
    {"Sawed Off", 50, 0.50f, 100},       {"Teresa", 62, 0.83f, 118},
};

// The result points into `list` and holds until that list changes. `index` is written on a match
// and left alone otherwise, so the caller sets its own value for a miss.
const HorseBreed::horseStats* breedNamed(const std::vector<HorseBreed::horseStats>& list,
                                         std::string_view name, int* index = nullptr) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]._Name == name) {
      if (index) *index = static_cast<int>(i);
      return &list[i];
    }
  return nullptr;
}

}  // namespace

GlobalSave* storeMaster::state() const {
  return gs ? gs.get() : nullptr;
}

void storeMaster::awake() {
  if (!gs) gs.reset(GlobalSave::GSinstance(engine()));
}

// Relies on the horse-buying kinds having the values 1 to 4. buyItem treats any other kind as a
// gun purchase, so renumbering storeType would put horses among the guns.
bool storeMaster::horseStore() const {
  auto v = static_cast<int>(_storeType);
  return v >= 1 && v <= 4;
}

// The first entry with the id wins. A miss gives nullptr, which the lookups below turn into "N/A",
// the blank icon or a worth of 0.
const storeMaster::storedItems* storeMaster::entry(std::string_view id) const {
  for (const storedItems& item : _storedItems)
    if (item.itemName == id) return &item;
  return nullptr;
}

std::string storeMaster::GetDisplayName(std::string_view id) const {
  const storedItems* e = entry(id);
  return e ? e->displayName : std::string("N/A");
}

std::string storeMaster::GetDisplaySprite(std::string_view id) const {
  const storedItems* e = entry(id);
  return e ? e->itemIMG : blankIcon;
}

// Half the price, rounded down: an item priced 75 sells for 37.
int storeMaster::getSalePrice(std::string_view id) const {
  const storedItems* e = entry(id);
  return e ? e->price / 2 : 0;
}

float storeMaster::normalizedToRange(float value, float min, float max) {
  return Mathf::inverseLerp(min, max, value);
}

std::vector<storeItem*> storeMaster::rows() const {
  std::vector<storeItem*> out;
  for (const Ref<storeItem>& r : rows_)
    if (r) out.push_back(r.get());
  return out;
}

void storeMaster::playSound(int slot) {
  if (!_uiref.aSource) return;
  if (slot < 0 || slot >= static_cast<int>(_uiref.clips.size()) || !_uiref.clips[slot]) {
    log().warning("store: no sound in slot " + std::to_string(slot));
    return;
  }
  _uiref.aSource->playOneShot(_uiref.clips[static_cast<size_t>(slot)]);
}

// Keeps its own copy of the flag beside the animator's, so the store also works without an
// animator or when that parameter is missing. readFlags runs at once, so inStore and the panels
// are already right when this returns.
void storeMaster::setFlag(std::string_view name, bool on) {
  if (name == "store") flagStore_ = on;
  if (name == "detail") flagDetail_ = on;
  if (name == "dialog") flagDialog_ = on;
  if (storeAnim && storeAnim->hasParameter(name)) storeAnim->setBool(name, on);
  readFlags();
}

// The animator's value wins where the parameter exists, and the stored copy fills in otherwise.
// storeShown is called on a change of inStore, so rebuilding the list of an open store does not
// announce it again.
void storeMaster::readFlags() {
  auto flag = [&](std::string_view name, bool fallback) {
    return storeAnim && storeAnim->hasParameter(name) ? storeAnim->getBool(name) : fallback;
  };
  const bool wasInStore = inStore;
  inStore = flag("store", flagStore_);
  if (inStore != wasInStore && storeShown) storeShown(inStore);
  inNegotiations = flag("detail", flagDetail_);
  inDialog = flag("dialog", flagDialog_);
  if (storePanel) storePanel->setActive(inStore);
  if (_detailBG) _detailBG->setActive(inNegotiations);
  if (dialogPanel) dialogPanel->setActive(inDialog);
}

void storeMaster::showDialog(const std::string& header, const std::string& text) {
  setFlag("dialog", true);
  if (_uiref.dialogHeader) _uiref.dialogHeader->text = header;
  if (_uiref.dialogDesc) _uiref.dialogDesc->text = text;
}

void storeMaster::clearRows() {
  for (Ref<storeItem>& r : rows_)
    if (r) engine().destroy(r->gameObject());
  rows_.clear();
}

// `number` is the row's place from the top: row 2 sits at -200. An id without a catalogue entry
// still gets a row, but its matchID is not set and sellItem ignores it.
void storeMaster::addRow(int number, const std::string& id, bool sale, int amountIn,
                         bool amountBased) {
  Transform* parent = scroller ? &scroller->transform() : nullptr;
  GameObject* obj =
      engine().instantiate(rowTemplate, Vector3::zero(), Quaternion::identity(), parent);
  if (!obj) {
    log().warning("store: no row template named " + rowTemplate);
    return;
  }
  obj->tag = "storeItem";
  if (auto* rt = obj->getComponent<RectTransform>())
    rt->anchoredPosition = Vector2(0.0f, -kRowSpacing * static_cast<float>(number));
  storeItem* row = obj->getComponent<storeItem>();
  if (!row) row = &obj->addComponent<storeItem>();
  rows_.emplace_back(row);
  const storedItems* e = entry(id);
  if (e) {
    row->matchID = id;
    if (row->_name) row->_name->text = e->displayName;
    row->displayname = e->displayName;
    if (row->img) row->img->sprite = e->itemIMG;
    row->desc = e->itemDesc;
  }
  if (!sale) {
    const GlobalSave* g = state();
    // This affects the price colour alone; the row can still be tapped, and buyItem checks the
    // loot again.
    row->unaffordable = e && g && g->_loot < e->price;
    if (e && row->amount) {
      row->amount->text = "$" + std::to_string(e->price);
      row->amount->color = row->unaffordable ? kShortPrice : kPrice;
    }
    return;
  }
  row->AmountBased = amountBased;
  const int worth = getSalePrice(id);
  // Guns and horses pass 0 and count as one unit. For stock, the count later becomes the upper
  // limit of the amount selector.
  if (amountIn <= 0) {
    row->count = 1;
    if (row->amount) row->amount->text = "x1 - Worth: $" + std::to_string(worth);
  } else {
    row->count = amountIn;
    if (row->amount)
      row->amount->text = "x" + std::to_string(amountIn) + " - Worth: $" + std::to_string(worth);
  }
}

// Also called after each purchase and sale to rebuild the same list. The old rows go first, even
// when there is no game state and the store stays closed.
void storeMaster::startNewStore(storeType st) {
  GlobalSave* g = state();
  // Above kCoolMax, so the new list is ready for taps; the clamp in update brings it down to 2.
  cooldown = 4.0f;
  clearRows();
  scrollPosition.y = 0.0f;
  _storeType = st;
  if (!g) {
    log().warning("store: no game state; the store stays closed");
    return;
  }
  if (_uiref.storeTitle) _uiref.storeTitle->text = titleOf(st, g->settings.language);
  auto setAction = [&](const char* text) {
    if (custom1) custom1->btnText = text;
  };
  switch (st) {
    case storeType::buyGuns: {
      setAction("BUY");
      setFlag("store", true);
      int n = 0;
      // n counts the rows added, not the ids visited, so owned guns leave no gaps in the list.
      for (const std::string& id : possibleGuns)
        if (!owns(g->gunsOwned, id)) addRow(n++, id, false, 0, false);
      return;
    }
    case storeType::buyHorseCheap:
    case storeType::buyHorseFair:
    case storeType::buyHorseFarm:
    case storeType::buyHorseRare: {
      setAction("BUY");
      setFlag("store", true);
      int n = 0;
      for (const HorseBreed::horseStats& b : breedList)
        if (b._Class == classOf(st) && !owns(g->HorsesOwned, b._Name))
          addRow(n++, b._Name, false, 0, false);
      return;
    }
    case storeType::sellGuns:
    case storeType::sellHorse: {
      const bool guns = st == storeType::sellGuns;
      const std::vector<std::string>& owned = guns ? g->gunsOwned : g->HorsesOwned;
      // Also reached when a sale leaves one item: the list is already cleared, the dialog opens
      // over the store, and its OK closes both.
      if (owned.size() < 2) {
        if (guns)
          showDialog("SLOW DOWN", "You only have one gun left! You don't have enough to sell.");
        else
          showDialog("NOT SO FAST", "You only have one horse left! You don't have enough to sell.");
        return;
      }
      setAction("SELL");
      // saleReady keeps the shopkeeper from repeating the line each time a sale rebuilds the list.
      // leave resets it after a visit with a purchase.
      if (!saleReady) {
        if (shopkeeperLine) shopkeeperLine(10, 11);
        saleReady = true;
      }
      setFlag("store", true);
      for (size_t i = 0; i < owned.size(); ++i)
        addRow(static_cast<int>(i), owned[i], true, 0, false);
      return;
    }
    case storeType::sellStock: {
      setAction("SELL");
      setFlag("store", true);
      int n = 0;
      for (const lootStorage& stock : g->UL_inventory)
        if (stock.amountStored > 0) addRow(n++, stock.name, true, stock.amountStored, true);
      // Whether there is stock is known after the loop, so a store opened above is closed again
      // here. This also happens when the last stock has just been sold.
      if (n == 0) {
        setFlag("store", false);
        showDialog("NOT YET",
                   "You currently don't have any stock to sell! Consider hunting for more stock.");
      }
      return;
    }
  }
}

void storeMaster::update() {
  // Unscaled time keeps the scrolling, the preview and the swipe independent of the game's time
  // scale.
  const float realDelta = time().unscaledDeltaTime();
  readFlags();
  if (_uiref.lootDisplay)
    if (GlobalSave* g = state()) _uiref.lootDisplay->text = std::to_string(g->_loot);
  if (custom1) custom1->interact = inNegotiations;
  if (custom2) custom2->interact = inNegotiations;
  stepHorsePreview(realDelta);
  stepAmountSelector();
  stepScrollBar();
  stepDialogOk();
  // Runs before browsing: leave clears inStore at once, so the check below sees the store closed
  // and no row is picked in that frame.
  stepLeaving(realDelta);
  // A closed store's rows may linger until the next opening: they answer nothing meanwhile.
  if (inStore && !inNegotiations) stepBrowsing();

  cooldown = std::clamp(cooldown + kCoolPerFrame, 0.0f, kCoolMax);
  scrollPosition.y = std::clamp(scrollPosition.y, 0.0f, scrollEndPos);
  if (scroller) {
    const float t = Mathf::clamp01(10.0f * realDelta);
    scroller->anchoredPosition = Vector2::lerp(scroller->anchoredPosition, scrollPosition, t);
  }
  if (gunPower) gunPower->fillAmount = gun_power / 100.0f;
  if (gunAcc) gunAcc->fillAmount = gun_acc;
  // The 50 added keeps the shortest range in the table off zero: 100 becomes 150 and fills 50/570,
  // about 0.09, and 269 becomes 319 and fills about 0.38.
  if (gunRange) gunRange->fillAmount = normalizedToRange(gun_range + 50.0f, 100.0f, 670.0f);
}

void storeMaster::stepAmountSelector() {
  if (!amountSell || !amountSell->activeSelf()) return;
  if (amountArrow_R && GetTapped(input(), *amountArrow_R)) {
    ++sellingThisMuch;
    playSound(kArrow);
  }
  if (amountArrow_L && GetTapped(input(), *amountArrow_L)) {
    --sellingThisMuch;
    playSound(kArrow);
  }
  // The amount wraps at both ends. With 5 units, going up from 5 gives 6 and then 1, and going
  // down from 1 gives 0 and then 5.
  if (sellingThisMuch <= 0) sellingThisMuch = maxToSell;
  if (sellingThisMuch > maxToSell) sellingThisMuch = 1;
  if (amountDisplay) amountDisplay->text = "x" + std::to_string(sellingThisMuch);
}

void storeMaster::stepScrollBar() {
  const int n = static_cast<int>(rows().size());
  // Besides having nothing to scroll, an empty list would make the division by n below fail.
  if (n == 0) return;
  if (n <= 3) {
    if (scrollHandleCG) scrollHandleCG->alpha = 0.0f;
    scrollPosition.y = 0.0f;
  } else {
    if (scrollHandleCG) scrollHandleCG->alpha = 1.0f;
    // The thumb shrinks as rows are added: 8 rows give 257 / 8 = 32 and a travel of 257 - 32 + 17
    // = 242. t runs from 1 at the top to 0 at the end, so the handle moves from 0 down to -242.
    const int thumb = kScrollTrack / n;
    const int travel = std::clamp(kScrollTrack - thumb + 17, 5, kScrollTrack);
    const float t = scrollEndPos > 0.0f
                        ? Mathf::clamp01((scrollEndPos - scrollPosition.y) / scrollEndPos)
                        : 1.0f;
    if (scrollHandle) {
      scrollHandle->sizeDelta.y = static_cast<float>(thumb);
      scrollHandle->anchoredPosition.y = -static_cast<float>(travel) * (1.0f - t);
    }
  }
  // Three rows give 315 - 320, clamped to 0, so they don't scroll; 8 rows give 840 - 320 = 520.
  // update clamps scrollPosition to this afterwards.
  scrollEndPos = static_cast<float>(std::clamp(n * 105 - 320, 0, 30000));
}

void storeMaster::stepDialogOk() {
  if (!inDialog || buttonClicked != "OK") return;
  // While the animator's state is still playing, the press stays in buttonClicked and is tried
  // again next frame. Without a controller it acts at once.
  if (storeAnim && storeAnim->hasController() &&
      storeAnim->getCurrentAnimatorStateInfo(0).normalizedTime < 1.0f)
    return;
  setFlag("dialog", false);
  setFlag("store", false);
  setFlag("detail", false);
  buttonClicked.clear();
  playSound(kSelect);
}

void storeMaster::leave() {
  setFlag("dialog", false);
  setFlag("detail", false);
  setFlag("store", false);
  clearRows();
  buttonClicked.clear();
  // Releases a nowClick that is still waiting; it then ends without buying or selling.
  pending_.reset();
  if (gunStats) gunStats->setActive(false);
  if (amountSell) amountSell->setActive(false);
  if (backToShopPrompt) backToShopPrompt();
  if (itemsPurchased > 0) {
    if (shopkeeperLine) shopkeeperLine(8, 9);
    itemsPurchased = 0;
    saleReady = false;
  }
}

std::string storeMaster::titleOf(storeType st, Lang language) {
  const bool es = language == Lang::Espanol;
  switch (st) {
    case storeType::buyGuns:
    case storeType::sellGuns:
      return es ? "ARMERÍA" : "GUNSMITH";
    case storeType::sellStock:
      return es ? "MERCADO" : "MARKET";
    default:
      return es ? "ESTABLO" : "STABLE";
  }
}

void storeMaster::stepLeaving(float realDelta) {
  if (!inStore) return;
  if (buttonClicked == kCloseButton) {
    leave();
    return;
  }
  if (input().isMobile()) {
    if (GetSwipe(input(), swipe, "right", SwipeRule::StorePages, realDelta)) leave();
  } else if (input().getMouseButtonDown(1)) {
    leave();
  }
}

// A touch picks the row under the point where the finger went down, while the mouse picks the one
// under its last held position. Dragging scrolls and drains the cooldown together, so a long drag
// does not end in a selection.
void storeMaster::stepBrowsing() {
  const float storeCool = storeCoolNow ? storeCoolNow() : 0.0f;
  auto pick = [&] {
    for (storeItem* row : rows())
      if (auto* rt = row->getComponent<RectTransform>())
        if (containsScreenPoint(*rt, lastMouse)) select(*row);
  };
  const Input& in = input();
  if (in.isMobile()) {
    if (in.touchCount() == 0) return;
    const Touch& t = in.getTouch(0);
    switch (t.phase) {
      case TouchPhase::Began:
        lastMouse = t.position;
        break;
      case TouchPhase::Moved:
        scrollPosition.y += t.deltaPosition.y;
        cooldown -= kCoolPerHeldFrame;
        break;
      case TouchPhase::Stationary:
        cooldown -= kCoolPerHeldFrame;
        break;
      case TouchPhase::Ended:
        cooldown += kCoolOnRelease;
        if (cooldown >= kCoolMax && storeCool <= 0.0f) {
          pick();
          // Has to follow pick, because nowClick turns away when the cooldown is below kCoolMax.
          cooldown = 0.0f;
        }
        break;
      case TouchPhase::Canceled:
        break;
    }
    return;
  }
  if (in.getMouseButtonDown(0)) lastMouse = in.mousePosition();
  if (in.getMouseButton(0)) {
    // The pointer's travel before the press (the frame it went down) is not a drag.
    if (!in.getMouseButtonDown(0)) scrollPosition.y += in.mouseDelta().y;
    lastMouse = in.mousePosition();
    cooldown -= kCoolPerHeldFrame;
  }
  if (in.getMouseButtonUp(0) && storeCool <= 0.0f) {
    cooldown += kCoolOnRelease;
    if (cooldown >= kCoolMax) pick();
  }
}

void storeMaster::select(storeItem& row) {
  startSequence(nowClick(Ref<storeItem>(&row)));
}

// Lives from the tap on a row until a button is pressed or the store is left. Everything up to the
// wait sets up the detail panel; everything after it closes the panel and carries out the press.
Sequence storeMaster::nowClick(Ref<storeItem> row) {
  if (horseCam) horseCam->orthographicSize = 0.5f;
  if (detailBrushBG) detailBrushBG->color = Color(0.0f, 0.0f, 0.0f, 0.85f);
  if (gunStats) gunStats->setActive(false);
  if (cooldown < kCoolMax || !row) co_return;
  // An old press left here would end the wait below at once and act on this row.
  buttonClicked.clear();
  setFlag("detail", true);
  if (detailDisplayDesc) detailDisplayDesc->text = row->desc;
  if (detailDisplayName) detailDisplayName->text = row->displayname;
  row->clicked = true;
  sellingThisMuch = 1;
  maxToSell = row->count;
  if (amountSell) amountSell->setActive(row->AmountBased && row->count > 1);
  cooldown = 0.0f;
  playSound(kSelect);
  // Matches gun names, so for a horse or stock row the panel hidden above stays hidden.
  gunStatLoader(row->displayname);
  // Must be set before the wait, whose condition takes an empty pending_ as having left the store.
  pending_ = row;

  co_await waitUntil([this] { return !buttonClicked.empty() || !pending_; });
  // Left the store meanwhile: the selection ends without acting.
  if (!pending_ || pending_.get() != row.get()) co_return;
  pending_.reset();
  const std::string pressed = buttonClicked;
  // Another text, such as "OK", is not cleared here, so stepDialogOk can still take it.
  const bool acts = pressed == "CANCEL" || pressed == "BUY" || pressed == "SELL";
  setFlag("detail", false);
  if (gunStats) gunStats->setActive(false);
  if (acts) {
    buttonClicked.clear();
    cooldown = 0.0f;
  }
  if (row) row->clicked = false;
  if (pressed == "CANCEL") {
    playSound(kCancel);
  } else if (pressed == "BUY") {
    if (row) buyItem(*row);
    playSound(kSelect);
  } else if (pressed == "SELL") {
    if (row) sellItem(*row);
    playSound(kSelect);
  }
  if (amountSell) amountSell->setActive(false);
}

// Every check comes before the first change, so a refused purchase leaves loot and belongings as
// they were. Loot equal to the price is enough. Afterwards the list is rebuilt and the bought item
// drops out of it.
void storeMaster::buyItem(storeItem& row) {
  GlobalSave* g = state();
  const storedItems* e = entry(row.matchID);
  if (!g || !e) return;
  if (g->_loot < e->price) {
    playSound(kRefuse);
    showDialog("Sorry", "You don't have enough to purchase this item.");
    return;
  }
  const bool horse = horseStore();
  if (horse && static_cast<int>(g->HorsesOwned.size()) >= kMaxHorses) {
    playSound(kRefuse);
    showDialog("Horse Capacity",
               "You cannot have more than 2 steeds at once. Consider selling one to make room!");
    return;
  }
  if (!horse && static_cast<int>(g->gunsOwned.size()) >= kMaxGuns) {
    playSound(kRefuse);
    showDialog("Gun Capacity",
               "You cannot have more than 3 guns on you at once. Consider selling one to make "
               "room!");
    return;
  }
  (horse ? g->HorsesOwned : g->gunsOwned).push_back(e->itemName);
  // A failed event is logged and nothing more; the purchase goes on.
  if (IoResult r = engine().analytics().logEvent(
          kPurchaseEvent, {{"Item", (horse ? "HORSE: " : "GUN: ") + e->itemName}});
      !r)
    log().warning("store: the purchase event was not recorded: " + r.error);
  g->addLoot(-static_cast<long long>(e->price));
  // Has to come before startNewStore, which destroys this row's object through clearRows.
  row.clicked = false;
  if (equipmentChanged) equipmentChanged();
  startNewStore(_storeType);
  playSound(kPurchase);
  ++itemsPurchased;
}

void storeMaster::sellItem(storeItem& row) {
  GlobalSave* g = state();
  if (!g || row.matchID.empty()) return;
  const std::string id = row.matchID;
  if (_storeType == storeType::sellGuns || _storeType == storeType::sellHorse) {
    const bool guns = _storeType == storeType::sellGuns;
    std::vector<std::string>& owned = guns ? g->gunsOwned : g->HorsesOwned;
    auto it = std::find(owned.begin(), owned.end(), id);
    // The last of a kind is never sold (the list does not open with one, but a rebuilt
    // list could be acted on late).
    if (it != owned.end() && owned.size() >= 2) {
      g->addLoot(getSalePrice(id));
      // Erasing shifts the later positions down, so the equipped index goes back to 0. With three
      // guns and gun_current at 2, one sale would leave 1 as the last valid position.
      owned.erase(it);
      (guns ? g->gun_current : g->horse_current) = 0;
      playSound(kSale);
      if (equipmentChanged) equipmentChanged();
    }
  } else if (_storeType == storeType::sellStock) {
    for (lootStorage& stock : g->UL_inventory) {
      if (stock.name != id) continue;
      // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
      // The worth is halved per unit before multiplying: 3 units priced 15 bring 7 * 3 = 21.
      const int units = std::clamp(sellingThisMuch, 0, std::max(0, stock.amountStored));
      g->addLoot(static_cast<long long>(getSalePrice(id)) * units);
      stock.amountStored -= units;
      playSound(kSale);
      break;
    }
  }
  row.clicked = false;
  startNewStore(_storeType);
}

const storeMaster::GunStat* storeMaster::gunStatOf(std::string_view displayName) {
  for (const GunStat& s : kGunStats)
    if (displayName == s.displayName) return &s;
  return nullptr;
}

// Without a match the panel and the last numbers stay as they are, so nowClick hides the panel
// before calling this.
void storeMaster::gunStatLoader(const std::string& displayName) {
  for (const GunStat& s : kGunStats) {
    if (displayName != s.displayName) continue;
    if (gunStats) gunStats->setActive(true);
    gun_range = s.range;
    gun_power = s.power;
    gun_acc = s.accuracy;
    return;
  }
}

storeMaster::Comparison storeMaster::compareStat(std::string_view label, float candidate,
                                                 float ridden) {
  const float diff = std::clamp(candidate - ridden, -1.0f, 1.0f) * 100.0f;
  const int n = Mathf::roundToInt(diff);
  Comparison c;
  if (n > 0) {
    c.text = std::string(label) + " +" + std::to_string(n) + "%";
    c.positive = true;
  } else if (n == 0) {
    c.text = std::string(label) + " (Similar)";
    c.similar = true;
  } else {
    c.text = std::string(label) + " " + std::to_string(n) + "%";
  }
  return c;
}

void storeMaster::stepHorsePreview(float realDelta) {
  // The description "..." is what marks an entry for the horse preview, so a horse with any other
  // description opens without it.
  const bool preview = inNegotiations && _storeType != storeType::sellHorse && detailDisplayDesc &&
                       detailDisplayDesc->text == "...";
  if (!preview) {
    if (horseCam) horseCam->setEnabled(false);
    if (horsTats && inNegotiations && _storeType != storeType::sellHorse)
      horsTats->setActive(false);
    return;
  }
  const int width = input().screenWidth();
  float x = 0.0f;
  // Widths from 1280 to 2559 keep x at 0. The division is between whole numbers, so 2560 and 3000
  // both give 2.2, and 3840 gives 3.2.
  if (width < 1280)
    x = 0.2f;
  else if (width >= 2560)
    x = static_cast<float>(width / 1280) + 0.2f;
  if (moveHolder) moveHolder->transform().setLocalPosition(Vector3(x, 0.0f, 0.0f));
  if (horsTats) horsTats->setActive(true);
  if (detailBrushBG) detailBrushBG->color = detailBrushBG->color.withAlpha(0.0f);
  if (horseCam) {
    horseCam->setEnabled(true);
    // nowClick sets the size to 0.5 and this eases it towards 5.66; a frame of 0.02 s covers a
    // fifth of the rest, so the first step reaches about 1.53.
    horseCam->orthographicSize +=
        (kPreviewSize - horseCam->orthographicSize) * std::min(1.0f, 10.0f * realDelta);
  }
  GlobalSave* g = state();
  const std::string& shown = detailDisplayName ? detailDisplayName->text : std::string();
  for (const storedItems& item : _storedItems) {
    if (item.displayName != shown) continue;
    int index = -1;
    const HorseBreed::horseStats* candidate = breedNamed(breedList, item.itemName, &index);
    if (!candidate) break;
    if (horseRen) horseRen->horseID = index;
    const HorseBreed::horseStats* ridden = nullptr;
    // horse_current may not fit the owned list; the candidate is then compared with plain factors
    // of 1.0.
    if (g && g->horse_current >= 0 && g->horse_current < static_cast<int>(g->HorsesOwned.size()))
      ridden = breedNamed(breedList, g->HorsesOwned[static_cast<size_t>(g->horse_current)]);
    const float rJump = ridden ? ridden->jumpRange : 1.0f;
    const float rSpeed = ridden ? ridden->_generalSpeed : 1.0f;
    auto show = [](const Ref<Text>& label, const Comparison& c) {
      if (!label) return;
      label->text = c.text;
      label->color = c.similar    ? Color(0.5f, 0.5f, 0.5f, 1.0f)
                     : c.positive ? Color(0.25f, 0.75f, 0.25f, 1.0f)
                                  : Color(0.75f, 0.25f, 0.25f, 1.0f);
    };
    show(jumpStatHORSEY, compareStat("Jump", candidate->jumpRange, rJump));
    show(speedStatHORSEY, compareStat("Speed", candidate->_generalSpeed, rSpeed));
    break;
  }
}

}  // namespace drovan
