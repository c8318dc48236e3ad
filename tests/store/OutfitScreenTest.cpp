// The outfit screen as the player meets it: the real scene from the build list, pressed with the
// mouse (or a finger) where its buttons are drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/BuildList.h"
#include "content/OutfitScreenScene.h"
#include "fixtures/Heard.h"
#include "fixtures/InputDriver.h"
#include "flow/SceneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "store/AccessoriesDynamics.h"
#include "store/gameWorldTab.h"
#include "store/outfitChanging.h"
#include "store/skinEnhance.h"

namespace drovan {
namespace {

namespace L = outfitLayout;
using World = gameWorldTab::worldready;

// The game running from a first scene that holds the game state, with a stored save of `loot`
// dollars; open() enters the outfit screen.
struct OutfitScreen {
  // The save object gets its first frame before the loot is set, so its own start cannot undo the
  // value. The loot is also stored, because the screen works from the stored save and not from
  // what is in memory.
  explicit OutfitScreen(int loot = 0, EngineConfig config = {})
      : engine(std::move(config)), drive(engine) {
    registerBuildList(engine);
    gs = &engine.createObject("GlobalSave").addComponent<GlobalSave>();
    engine.step();
    gs->_loot = loot;
    gs->saveData();
  }
  // Returns void because the ASSERT macros need it. A failed one leaves only open() and not the
  // test that called it, and ad may then still be null.
  void open() {
    ASSERT_TRUE(engine.start(engine.scenes().indexOf(std::string(scenes::Outfits))));
    engine.step();
    ad = engine.findObjectOfType<AccessoriesDynamics>();
    ASSERT_NE(ad, nullptr);
    // The fade in.
    engine.run(30);
  }
  /// Presses the box (a click, or a finger tap on a phone) and waits out the cooldown.
  void press(const CanvasBox& box) {
    if (engine.input().isMobile())
      drive.tap(box.screenPoint());
    else
      drive.click(box.screenPoint());
    // Tests that must look at the screen before the cooldown has run out, or press again within
    // it, call drive.click themselves instead of press().
    engine.run(25);
  }
  std::string scene() { return engine.scenes().activeScene().name; }
  // Asks for activeInHierarchy, so a lock under a hidden parent counts as not shown.
  bool lockShown() const {
    return ad->elements_select.locked && ad->elements_select.locked->activeInHierarchy();
  }
  std::string modelMesh() const { return ad->OC ? ad->OC->getComponent<MeshRenderer>()->mesh : ""; }
  gameWorldTab& world(int i) {
    return *ad->elements_select.mapElement[static_cast<std::size_t>(i)]
                ->getComponent<gameWorldTab>();
  }

  Engine engine;
  // Declared after engine because it is built from it, and members are initialised in the order
  // they are declared.
  test::InputDriver drive;
  GlobalSave* gs = nullptr;
  AccessoriesDynamics* ad = nullptr;
};

TEST(OutfitScreen, ItOpensOnTheOutfitWornWithItsNameBonusAndTheLootCarried) {
  OutfitScreen s(480);
  s.gs->addOwned("poncho");
  s.gs->outfit_current = 2;
  s.gs->saveData();
  s.gs->outfit_current = 0;  // the screen takes what is stored
  s.open();
  EXPECT_EQ(s.ad->outfitChosen, 2);
  EXPECT_EQ(s.modelMesh(), "figure:keld-poncho");
  EXPECT_EQ(s.ad->OutfitName->text, "PONCHO");
  EXPECT_EQ(s.ad->OutfitBonus->text, "BONUS: Rides past obstacles untouched");
  EXPECT_EQ(s.ad->lootVisual->text, "$480");
  EXPECT_FALSE(s.lockShown()) << "his own outfit has no price tag";
  EXPECT_FALSE(s.ad->OutfitDetails->text.empty());
}

// The order 3, 1, 4, 0 alternates outfits for sale with owned ones, so on one and the same screen
// the lock and the loot label must both appear and go away again. Outfit 0 shows no lock although
// it was never added to the owned ones.
TEST(OutfitScreen, TryingAnOutfitOnDressesTheModelAndShowsItsOwnTagAndLock) {
  OutfitScreen s(600);
  s.gs->addOwned("duster");
  s.gs->saveData();
  s.open();
  struct Case {
    int outfit;
    const char* mesh;
    bool locked;
  };
  for (const Case c : {Case{3, "figure:keld-waistcoat", true}, Case{1, "figure:keld-duster", false},
                       Case{4, "figure:keld-snowcoat", true}, Case{0, "figure:keld", false}}) {
    SCOPED_TRACE(c.outfit);
    s.press(L::skinElement(c.outfit));
    EXPECT_EQ(s.ad->outfitChosen, c.outfit);
    EXPECT_EQ(s.modelMesh(), c.mesh);
    EXPECT_EQ(s.lockShown(), c.locked);
    EXPECT_EQ(s.ad->elements_select.lootLabel->activeSelf(), c.locked);
  }
  EXPECT_EQ(s.gs->_loot, 600) << "trying on is free";
}

// Both outfits cost 250, so 249 is one short, 250 is just enough and leaves 0, and 1000 leaves
// 750. Only the last case could still pay for a second charge, which makes it the one that shows
// the button no longer sells.
TEST(OutfitScreen, BuyingTakesThePriceOnceAndOnlyWithEnoughLoot) {
  struct Case {
    int loot;
    int outfit;
    int lootAfter;
    bool bought;
  };
  const Case cases[] = {{249, 2, 249, false}, {250, 2, 0, true}, {1000, 4, 750, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loot);
    OutfitScreen s(c.loot);
    s.open();
    s.press(L::skinElement(c.outfit));
    // Clicked without press(), so that the sound is looked for right after the click and not 25
    // frames later. The wait that press() would have done follows the check.
    s.drive.click(L::buySkinBtn.screenPoint());
    const AudioClipPtr& sound = s.ad->sClips[c.bought ? AccessoriesDynamics::kSoundBought
                                                      : AccessoriesDynamics::kSoundRefused];
    EXPECT_GE(test::heardGain(s.engine, *s.ad->sfx, sound), 0.0f);
    s.engine.run(25);
    EXPECT_EQ(s.gs->_loot, c.lootAfter);
    EXPECT_EQ(s.gs->ownsOutfit(c.outfit), c.bought);
    EXPECT_EQ(s.lockShown(), !c.bought);
    if (!c.bought) continue;
    // Bought is bought: the button has gone, and another outfit is not bought with it.
    s.press(L::buySkinBtn);
    EXPECT_EQ(s.gs->_loot, c.lootAfter) << "no second charge";
    s.press(L::skinElement(3));
    EXPECT_TRUE(s.lockShown()) << "the waistcoat is still for sale";
    EXPECT_FALSE(s.gs->ownsOutfit(3));
  }
}

// The choice and its bonus are checked straight after the confirm, and the outfit again on the
// title. As the title loads the save, the second check shows that outfit, ownership and the
// remaining 300 - 250 = 50 were really stored.
TEST(OutfitScreen, ConfirmingABoughtOutfitWearsItSavesAndGoesBackToTheTitle) {
  OutfitScreen s(300);
  s.open();
  s.press(L::skinElement(1));
  s.press(L::buySkinBtn);
  s.press(L::btn_confirm);
  EXPECT_EQ(s.gs->outfit_current, 1);
  EXPECT_EQ(skinEnhance::id(s.engine), 4) << "the duster's bonus is the chase's";
  EXPECT_TRUE(s.engine.log().contains("saved data!"));
  s.engine.run(60);
  EXPECT_EQ(s.scene(), "TitleScreen");
  // The title loads the save: it is bought and worn.
  EXPECT_EQ(s.gs->outfit_current, 1);
  EXPECT_TRUE(s.gs->ownsOutfit(1));
  EXPECT_EQ(s.gs->_loot, 50);
}

// He owns and wears 3, tries on 2 and cannot keep it. The screen then falls back to showing 0, but
// outfit_current stays 3: what the model shows and what is saved are separate here.
TEST(OutfitScreen, ConfirmingAnOutfitNotBoughtShowsTheStartingOneASecondAndStillSavesAndLeaves) {
  OutfitScreen s(100);
  s.gs->addOwned("waistcoat");
  s.gs->outfit_current = 3;
  s.gs->saveData();
  s.open();
  s.press(L::skinElement(2));
  s.drive.click(L::btn_confirm.screenPoint());
  EXPECT_EQ(s.ad->outfitChosen, 0);
  EXPECT_EQ(s.modelMesh(), "figure:keld");
  EXPECT_EQ(s.gs->outfit_current, 3) << "he keeps what he wore";
  EXPECT_TRUE(s.engine.log().contains("saved data!"));
  EXPECT_GE(test::heardGain(s.engine, *s.ad->sfx, s.ad->sClips[AccessoriesDynamics::kSoundRefused]),
            0.0f);
  // 50 frames fall short of the second the starting outfit is shown for; the 150 after them cover
  // the rest of it and the change of scene.
  s.engine.run(50);
  EXPECT_EQ(s.scene(), "Outfits") << "the starting outfit shows for a second first";
  EXPECT_EQ(s.modelMesh(), "figure:keld");
  s.engine.run(150);
  EXPECT_EQ(s.scene(), "TitleScreen");
  EXPECT_EQ(s.gs->outfit_current, 3);
}

// The loot of 500 would pay for outfit 1, so loot that stays at 500 means the buttons were held
// and not that he was too poor.
TEST(OutfitScreen, ConfirmTakesOneTapAndHoldsEveryButtonUntilTheTitle) {
  OutfitScreen s(500);
  s.open();
  s.drive.click(L::btn_confirm.screenPoint());
  s.drive.click(L::btn_confirm.screenPoint());
  s.drive.click(L::skinElement(1).screenPoint());
  s.drive.click(L::buySkinBtn.screenPoint());
  EXPECT_EQ(s.engine.log().count("saved data!"), 2) << "the test's own save and one confirm";
  EXPECT_EQ(s.gs->_loot, 500);
  EXPECT_EQ(s.ad->outfitChosen, 0);
  s.engine.run(150);
  EXPECT_EQ(s.scene(), "TitleScreen");
}

// Offer 0 costs just the 600 he has, and offer 1 is a single dollar out of reach. Offer 2 is tried
// with 5000 so that only its not being on sale can refuse it. The worlds tab has to be opened
// first, as the offers are pressed there.
TEST(OutfitScreen, WorldOffersSellOnceAndOnlyWhenOnSaleAndAffordable) {
  struct Case {
    const char* name;
    int offer;
    int loot;
    int lootAfter;
    World after;
    const char* price;
  };
  const Case cases[] = {
      {"on sale, affordable", 0, 600, 0, World::purchased, "PURCHASED"},
      {"on sale, short of loot", 1, 899, 899, World::available, "$900 Loot"},
      {"not on sale", 2, 5000, 5000, World::unavailable, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutfitScreen s(c.loot);
    s.open();
    s.press(L::btnB);
    EXPECT_EQ(s.ad->RS, AccessoriesDynamics::ReadySet::game);
    s.press(L::mapElement(c.offer));
    EXPECT_EQ(s.gs->_loot, c.lootAfter);
    EXPECT_EQ(s.world(c.offer)._style, c.after);
    s.engine.step();
    EXPECT_EQ(s.world(c.offer)._references.priceTitle->text, c.price);
    // A second tap never sells it again.
    s.press(L::mapElement(c.offer));
    EXPECT_EQ(s.gs->_loot, c.lootAfter);
  }
}

// Worlds are kept in the same owned list as outfits, told apart by the "world:" prefix before the
// title. The list must still hold just the one entry at the end, so a refused tap adds no
// duplicate.
TEST(OutfitScreen, AWorldBoughtBeforeIsShownPurchasedAndIsRefusedWithoutTouchingTheLoot) {
  OutfitScreen s(2000);
  s.gs->addOwned("world:PAINTED DESERT");
  s.gs->saveData();
  s.open();
  EXPECT_EQ(s.world(0)._style, World::purchased);
  s.press(L::btnB);
  EXPECT_EQ(s.world(0)._references.title->text, "PAINTED DESERT");
  EXPECT_EQ(s.world(0)._references.priceTitle->text, "PURCHASED");
  EXPECT_EQ(s.world(1)._references.priceTitle->text, "$900 Loot");
  EXPECT_EQ(s.world(2)._references.title->text, "???");
  s.press(L::mapElement(0));
  EXPECT_EQ(s.gs->_loot, 2000);
  EXPECT_EQ(s.gs->outfitsOwned, std::vector<std::string>{"world:PAINTED DESERT"});
}

TEST(OutfitScreen, TheTabsShowTheirOwnButtonsOnlyAndTapsWaitOutTheCooldown) {
  OutfitScreen s(1000);
  s.open();
  s.press(L::btnB);
  // The outfit buttons are hidden on the worlds tab: a press where one was does nothing.
  s.press(L::skinElement(1));
  EXPECT_EQ(s.ad->outfitChosen, 0);
  // Right after a tab change the screen is still cooling down.
  s.drive.click(L::btnA.screenPoint());
  EXPECT_EQ(s.ad->RS, AccessoriesDynamics::ReadySet::disguise);
  s.drive.click(L::skinElement(4).screenPoint());
  EXPECT_EQ(s.ad->outfitChosen, 0) << "within the tab's cooldown";
  // Enough frames for the cooldown to run out; the same click that was ignored before them is now
  // taken.
  s.engine.run(25);
  s.drive.click(L::skinElement(4).screenPoint());
  EXPECT_EQ(s.ad->outfitChosen, 4);
}

TEST(OutfitScreen, TheDetailBoxSlidesUpOnATapAndDownOnAPressOutside) {
  EngineConfig phone;
  phone.mobile = true;
  OutfitScreen s(0, phone);
  s.open();
  RectTransform& box = *s.ad->detailBox;
  EXPECT_NEAR(box.anchoredPosition.y, L::kDetailHidden.y, 0.5f);
  s.drive.tap(L::detailTab());
  s.engine.run(60);
  EXPECT_TRUE(s.ad->detailToggle);
  EXPECT_NEAR(box.anchoredPosition.y, L::kDetailShown.y, 0.5f);
  // A point 200 below the worlds tab's button, which lies outside the detail box.
  s.drive.tap(L::btnB.screenPoint() + Vector2{0.0f, -200.0f});
  s.engine.run(60);
  EXPECT_FALSE(s.ad->detailToggle);
  EXPECT_NEAR(box.anchoredPosition.y, L::kDetailHidden.y, 0.5f);
}

// An index past either end goes to the nearest outfit, 99 to 4 and -7 to 0, and the return value
// is the index really put on, so a caller should keep that and not the one it passed.
TEST(OutfitScreen, TryChangeBringsAnyIndexIntoTheList) {
  OutfitScreen s;
  s.open();
  outfitChanging& oc = *s.ad->OC;
  EXPECT_EQ(oc.TryChange(99), 4);
  EXPECT_EQ(s.modelMesh(), "figure:keld-snowcoat");
  EXPECT_EQ(oc.TryChange(-7), 0);
  EXPECT_EQ(s.modelMesh(), "figure:keld");
  EXPECT_TRUE(s.engine.log().contains("outfitChanging: no outfit 99; putting on 4"));
  // A stored outfit past the list is worn as the last one.
  s.gs->outfit_current = 40;
  s.ad->outfitChosen = 40;
  s.ad->passValue(1);
  EXPECT_EQ(s.ad->outfitChosen, 4);
}

TEST(OutfitScreen, InSpanishTheScreenReadsInSpanish) {
  OutfitScreen s(0);
  // Set before the scene opens, so that texts filled in while it is being built, such as the
  // confirm button's label, are already in Spanish.
  s.gs->settings.language = Lang::Espanol;
  s.open();
  s.press(L::skinElement(3));
  EXPECT_EQ(s.ad->OutfitName->text, "CHALECO DE TAHÚR");
  EXPECT_EQ(s.ad->OutfitBonus->text, "BONO: Doble botín de derribos y bolsas");
  const Text* confirm =
      s.ad->btn_confirm->transform().getChild(0).gameObject().getComponent<Text>();
  EXPECT_EQ(confirm->text, "CONFIRMAR");
}

}  // namespace
}  // namespace drovan
