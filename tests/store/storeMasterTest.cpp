/*
 * Drives the in-game store through a real engine with simulated mouse and touch input, then
 * compares the save data, the listed rows and the dialog with what a purchase, sale or refusal
 * should leave behind. A typical test builds a Shop, writes loot and possessions into the save,
 * opens a store kind, picks a row and presses the confirm button. The save is filled before
 * opening because the rows, their greying and any refusal are worked out from it then. Input takes
 * effect as frames run, so the helpers step the engine after acting and a check placed too early
 * would see the old state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/StoreScreen.h"
#include "fixtures/InputDriver.h"
#include "platform/core/Core.h"
#include "platform/persist/AnalyticsSink.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "store/storeBtn.h"
#include "store/storeItem.h"
#include "store/storeMaster.h"

namespace drovan {
namespace {

using ST = storeMaster::storeType;

// Fixture that owns one engine, its input driver and the store screen. Tests build it as a local
// variable, so each case of a loop can start from a fresh save.
struct Shop {
  // The phone passed to config() is the parameter, not the member: engine is initialised first,
  // when the member has no value yet.
  explicit Shop(bool phone = false, std::string dataDir = {})
      : engine(config(phone, std::move(dataDir))), in(engine), phone(phone) {
    gs = &engine.createObject("GlobalSave").addComponent<GlobalSave>();
    sm = &buildStoreScreen(engine);
    // Both hooks capture this, so a Shop has to stay where it was built; a copy or move would
    // leave them pointing at the old object. The cool-down is read from storeCool at each call,
    // which lets a test change it while the store is open.
    sm->storeCoolNow = [this] { return storeCool; };
    sm->backToShopPrompt = [this] { ++promptsRestarted; };
    engine.step();
  }
  static EngineConfig config(bool phone, std::string dataDir) {
    EngineConfig c;
    c.mobile = phone;
    c.dataDir = std::move(dataDir);
    return c;
  }
  void open(ST kind) {
    sm->startNewStore(kind);
    engine.run(2);
  }
  // Selects a row with a short click and waits for the detail panel.
  void pick(int row) {
    // A failed ASSERT in a helper returns from the helper alone and the test goes on, so callers
    // check inNegotiations themselves where the selection matters.
    ASSERT_LT(row, static_cast<int>(sm->rows().size()));
    press(Autoscreen(*sm->rows()[static_cast<size_t>(row)]));
    engine.run(2);
  }
  static Vector2 Autoscreen(storeItem& row) {
    // Corners 0 and 2 are diagonally opposite, so their average is the middle: (0, 0) and (100,
    // 40) give (50, 20).
    auto c = row.getComponent<RectTransform>()->getWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  static Vector2 centre(const RectTransform& r) {
    auto c = r.getWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // A short press: a tap on phones, a click elsewhere.
  void press(Vector2 p) {
    if (phone)
      in.tap(p);
    else
      in.click(p);
  }
  // Runs three frames after the press, which the overload taking a point leaves to its caller.
  void press(storeBtn& b) {
    press(centre(*b.getComponent<RectTransform>()));
    engine.run(3);
  }
  // Gives the first button labelled OK, or null when there is none, so a test can tell whether a
  // dialog offers one.
  storeBtn* okButton() {
    for (storeBtn* b : engine.findObjectsOfType<storeBtn>())
      if (b->btnText == "OK") return b;
    return nullptr;
  }
  std::string dialogHeader() const { return sm->_uiref.dialogHeader->text; }
  // Copies the ids, so the result stays usable after a sale or purchase rebuilds the rows.
  std::vector<std::string> rowIds() const {
    std::vector<std::string> ids;
    for (storeItem* r : sm->rows())
      ids.push_back(r->matchID);
    return ids;
  }

  // Must stay declared before the input driver, which is constructed from it; members are
  // initialised in declaration order and destroyed in reverse.
  Engine engine;
  test::InputDriver in;
  GlobalSave* gs = nullptr;
  storeMaster* sm = nullptr;
  bool phone = false;
  float storeCool = 0.0f;
  int promptsRestarted = 0;
};

// A fresh save has one gun, one horse and no stock. The last gun and the last horse are not for
// sale, so all three kinds answer with a dialog and no rows.
TEST(Store, RefusesToOpenWithNothingToSell) {
  struct Case {
    ST kind;
    const char* header;
  };
  for (const Case& c : {Case{ST::sellGuns, "SLOW DOWN"}, Case{ST::sellHorse, "NOT SO FAST"},
                        Case{ST::sellStock, "NOT YET"}}) {
    Shop s;
    s.open(c.kind);
    EXPECT_EQ(s.dialogHeader(), c.header);
    EXPECT_TRUE(s.sm->inDialog);
    EXPECT_FALSE(s.sm->inStore);
    EXPECT_TRUE(s.sm->rows().empty());
  }
}

TEST(Store, BuyingAGunTakesThePriceRecordsOneEventAndDropsItFromTheList) {
  Shop s;
  s.gs->_loot = 1000;
  s.open(ST::buyGuns);
  std::vector<std::string> ids = s.rowIds();
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "rumlow"), ids.end()) << "owned guns are not sold";
  const std::string first = ids[0];
  const int price = [&] {
    for (const auto& e : storeCatalogue())
      if (e.itemName == first) return e.price;
    // An id missing from the catalogue yields -1, which makes the expected loot 1001 and fails the
    // test instead of hiding the mismatch.
    return -1;
  }();
  s.pick(0);
  ASSERT_TRUE(s.sm->inNegotiations);
  EXPECT_TRUE(s.sm->gunStats->activeSelf()) << "a gun shows its bars";
  s.press(*s.sm->custom1);
  EXPECT_EQ(s.gs->_loot, 1000 - price);
  EXPECT_EQ(s.gs->gunsOwned.back(), first);
  ids = s.rowIds();
  EXPECT_EQ(std::find(ids.begin(), ids.end(), first), ids.end());
  const auto& events = s.engine.analytics().captured();
  // Has to stop the test on a mismatch, since the lines below index the first event.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "BoughtFromInGameStore");
  EXPECT_EQ(events[0]["params"]["Item"], "GUN: " + first);
}

TEST(Store, LongGunsShowAGunNotACartridge) {
  struct Case {
    const char* gun;
    const char* icon;
  };
  const Case cases[] = {{"mcgrudersRifle", "icon:winchester-rifle"},
                        {"snowEagle", "icon:winchester-rifle"},
                        {"coltonsShotgun", "icon:musket"},
                        {"sawedOff", "icon:sawed-off-shotgun"},
                        {"teresa", "icon:musket"}};
  for (const Case& c : cases) {
    const auto& all = storeCatalogue();
    const auto it = std::find_if(all.begin(), all.end(), [&](const storeMaster::storedItems& e) {
      return e.itemName == c.gun;
    });
    ASSERT_NE(it, all.end()) << c.gun;
    EXPECT_EQ(it->itemIMG, c.icon) << c.gun;
  }
}

TEST(Store, MoneyIsTestedBeforeCapacity) {
  struct Case {
    long loot;
    const char* header;
  };
  // The stable is full in both cases. With 0 loot both refusals apply and "Sorry" wins, which
  // shows the order; 100000 gets past the money test and meets the capacity one.
  for (const Case& c : {Case{0, "Sorry"}, Case{100000, "Horse Capacity"}}) {
    Shop s;
    s.gs->HorsesOwned = {"RedDun", "Sorrel"};
    s.gs->_loot = static_cast<std::int32_t>(c.loot);
    s.open(ST::buyHorseCheap);
    s.pick(0);
    s.press(*s.sm->custom1);
    EXPECT_EQ(s.dialogHeader(), c.header);
    EXPECT_EQ(s.gs->HorsesOwned.size(), 2u) << "nothing changes on a refusal";
    EXPECT_EQ(s.gs->_loot, c.loot);
  }
}

TEST(Store, SellingAGunResetsTheEquippedOneAndRefusesTheLast) {
  Shop s;
  s.gs->gunsOwned = {"rumlow", "teresa"};
  // Index 1 is teresa. Selling rumlow at index 0 moves teresa down to 0, so keeping the old index
  // would point past the end of the list.
  s.gs->gun_current = 1;
  s.open(ST::sellGuns);
  ASSERT_EQ(s.rowIds().size(), 2u);
  s.pick(0);
  s.press(*s.sm->custom1);
  EXPECT_EQ(s.gs->gunsOwned, std::vector<std::string>{"teresa"});
  EXPECT_EQ(s.gs->gun_current, 0);
  EXPECT_EQ(s.gs->_loot, s.sm->getSalePrice("rumlow"));
  EXPECT_EQ(s.dialogHeader(), "SLOW DOWN") << "the rebuilt store has one gun left";
}

TEST(Store, StockSellsByAmountAtHalfPriceEach) {
  Shop s;
  // Appending and then rotating the reversed range by one moves the new last entry to the front
  // and keeps the others in order: A, B, wool becomes wool, A, B.
  s.sm->_storedItems.push_back({"wool", "Wool", 25, "", ""});
  // The first entry of a name wins: put the test price first.
  std::rotate(s.sm->_storedItems.rbegin(), s.sm->_storedItems.rbegin() + 1,
              s.sm->_storedItems.rend());
  for (lootStorage& st : s.gs->UL_inventory) {
    if (st.name == "wool") st.amountStored = 3;
  }
  s.open(ST::sellStock);
  ASSERT_EQ(s.rowIds(), std::vector<std::string>{"wool"});
  // Half of 25 is cut to 12 for each unit before multiplying, so three units bring 36 and not the
  // 37 that halving 75 would give.
  EXPECT_EQ(s.sm->rows()[0]->amount->text, "x3 - Worth: $12");
  s.pick(0);
  ASSERT_TRUE(s.sm->amountSell->activeSelf());
  // The arrows wrap: right from 1 is 2, 3, then 1; left from 1 is 3.
  auto arrow = [&](RectTransform& r) {
    s.in.click(Shop::centre(r));
    s.engine.run(1);
  };
  arrow(*s.sm->amountArrow_R);
  arrow(*s.sm->amountArrow_R);
  EXPECT_EQ(s.sm->sellingThisMuch, 3);
  arrow(*s.sm->amountArrow_R);
  EXPECT_EQ(s.sm->sellingThisMuch, 1);
  arrow(*s.sm->amountArrow_L);
  EXPECT_EQ(s.sm->sellingThisMuch, 3);
  s.press(*s.sm->custom1);
  EXPECT_EQ(s.gs->_loot, 36);
  for (const lootStorage& st : s.gs->UL_inventory) {
    if (st.name == "wool") {
      EXPECT_EQ(st.amountStored, 0);
    }
  }
  // Selling the last units rebuilds the store with nothing left to sell, so it ends in the refusal
  // dialog.
  EXPECT_EQ(s.dialogHeader(), "NOT YET");
}

TEST(Store, ScrollBarFollowsTheRowCount) {
  Shop s;
  s.gs->_loot = 0;
  // Four cheap horses are for sale besides the starting one.
  s.open(ST::buyHorseCheap);
  const size_t rows = s.sm->rows().size();
  // Also protects the arithmetic below, which is unsigned: three rows would make 3 * 105 - 320
  // wrap to a huge number. Four rows give a handle height of 257 / 4 = 64 and a scroll end of 100.
  ASSERT_GE(rows, 4u);
  s.engine.run(1);
  EXPECT_EQ(s.sm->scrollHandleCG->alpha, 1.0f);
  EXPECT_EQ(s.sm->scrollHandle->sizeDelta.y, static_cast<float>(257 / rows));
  EXPECT_EQ(s.sm->scrollEndPos, static_cast<float>(rows * 105 - 320));

  Shop three;
  three.gs->HorsesOwned = {"Grulla", "OldNag"};
  three.gs->UL_inventory[0].amountStored = 1;
  three.gs->UL_inventory[1].amountStored = 1;
  three.gs->UL_inventory[2].amountStored = 1;
  three.open(ST::sellStock);
  ASSERT_EQ(three.sm->rows().size(), 3u);
  // Forces an offset that three rows should not have, to see the next frame put it back to zero.
  three.sm->scrollPosition.y = 50.0f;
  three.engine.run(1);
  EXPECT_EQ(three.sm->scrollHandleCG->alpha, 0.0f);
  EXPECT_EQ(three.sm->scrollPosition.y, 0.0f) << "three rows never scroll";
}

TEST(Store, ATapCountsOnlyAfterTheStoreCoolDownAndADragSelectsNothing) {
  Shop s;
  s.storeCool = 5.0f;
  s.open(ST::buyGuns);
  s.pick(0);
  EXPECT_FALSE(s.sm->inNegotiations) << "rows are not picked while the cool-down runs";
  s.storeCool = 0.0f;
  s.engine.run(5);
  // Held for seven frames: a drag of the list.
  s.in.mouseMove(Shop::Autoscreen(*s.sm->rows()[0]));
  s.in.mouseDown();
  s.engine.run(7);
  s.in.mouseUp();
  s.engine.run(2);
  EXPECT_FALSE(s.sm->inNegotiations);
  // The same row accepts a short click, so it was the long hold that kept it from being selected
  // above.
  s.pick(0);
  EXPECT_TRUE(s.sm->inNegotiations);
}

TEST(Store, LeavingWithTheRightButtonEndsAWaitingSelectionAndRestartsThePrompt) {
  Shop s;
  // Enough for the first gun, so a purchase that fails to happen later cannot be put down to
  // missing money.
  s.gs->_loot = 5000;
  s.open(ST::buyGuns);
  s.pick(0);
  ASSERT_TRUE(s.sm->inNegotiations);
  s.in.mouseDown(1);
  s.engine.run(1);
  s.in.mouseUp(1);
  s.engine.run(2);
  EXPECT_FALSE(s.sm->inStore);
  EXPECT_TRUE(s.sm->rows().empty());
  EXPECT_EQ(s.promptsRestarted, 1);
  // Plays a BUY that arrives after the store has closed. If the selection were still waiting, this
  // would complete it and add a second gun.
  s.sm->buttonClicked = "BUY";
  s.engine.run(3);
  EXPECT_EQ(s.gs->gunsOwned.size(), 1u) << "the abandoned selection does not buy";
}

TEST(Store, TheTitleNamesTheShopInTheLanguageOfTheSettings) {
  struct Case {
    ST kind;
    Lang lang;
    const char* title;
  };
  const Case cases[] = {
      {ST::buyGuns, Lang::English, "GUNSMITH"},    {ST::sellGuns, Lang::Espanol, "ARMERÍA"},
      {ST::buyHorseFair, Lang::English, "STABLE"}, {ST::buyHorseRare, Lang::Espanol, "ESTABLO"},
      {ST::sellHorse, Lang::English, "STABLE"},    {ST::sellStock, Lang::English, "MARKET"},
      {ST::sellStock, Lang::Espanol, "MERCADO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Shop s;
    s.gs->settings.language = c.lang;
    // Stock is needed for the market to open. The sellGuns and sellHorse cases are still refused
    // on this save, yet their title is expected all the same.
    s.gs->UL_inventory[0].amountStored = 3;
    s.open(c.kind);
    ASSERT_TRUE(s.sm->_uiref.storeTitle);
    EXPECT_EQ(s.sm->_uiref.storeTitle->text, c.title);
  }
}

TEST(Store, RowsTheLootDoesNotCoverShowTheirPriceGreyed) {
  Shop s;
  s.gs->_loot = 600;
  s.open(ST::buyGuns);
  int covered = 0, short_ = 0;
  for (storeItem* row : s.sm->rows()) {
    ASSERT_TRUE(row->amount);
    SCOPED_TRACE(row->matchID + " " + row->amount->text);
    // Skips the leading currency sign before parsing, so "$450" becomes 450.
    const int price = std::stoi(row->amount->text.substr(1));
    // A price equal to the loot counts as covered: 600 is plain and 601 is greyed.
    EXPECT_EQ(row->unaffordable, price > 600);
    (row->unaffordable ? short_ : covered) += 1;
    // Greyed: paler and fainter than a price the loot covers.
    if (row->unaffordable) {
      EXPECT_GT(row->amount->color.r, 0.3f);
      EXPECT_LT(row->amount->color.a, 1.0f);
    } else {
      EXPECT_EQ(row->amount->color.a, 1.0f);
      EXPECT_LT(row->amount->color.r, 0.1f);
    }
  }
  // Both counts must be above zero, or one of the two colour branches would have gone unchecked.
  ASSERT_GT(covered, 0);
  ASSERT_GT(short_, 0);
  // With more loot the same rows open plain.
  s.gs->_loot = 1000000;
  s.open(ST::buyGuns);
  for (storeItem* row : s.sm->rows())
    EXPECT_FALSE(row->unaffordable) << row->matchID;
}

TEST(Store, TheCloseButtonLeavesOnADesktopAndPhonesLeaveBySwipe) {
  for (bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Shop s(phone);
    s.gs->_loot = 5000;
    s.open(ST::buyGuns);
    storeBtn* close = nullptr;
    for (storeBtn* b : s.engine.findObjectsOfType<storeBtn>())
      if (b->btnText == storeMaster::kCloseButton) close = b;
    if (phone) {
      EXPECT_EQ(close, nullptr);
      continue;
    }
    ASSERT_NE(close, nullptr);
    // Pressed while a row waits for BUY: the store closes and nothing is bought.
    s.pick(0);
    ASSERT_TRUE(s.sm->inNegotiations);
    s.press(*close);
    s.engine.run(2);
    EXPECT_FALSE(s.sm->inStore);
    EXPECT_TRUE(s.sm->rows().empty());
    EXPECT_EQ(s.promptsRestarted, 1);
    EXPECT_EQ(s.gs->gunsOwned.size(), 1u);
  }
}

TEST(Store, PhoneSwipeLeftCloses) {
  Shop s(true);
  s.open(ST::buyGuns);
  s.in.touchDown(0, {900, 300});
  s.engine.step();
  // Five moves of 50 carry the finger from x 900 to 650, with a frame after each so the store sees
  // a gradual swipe and not one jump.
  for (int i = 1; i <= 5; ++i) {
    s.in.touchMove(0, {900.0f - 50.0f * static_cast<float>(i), 300});
    s.engine.step();
  }
  s.in.touchUp(0);
  s.engine.run(2);
  EXPECT_FALSE(s.sm->inStore);
  EXPECT_EQ(s.promptsRestarted, 1);
}

TEST(Store, HorseComparisonLabels) {
  struct Case {
    float candidate;
    float ridden;
    const char* text;
  };
  // The label is the difference relative to the ridden horse: 1.25 against 1.0 is +25%. A
  // candidate of 3.0 would be +200% but is capped at +100%.
  for (const Case& c : {Case{1.25f, 1.0f, "Jump +25%"}, Case{0.8f, 1.0f, "Jump -20%"},
                        Case{1.0f, 1.0f, "Jump (Similar)"}, Case{3.0f, 1.0f, "Jump +100%"}}) {
    EXPECT_EQ(storeMaster::compareStat("Jump", c.candidate, c.ridden).text, c.text);
  }
}

TEST(Store, LootStaysWithinItsBoundsOnASale) {
  Shop s;
  s.gs->gunsOwned = {"rumlow", "teresa"};
  // One below the limit, so the sale price would carry the loot past it; the result must stop
  // exactly at kMaxLoot.
  s.gs->_loot = storeMaster::kMaxLoot - 1;
  s.open(ST::sellGuns);
  s.pick(1);
  s.press(*s.sm->custom1);
  EXPECT_EQ(s.gs->_loot, storeMaster::kMaxLoot);
}

TEST(Store, DialogOkClosesEverythingOnceItHasShown) {
  Shop s;
  s.open(ST::sellGuns);
  ASSERT_TRUE(s.sm->inDialog);
  storeBtn* ok = s.okButton();
  ASSERT_NE(ok, nullptr);
  // Gives the dialog time to show before its OK is pressed.
  s.engine.run(30);
  s.press(*ok);
  EXPECT_FALSE(s.sm->inDialog);
  EXPECT_FALSE(s.sm->inStore);
}

TEST(Store, AStoreClosedByItsDialogIgnoresClicksWhereItsRowsWere) {
  Shop s;
  s.gs->_loot = 0;
  s.open(ST::buyGuns);
  ASSERT_FALSE(s.sm->rows().empty());
  // The position is taken now because the rows are gone once the store has closed.
  const Vector2 row = Shop::Autoscreen(*s.sm->rows()[0]);
  // Too poor: "Sorry", and its OK closes the store.
  s.pick(0);
  s.press(*s.sm->custom1);
  ASSERT_TRUE(s.sm->inDialog);
  s.engine.run(30);
  s.press(*s.okButton());
  ASSERT_FALSE(s.sm->inStore);
  // A click there later (the pause menu's entries sit there) must not open a purchase.
  s.engine.run(10);
  s.press(row);
  s.engine.run(3);
  EXPECT_FALSE(s.sm->inNegotiations);
}

// A fresh data folder of the test's own under the build tree.
std::string freshDataDir(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::path(DROVAN_BINARY_DIR) / "test_store_data" / name;
  // Deletes whatever an earlier run left under this name, so two tests must not share one. A
  // folder that does not exist yet is not an error.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

TEST(Store, ABoughtHorseSurvivesASaveAndARestart) {
  for (bool phone : {false, true}) {
    const std::string dir = freshDataDir(phone ? "phone" : "desktop");
    std::string bought;
    {
      // The inner scope destroys the first Shop before the second opens the same folder, as a
      // restart would. The id of the bought horse is kept outside so it outlives that Shop.
      Shop s(phone, dir);
      s.gs->_loot = 2000;
      s.open(ST::buyHorseRare);
      bought = s.rowIds().at(0);
      s.pick(0);
      s.press(*s.sm->custom1);
      ASSERT_EQ(s.gs->HorsesOwned.back(), bought);
      s.gs->saveData();
    }
    Shop again(phone, dir);
    again.gs->loadData();
    // A fresh save holds RedDun alone, so the second horse can only have come from the stored
    // file.
    EXPECT_EQ(again.gs->HorsesOwned, (std::vector<std::string>{"RedDun", bought}))
        << (phone ? "phone" : "desktop");
    EXPECT_LT(again.gs->_loot, 2000);
  }
}

}  // namespace
}  // namespace drovan
