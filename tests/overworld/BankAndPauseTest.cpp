/*
 * Runs the bank and the pause menu inside the full overworld scene and checks what reaches the
 * saved game state. The bank tests either call the store and grab methods directly or go through
 * the hub: open the bank, set the action, place the slider, confirm, and then read purse and
 * counter. The pause tests open the menu by clicking its button on the HUD and move between pages
 * by clicks or by setting the page number. Frames must run between such steps, because the hub and
 * the menu react to a click or a changed field as the engine steps.
 */
#include <gtest/gtest.h>

#include "OwHubFixture.h"
#include "content/OverworldAmbience.h"
#include "overworld/owBank.h"
#include "overworld/owNotoriety.h"
#include "overworld/owPauseMenu.h"
#include "overworld/owWeather.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "store/HorseBreed.h"

namespace drovan::test {
namespace {

// Returns -1 when no counter has the town's name, so a missing counter cannot be mistaken for an
// empty one.
int buried(const GlobalSave& g, std::string_view town) {
  for (const lootStorage& s : g.UL_lootStorage)
    if (s.name == town) return s.amountStored;
  return -1;
}

// Corners 0 and 2 lie diagonally opposite each other, so their average is the middle of the
// rectangle, used here as the point to click.
Vector2 centre(const RectTransform& r) {
  auto c = r.getWorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

TEST(Bank, BuryAndRetrieveKeepCashAndCountersWithinBounds) {
  struct Case {
    const char* what;
    int loot, stored;
    bool bury;
    const char* town;
    int amount;
    int lootAfter, storedAfter;
  };
  // Purse and counter both stop at 999999999, and what does not fit stays where it was. In the
  // fourth row the purse has room for 9, so 30 - 9 = 21 stay buried; in the fifth the bank has
  // room for 19, so 100 - 19 = 81 stay in the purse. An unknown town must not cost the player
  // anything.
  const Case cases[] = {
      {"bury half", 100, 0, true, "Pau", 50, 50, 50},
      {"bury into no counter moves nothing", 100, 0, true, "Nowhere", 50, 100, 0},
      {"retrieve more than stored adds only what was there", 10, 30, false, "Pau", 80, 40, 0},
      {"retrieve near the cap leaves in the bank what the purse cannot hold", 999999990, 30, false,
       "Pau", 30, 999999999, 21},
      {"bury into a full bank keeps what it cannot take", 100, 999999980, true, "Pau", 50, 81,
       999999999},
  };
  for (const Case& c : cases) {
    OverworldScene s;
    owBank* bank = s.engine.findObjectOfType<owBank>();
    ASSERT_NE(bank, nullptr);
    s.gs->_loot = c.loot;
    for (lootStorage& l : s.gs->UL_lootStorage)
      if (l.name == "Pau") l.amountStored = c.stored;
    if (c.bury)
      bank->storeLoot(c.town, c.amount);
    else
      bank->grabLoot(c.town, c.amount);
    EXPECT_EQ(s.gs->_loot, c.lootAfter) << c.what;
    EXPECT_EQ(buried(*s.gs, "Pau"), c.storedAfter) << c.what;
  }
}

TEST(Bank, ABankWithNothingBuriedOffersBuryOrNothing) {
  OverworldScene s;
  overworldNPC* bank = nullptr;
  s.world.extra = {};
  bank = &standing(s.engine, overworldNPC::npcStyle::MoneyBank, {0, 0, 3}, owCities::Pau);
  s.engine.run(3);
  s.hub->onMoneyStorage(*bank);
  s.engine.run(2);
  EXPECT_EQ(s.hub->UIA.choice1.actionID, actions::bury);
  // With nothing buried, the second choice is the empty action in place of retrieve, while the
  // third is still x.
  EXPECT_EQ(s.hub->UIA.choice2.actionID, actions::nothing);
  EXPECT_EQ(s.hub->UIA.choice3.actionID, actions::x);
}

TEST(Bank, TheSliderPicksTheAmountAndTheBuryIsSaved) {
  // The two ends of the slider stand for the whole purse and for nothing: with 200 in hand, the
  // right end buries 200 and the left end 0.
  for (bool full : {true, false}) {
    OverworldScene s;
    overworldNPC& bank =
        standing(s.engine, overworldNPC::npcStyle::MoneyBank, {0, 0, 3}, owCities::Pau);
    s.gs->_loot = 200;
    s.engine.run(3);
    s.hub->onMoneyStorage(bank);
    s.engine.run(2);
    s.hub->act = actions::bury;
    s.engine.run(2);
    ASSERT_TRUE(s.hub->dialogueShown());
    EXPECT_EQ(s.hub->UID.header->text, "Bury Loot");
    s.hub->UID.moneySlider->anchoredPosition.x = full ? owBank::kSliderMax : owBank::kSliderMin;
    // The amount text is refreshed from the slider's position as frames run, so it is read after
    // two of them.
    s.engine.run(2);
    EXPECT_EQ(s.hub->UID.desc->text, full ? "Amount to bury: $200" : "Amount to bury: $0");
    // Setting the button's name stands in for a click on it; the dialogue picks it up on a later
    // frame.
    s.hub->buttonClicked = "OK";
    s.seconds(1.5f);
    EXPECT_EQ(buried(*s.gs, "Pau"), full ? 200 : 0);
    EXPECT_EQ(s.gs->_loot, full ? 0 : 200);
    // The save is expected in both rounds, even when the amount was 0.
    EXPECT_TRUE(s.engine.log().contains("saved data!"));
    EXPECT_FALSE(s.hub->dialogueShown());
  }
}

// Digging loot up sparkles gold out of the vault (its own effect, no warning in the log).
TEST(Bank, DiggingLootUpPlaysTheGoldEffectAtTheBank) {
  OverworldScene s;
  overworldNPC& bank =
      standing(s.engine, overworldNPC::npcStyle::MoneyBank, {0, 0, 3}, owCities::Pau);
  s.gs->_loot = 0;
  for (lootStorage& l : s.gs->UL_lootStorage)
    if (l.name == "Pau") l.amountStored = 120;
  s.engine.run(3);
  s.hub->onMoneyStorage(bank);
  s.engine.run(2);
  s.hub->act = actions::retrieve;
  s.engine.run(2);
  ASSERT_TRUE(s.hub->dialogueShown());
  s.hub->UID.moneySlider->anchoredPosition.x = owBank::kSliderMax;
  s.engine.run(2);
  s.hub->buttonClicked = "OK";
  // The wait is short so that the effect is still playing when it is checked.
  s.seconds(0.3f);
  EXPECT_EQ(s.gs->_loot, 120);
  // The gold effect is looked up at index 2 of the hub's list, so the order of that list matters;
  // the size check keeps the lookup in bounds.
  ASSERT_GE(s.hub->owParticles.size(), 3u);
  ParticleEffect* gold = s.hub->owParticles[2].get();
  ASSERT_NE(gold, nullptr);
  EXPECT_TRUE(gold->isPlaying());
  // The effect has to be brought to the bank that was used, within 4 units of it.
  EXPECT_LT(Vector3::distance(gold->transform().position(), bank.transform().position()), 4.0f);
  EXPECT_FALSE(s.engine.log().contains("no particle effect"));
}

struct PauseScene : OverworldScene {
  // The first function can add to the scene as it is built; the second changes the saved progress
  // the scene starts from.
  explicit PauseScene(std::function<void(Engine&, OverworldRig&)> extra = {},
                      std::function<void(GlobalSave&)> before = {})
      : OverworldScene(false, joystickStyle::DpadLarge, std::move(extra), std::move(before)) {
    menu = engine.findObjectOfType<owPauseMenu>();
    // Loading would replace lists set any earlier, so the horses and the gun are filled in after
    // these thirty frames.
    engine.run(30);
    // After the overworld has loaded the progress.
    gs->HorsesOwned = {"RedDun", "Palomino"};
    gs->gunsOwned = {"rumlow"};
    drive.click(centre(*hub->HUD.pauseBtn));
    engine.run(20);
  }
  // Clicks the middle of a control, then runs two frames so the menu has handled it before the
  // caller checks.
  void click(const Ref<RectTransform>& r) {
    drive.click(centre(*r));
    engine.run(2);
  }
  owPauseMenu* menu = nullptr;
};

TEST(PauseMenu, ChoosingAHorseRedressesTheRider) {
  PauseScene s;
  ASSERT_TRUE(s.hub->pauseShown());
  // Page 3 holds the horse and gun choices. The second that follows lets the page settle before
  // its slots are clicked.
  s.menu->pauseSubMenu = 3;
  s.seconds(1.0f);
  s.click(s.menu->UIP.horseChoices[1]);
  EXPECT_EQ(s.gs->horse_current, 1);
  s.engine.run(2);
  HorseBreed* breed = s.rider->gameObject().getComponentInChildren<HorseBreed>();
  ASSERT_NE(breed, nullptr);
  // horseID indexes the breed list, so this checks the horse the rider shows, not just the saved
  // choice.
  EXPECT_EQ(breed->HorseBreeds[static_cast<size_t>(breed->horseID)]._Name, "Palomino");
  // An empty gun slot leaves the choice alone.
  s.click(s.menu->UIP.gunChoices[2]);
  EXPECT_EQ(s.gs->gun_current, 0);
}

TEST(PauseMenu, ClosingFromAPageGoesBackToTheMainPageFirst) {
  PauseScene s;
  ASSERT_TRUE(s.hub->pauseShown());
  s.menu->pauseSubMenu = 2;
  s.engine.run(20);
  // The same button does two jobs: on page 2 it goes back to page 1 with the menu still open, and
  // on page 1 it closes the menu.
  s.click(s.menu->UIP.unpauseBtn);
  EXPECT_TRUE(s.hub->pauseShown());
  EXPECT_EQ(s.menu->pauseSubMenu, 1);
  s.engine.run(20);
  s.click(s.menu->UIP.unpauseBtn);
  EXPECT_FALSE(s.hub->pauseShown());
}

TEST(PauseMenu, QuitAsksThenSavesAndGoesToTheTitle) {
  PauseScene s;
  // A bare title scene is registered under the expected name so that quitting has somewhere to go.
  s.engine.scenes().add("TitleScreen", [](Engine& e) { e.createObject("title"); });
  ASSERT_TRUE(s.hub->pauseShown());
  s.click(s.menu->UIP.mainMenu[2]);
  s.seconds(0.5f);
  ASSERT_TRUE(s.hub->dialogueShown());
  EXPECT_EQ(s.hub->UID.header->text, "QUIT GAME?");
  // The question takes the menu's place: the dialogue is up and the pause menu is hidden until an
  // answer is given.
  EXPECT_FALSE(s.hub->pauseShown());
  s.engine.run(10);
  s.click(s.hub->UID.btnY);
  s.seconds(2.0f);
  EXPECT_EQ(s.scene(), "TitleScreen");
  EXPECT_TRUE(s.engine.log().contains("saved data!"));
}

// The LABORS page: the chapter's instruction in the player's language over the five sheriff
// towns, the ones already done struck through.
TEST(PauseMenu, TheLaborsPageShowsTheChaptersInstructionAndStrikesTheTownsDone) {
  struct Case {
    Lang language;
    int chapter;
    std::vector<int> sheriffs;
    const char* instruction;
    std::vector<bool> struck;
  };
  // What counts as done depends on the chapter. In chapter 0 a sheriff value of 1 is enough; in
  // chapter 1 it takes a 2, so {2, 1, 2, 2, 1} strikes the first, third and fourth towns.
  const Case cases[] = {
      {Lang::English,
       0,
       {1, 0, 1, 0, 1},
       "Weaken the five towns of the law.",
       {true, false, true, false, true}},
      {Lang::Espanol,
       1,
       {2, 1, 2, 2, 1},
       "Vence a los cinco sheriffs.",
       {true, false, true, true, false}},
      {Lang::Espanol,
       2,
       {2, 2, 2, 2, 2},
       "Deja atrás a Valentino.",
       {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instruction);
    PauseScene s({}, [&c](GlobalSave& g) {
      g.settings.language = c.language;
      // Settings and progress are saved by separate calls, and both must be written before the
      // scene loads them.
      g.saveSettings();
      g.chapter = c.chapter;
      g.UL_sheriff.clear();
      for (int v : c.sheriffs)
        g.UL_sheriff.push_back({"sheriff", v});
      g.saveData();
    });
    ASSERT_TRUE(s.hub->pauseShown());
    s.click(s.menu->UIP.mainMenu[0]);
    s.seconds(1.0f);
    ASSERT_EQ(s.menu->pauseSubMenu, 2);
    owNotoriety* board = s.hub->getComponent<owNotoriety>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->laborInstruction);
    EXPECT_EQ(board->laborInstruction->text, c.instruction);
    EXPECT_TRUE(board->laborInstruction->gameObject().activeInHierarchy());
    ASSERT_EQ(board->scribbles.size(), c.struck.size());
    for (size_t k = 0; k < c.struck.size(); ++k) {
      ASSERT_TRUE(board->scribbles[k]);
      // activeInHierarchy is also false when a parent is hidden, so the marks can be judged only
      // with the labors page open.
      EXPECT_EQ(board->scribbles[k]->activeInHierarchy(), c.struck[k]) << "mark " << k;
      // Being children of the labors page, the marks disappear together with it.
      EXPECT_TRUE(board->scribbles[k]->transform().isChildOf(s.menu->UIP.pp_labors->transform()));
    }
  }
}

// The clock and the weather icon at the top of the pause menu follow the hour and the sky.
TEST(PauseMenu, TheClockAndTheWeatherIconFollowTheWeather) {
  // The weather comes from the ambience builder, which the plain pause scene does not run.
  PauseScene s([](Engine& e, OverworldRig& rig) { buildOverworldAmbience(e, rig.hub); });
  owWeather* weather = s.hub->weather.get();
  ASSERT_NE(weather, nullptr);
  ASSERT_TRUE(s.menu->UIP.weatherLabel && s.menu->UIP.TimeOfDayText);
  // The weather has to write to the very widgets the menu shows; separate copies would leave the
  // menu's clock and icon unchanged.
  EXPECT_EQ(weather->weatherLabel.get(), s.menu->UIP.weatherLabel.get());
  EXPECT_EQ(weather->TimeOfDayText.get(), s.menu->UIP.TimeOfDayText.get());
  s.engine.run(2);
  EXPECT_FALSE(s.menu->UIP.TimeOfDayText->text.empty()) << "the clock shows the hour";
  // The sprite name is copied before the rain starts, because the label itself is about to change.
  const std::string sunny = s.menu->UIP.weatherLabel->sprite;
  // Hub and weather each hold a rain timer, so both are set and neither can bring back an old
  // value.
  s.hub->rainTimeout = 30.0f;
  weather->rainTimeout = 30.0f;
  s.engine.run(3);
  EXPECT_NE(s.menu->UIP.weatherLabel->sprite, sunny) << "rain changes the icon";
}

}  // namespace
}  // namespace drovan::test
