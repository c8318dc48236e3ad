// The law's view of Keld: the stars, the wanted signs in the towns, tearing one down, the
// labors left, and the bribe that fails or succeeds by the draw.

#include <gtest/gtest.h>

#include "OwHubFixture.h"
#include "content/GameAssets.h"
#include "overworld/owNotoriety.h"
#include "overworld/owPopup.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan::test {
namespace {

using Style = overworldNPC::npcStyle;

// Every town gets a sign point beside its spawn point.
void signPoints(Engine& e, OverworldRig& rig) {
  // Spawn points lie 10 units apart along x, so a 3 unit offset keeps each sign point nearer its
  // own town than the next: town 0 gets x -37, town 1 gets -27. The function needs the rig's hub
  // to exist, so it is passed as the scene's extra step, which runs once the rig and towns are
  // built.
  for (int i = 0; i < kOwCityCount; ++i) {
    GameObject& p = e.createObject("signPoint");
    p.transform().setPosition(spawnOf(i) + Vector3{3, 0, 0});
    rig.hub->CityWP[static_cast<size_t>(i)].signPoint = p;
  }
}

struct BoardScene : OverworldScene {
  // The callback edits the save before the overworld loads, so a test that needs stars at the
  // start must set them there. Changes made to gs after construction reach a scene that is already
  // running.
  explicit BoardScene(std::function<void(GlobalSave&)> before = {})
      : OverworldScene(false, joystickStyle::DpadLarge, signPoints, std::move(before)) {
    // The base constructor has already started the scene and run its first frames, so the board
    // exists by the time it is looked up.
    board = engine.findObjectOfType<owNotoriety>();
  }
  owNotoriety* board = nullptr;
};

TEST(Notoriety, GainingTwoAtFiveEndsAtSixWithTheLastStarPoppedTwice) {
  BoardScene s;
  ASSERT_NE(s.board, nullptr);
  s.gs->notoriety = 5;
  s.seconds(0.2f);
  // Pops are compared with this baseline, so any that happened during start-up don't count.
  const int pops = s.board->starPops;
  s.hub->gainNotoriety(2);
  s.seconds(1.5f);
  EXPECT_EQ(s.gs->notoriety, 6);
  EXPECT_EQ(s.board->starPops - pops, 2);
  // Stars are indexed from zero, so 5 is the sixth. The first point takes 5 to 6 and pops it; the
  // second has no further star to fill, so the same one pops again while the count stays at 6.
  EXPECT_EQ(s.board->lastPoppedStar, 5);
}

TEST(Notoriety, LosingOneAtZeroStaysZeroAndPopsTheFirstStar) {
  BoardScene s;
  s.gs->notoriety = 0;
  s.seconds(0.2f);
  s.hub->loseNotoriety(1);
  s.seconds(1.0f);
  EXPECT_EQ(s.gs->notoriety, 0);
  // A loss at the floor still gives feedback: the count can't drop below 0, yet star 0 pops.
  EXPECT_EQ(s.board->lastPoppedStar, 0);
}

TEST(Notoriety, TheRidingDisplaysStarsFillOneAtATimeWithTheBannerAndEmptyAgain) {
  BoardScene s([](GlobalSave& g) {
    g.notoriety = 1;
    g.saveData();
  });
  ASSERT_EQ(s.hub->HUD.notorietyStars.size(), 6u);
  // A star counts as lit only when its colour equals the board's lit colour exactly, so one
  // partway through a fade would not count.
  auto lit = [&] {
    int n = 0;
    for (const Ref<Image>& star : s.hub->HUD.notorietyStars)
      n += star && star->color == s.board->hudStarLit ? 1 : 0;
    return n;
  };
  s.seconds(0.2f);
  EXPECT_EQ(lit(), 1);
  s.hub->gainNotoriety(2);
  // The waits add up from the gain: at 0.3 s no star has changed, at 0.7 s the first point shows,
  // and by 1.7 s both do. Starting from one lit star, the gained ones are indices 1 and 2.
  // Changing the banner's timing means revisiting these waits.
  s.seconds(0.3f);
  EXPECT_EQ(lit(), 1) << "nothing before the banner";
  s.seconds(0.4f);
  EXPECT_EQ(lit(), 2) << "the first point of two";
  EXPECT_GT(s.hub->HUD.notorietyStars[1]->transform().localScale().x, 1.2f) << "popped";
  s.seconds(1.0f);
  EXPECT_EQ(lit(), 3);
  EXPECT_NEAR(s.hub->HUD.notorietyStars[2]->transform().localScale().x, 1.0f, 0.05f);
  s.hub->loseNotoriety(1);
  s.seconds(1.0f);
  EXPECT_EQ(lit(), 2);
  // Set outright (a chase lost), the stars follow.
  s.gs->notoriety = 0;
  // Writing the count directly skips gainNotoriety and loseNotoriety, so there is no banner to
  // wait for and a tenth of a second is enough.
  s.seconds(0.1f);
  EXPECT_EQ(lit(), 0);
}

TEST(Notoriety, TheBannerWaitsForTheActionMenuToClose) {
  BoardScene s;
  s.seconds(0.2f);
  s.hub->ActionReady("H", "D", actions::nothing, actions::x, actions::x);
  const int pops = s.board->starPops;
  const int before = s.gs->notoriety;
  s.hub->gainNotoriety(1);
  s.seconds(1.5f);
  EXPECT_EQ(s.board->starPops, pops) << "no stars pop behind the menu";
  EXPECT_EQ(s.gs->notoriety, before) << "nor does the notoriety change";
  // Closing the menu releases the waiting gain, which was held and not dropped: one pop and one
  // point follow within a second.
  s.hub->_action->setActive(false);
  s.seconds(1.0f);
  EXPECT_EQ(s.board->starPops, pops + 1);
  EXPECT_EQ(s.gs->notoriety, before + 1);
}

TEST(WantedSigns, StartingWithSixStarsPostsSixSignsWithoutNotices) {
  BoardScene s([](GlobalSave& g) {
    g.notoriety = 6;
    g.saveData();
  });
  EXPECT_EQ(s.board->signCount(), 6);
  EXPECT_EQ(s.board->signNotices, 0);
  // The towns' own flags are counted apart from the board's total, which shows that the six signs
  // stand in six different towns.
  int signed_ = 0;
  for (const CityWaypoints& t : s.hub->CityWP)
    signed_ += t.hasSign ? 1 : 0;
  EXPECT_EQ(signed_, 6);
}

TEST(WantedSigns, NineSignsUpThenATenthGivesUpAfterItsMisses) {
  BoardScene s;
  s.seconds(0.1f);
  // Nine requests for nine towns must fill every one, although the towns are picked at random.
  s.board->createdWantedSignRandom(9, false);
  s.engine.step();
  EXPECT_EQ(s.board->signCount(), 9);
  EXPECT_EQ(s.board->signNotices, 9);
  s.board->createdWantedSignRandom(1, false);
  s.engine.step();
  EXPECT_EQ(s.board->signCount(), 9);
  EXPECT_TRUE(s.engine.log().contains("all cities have a sign, aborting mission"));
}

TEST(WantedSigns, ATownWithASignTakesNoSecond) {
  BoardScene s;
  s.seconds(0.1f);
  EXPECT_TRUE(s.board->createWantedSign(owCities::Peor));
  EXPECT_FALSE(s.board->createWantedSign(owCities::Peor));
  s.engine.step();
  EXPECT_EQ(s.board->signCount(), 1);
}

TEST(WantedSigns, TearingASignDownClearsItsTownAndLowersNotoriety) {
  BoardScene s;
  s.gs->notoriety = 3;
  s.seconds(0.1f);
  ASSERT_TRUE(s.board->createWantedSign(owCities::Pau));
  s.engine.step();
  overworldNPC* sign = nullptr;
  for (GameObject* o : s.engine.findGameObjectsWithTag(owtags::overworldNPC))
    if (overworldNPC* n = o->getComponent<overworldNPC>(); n && n->NPCstyle == Style::wantedSign)
      sign = n;
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->cityIDSign, owCities::Pau);
  // Range is set by hand so the click is accepted without riding up to the sign. The next frame
  // opens the menu, and only then is the choice assigned, as if its button had been pressed.
  sign->inRange = 3.0f;
  s.hub->clickedNPC(*sign);
  s.engine.step();
  ASSERT_TRUE(s.hub->actionMenuShown());
  s.hub->act = actions::destroy;
  s.seconds(1.5f);
  EXPECT_FALSE(s.hub->actionMenuShown());
  // Pau is entry 1 of CityWP, matching owCities::Pau.
  EXPECT_FALSE(s.hub->CityWP[1].hasSign);
  EXPECT_EQ(s.board->signCount(), 0);
  EXPECT_EQ(s.gs->notoriety, 2);
}

TEST(Notices, AWantedNoticeSlidesInWithTheNewCountAndAway) {
  BoardScene s;
  s.seconds(0.2f);
  owPopup* notice = s.board->signNotif.get();
  ASSERT_NE(notice, nullptr);
  RectTransform* rt = notice->getComponent<RectTransform>();
  // The notice is parked at x 290 and rests at -26 when shown, so the three position checks follow
  // it in and back out.
  EXPECT_NEAR(rt->anchoredPosition.x, 290.0f, 1.0f);
  ASSERT_TRUE(s.board->createWantedSign(owCities::Cadena));
  s.seconds(4.0f);
  EXPECT_NEAR(rt->anchoredPosition.x, -26.0f, 2.0f);
  s.seconds(3.0f);
  EXPECT_EQ(notice->notifNumber->text, "1");
  EXPECT_NEAR(rt->anchoredPosition.x, 290.0f, 2.0f);
}

TEST(Notices, ALaborNoticeWithNothingLeftAndZeroShownStaysAway) {
  BoardScene s;
  s.seconds(0.2f);
  owPopup* notice = s.board->laborNotif.get();
  ASSERT_NE(notice, nullptr);
  // The shown number already equals the new count of zero, so even a recheck that asks for a
  // notice has no change to announce.
  notice->notifNumber->text = "0";
  s.gs->chapter = 3;
  s.board->RecheckLaborNumber(true);
  EXPECT_EQ(s.board->laborsLeft, 0);
  s.seconds(2.0f);
  EXPECT_NEAR(notice->getComponent<RectTransform>()->anchoredPosition.y, -150.0f, 1.0f);
  EXPECT_FALSE(notice->showing());
}

// In chapters 0 and 1 a labor is done once its sheriff's value exceeds the chapter: {2, 1, 2, 2,
// 1} in chapter 1 marks three and leaves two. With every sheriff at 2 in chapter 2, one labor
// remains until valentino is set. Chapter 3 leaves none and marks all, even with a sheriff at 1.
struct LaborRow {
  int chapter;
  std::array<int, 5> sheriffs;
  bool valentino;
  int left;
  std::array<bool, 5> marks;
};

class Labors : public ::testing::TestWithParam<LaborRow> {};

TEST_P(Labors, CountedFromTheSheriffsProgressByChapter) {
  const LaborRow row = GetParam();
  BoardScene s;
  std::vector<Ref<GameObject>> marks;
  for (int k = 0; k < 5; ++k)
    marks.emplace_back(&s.engine.createObject("scribble"));
  // Plain objects replace the board's marks, so their active flags can be read directly.
  s.board->scribbles = marks;
  s.gs->chapter = row.chapter;
  s.gs->valentino = row.valentino;
  for (size_t k = 0; k < 5; ++k)
    s.gs->UL_sheriff[k].amountStored = row.sheriffs[k];
  // All progress is written before a single frame runs, so the recount must give exactly one
  // notice, including in the rows that end with none left.
  const int notices = s.board->laborNotices;
  s.engine.step();  // the change in progress recounts them, with the notice
  EXPECT_EQ(s.board->laborsLeft, row.left);
  for (size_t k = 0; k < 5; ++k)
    EXPECT_EQ(marks[k]->activeSelf(), row.marks[k]) << "mark " << k;
  EXPECT_EQ(s.board->laborNotices, notices + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Notoriety, Labors,
    ::testing::Values(LaborRow{0, {1, 0, 1, 0, 1}, false, 2, {true, false, true, false, true}},
                      LaborRow{1, {2, 1, 2, 2, 1}, false, 2, {true, false, true, true, false}},
                      LaborRow{2, {2, 2, 2, 2, 2}, false, 1, {true, true, true, true, true}},
                      LaborRow{2, {2, 2, 2, 2, 2}, true, 0, {true, true, true, true, true}},
                      LaborRow{3, {2, 2, 2, 2, 1}, false, 0, {true, true, true, true, true}}));

// --- the bribe, by the draw ---

struct BribeScene : OverworldScene {
  BribeScene()
      : OverworldScene(false, joystickStyle::DpadLarge, [](Engine& e, OverworldRig& rig) {
          signPoints(e, rig);
          registerGameAssets(e);
        }) {}
};

// ASSERT_TRUE returns from this helper only, so after a failure the calling test still goes on to
// its own checks. The 6.5 s covers the whole bribe, up to the payment or the start of the snitch's
// run.
void bribe(OverworldScene& s, overworldNPC& townsman) {
  townsman.inRange = 3.0f;
  s.hub->clickedNPC(townsman);
  s.engine.step();
  ASSERT_TRUE(s.hub->actionMenuShown());
  s.hub->act = actions::bribe;
  s.seconds(6.5f);
}

TEST(Bribes, WithFourDollarsEveryBribeFailsAndTheCitizenRunsToTheLawman) {
  // Several seeds show that the result doesn't hang on one lucky draw.
  for (uint64_t seed : {1u, 7u, 42u}) {
    BribeScene s;
    s.engine.random().setSeed(seed);
    const Vector3 at = s.rider->transform().position();
    overworldNPC& townsman = standing(s.engine, Style::citizen, at + Vector3{2, 0, 2});
    // The lawman stands far enough away that the townsman is still running towards him when the
    // state is checked.
    overworldNPC& law = standing(s.engine, Style::law, at + Vector3{40, 0, 40});
    // The same probability succeeds with five dollars in the next test, so here the missing dollar
    // alone decides the failure.
    townsman.bribeProbability = 9;
    s.gs->_loot = 4;
    s.seconds(0.5f);
    // Both characters take the default hometown, Ines, which is entry 0. The lawman must be on
    // that town's list before the bribe, or there would be nobody to snitch to.
    ASSERT_EQ(s.hub->CityWP[0].cityLawmen.size(), 1u);
    bribe(s, townsman);
    EXPECT_EQ(s.gs->_loot, 4);
    EXPECT_EQ(townsman.LawmanToSnitchTo.get(), &law);
    EXPECT_TRUE(townsman.snitching);
    EXPECT_TRUE(townsman.inState(owanim::RUN));
    EXPECT_GT(townsman.bribed, 0.0f);
    // The snitch is outlined.
    MeshRenderer* body = townsman.getComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->material()->getInt("_rimEffects"), 1);
  }
}

TEST(Bribes, WithProbabilityNineAndFiveDollarsEveryBribeSucceeds) {
  for (uint64_t seed : {1u, 7u, 42u}) {
    BribeScene s;
    s.engine.random().setSeed(seed);
    const Vector3 at = s.rider->transform().position();
    overworldNPC& townsman = standing(s.engine, Style::citizen, at + Vector3{2, 0, 2});
    townsman.bribeProbability = 9;
    s.gs->_loot = 5;
    s.gs->notoriety = 2;
    s.seconds(0.5f);
    bribe(s, townsman);
    EXPECT_EQ(s.gs->_loot, 0);
    EXPECT_FALSE(townsman.snitching);
    // The money is gone when the bribe ends, but the lost star goes through the banner and needs
    // this extra time.
    s.seconds(1.5f);
    EXPECT_EQ(s.gs->notoriety, 1);
  }
}

TEST(Robbery, RobbingACitizenPaysRaisesNotorietyAndPostsASign) {
  BoardScene s;
  const Vector3 at = s.rider->transform().position();
  overworldNPC& townsman = standing(s.engine, Style::citizen, at + Vector3{2, 0, 2});
  // Equal ends leave the wealth draw a single value, so the loot can be checked as an exact 16.
  townsman.wealthRange = {10, 10};
  s.seconds(0.5f);
  townsman.inRange = 3.0f;
  s.hub->clickedNPC(townsman);
  s.engine.step();
  s.hub->act = actions::rob;
  s.seconds(1.5f);
  EXPECT_EQ(s.gs->_loot, 16);
  EXPECT_EQ(s.gs->notoriety, 1);
  EXPECT_EQ(s.board->signCount(), 1);
  // A sign posted during play raises a notice, unlike those put up at the start for stars already
  // in the save.
  EXPECT_EQ(s.board->signNotices, 1);
}

}  // namespace
}  // namespace drovan::test
