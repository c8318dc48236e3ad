// The results poster in its stealth form: the takedown points shown, the stars, the rank, three
// stars of notoriety, the sheriff marked beaten, the save, and the way on.

#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "chase/levelResults.h"
#include "content/ChaseContent.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"

namespace drovan {
namespace {

// Wins a mission in a room that has a results poster, then reads what the poster shows and what it
// writes to the save. The constructor furnishes the room, sets the save and ends the mission;
// untilWaiting must come next, because press only counts once the poster waits for it. The tests
// then compare the rank, notoriety and sheriffs, and after the press the scene that follows.
struct Won {
  // Set while the room is built, so declared before it.
  levelResults* lr = nullptr;
  test::Room room;
  Won(int notoriety, int chapter, std::vector<int> sheriffs, int cityID, int stars, int points)
      : room([&](Engine& e) {
          e.scenes().add("LoadingScreen", [](Engine&) {});
          levelResults& r = buildResultsPanel(e, {"S", "TAKEDOWN POINTS", "press"});
          r.stealthVersion = true;
          r.stealthCityID = cityID;
          stealthCC* cc = e.findObjectOfType<stealthCC>();
          r.scc = *cc;
          cc->victoryAnim = r.gameObject();
          lr = &r;
        }) {
    GlobalSave& g = room.gs();
    g.notoriety = notoriety;
    g.chapter = chapter;
    // A shorter list leaves the remaining sheriffs as the new save has them, and an empty one
    // changes none.
    for (size_t i = 0; i < sheriffs.size() && i < g.UL_sheriff.size(); ++i)
      g.UL_sheriff[i].amountStored = sheriffs[i];
    stealthCC& cc = room.cc();
    cc.stealthStats = points;
    cc.reachExit();
    // Set after the exit, with no frame run in between, so the poster finds this count and not the
    // clock's.
    cc.starCount = stars;
  }
  // Until the poster waits for a press (real time: the scene is frozen).
  void untilWaiting() {
    // Gives up after 720 frames, so a poster that never waits fails the checks instead of hanging
    // the test.
    for (int i = 0; i < 60 * 12 && lr->waitInput != 1; ++i)
      room.engine.step();
  }
  void press() {
    room.in.keyDown(Key::Space);
    room.engine.step();
    room.in.keyUp(Key::Space);
    // Time for the scene change to finish.
    room.seconds(2.0f);
  }
};

TEST(StealthResults, ShowTheTakedownPointsStarsAndRankAndMarkTheSheriffBeaten) {
  Won w(2, 1, {1, 1, 0, 0, 0}, 1, 2, 750);
  w.untilWaiting();
  ASSERT_EQ(w.lr->waitInput, 1);
  EXPECT_EQ(w.lr->totalTimeBonus, 750);
  EXPECT_EQ(w.lr->rankLetter->text, "C");
  GlobalSave& g = w.room.gs();
  // The 2 from before and 3 for the mission.
  EXPECT_EQ(g.notoriety, 5);
  EXPECT_EQ(g.UL_sheriff[1].amountStored, 2);
  // Only the sheriff of the city played is marked; his neighbour keeps his 1.
  EXPECT_EQ(g.UL_sheriff[0].amountStored, 1);
  w.press();
  EXPECT_EQ(g.nextScene, "Overworld");
  EXPECT_EQ(w.room.engine.scenes().activeScene().name, "LoadingScreen");
}

TEST(StealthResults, RanksAndNotorietyStayInTheirRanges) {
  const struct {
    int stars;
    const char* rank;
    int notorietyBefore;
    int notorietyAfter;
  } cases[] = {{3, "A", 0, 3}, {2, "C", 4, 6}, {1, "F", 6, 6}, {0, "F", 5, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stars);
    Won w(c.notorietyBefore, 1, {}, 0, c.stars, 0);
    w.untilWaiting();
    EXPECT_EQ(w.lr->rankLetter->text, c.rank);
    // Three are added and the sum stops at 6: 4 + 3 and 5 + 3 both end there, while 0 + 3 stays 3.
    EXPECT_EQ(w.room.gs().notoriety, c.notorietyAfter);
  }
}

TEST(StealthResults, TheFifthSheriffBeatenInChapterOneLeadsToTheCutscene) {
  const struct {
    const char* what;
    int chapter;
    std::vector<int> before;
    int city;
    const char* next;
  } cases[] = {
      {"the last of five", 1, {2, 2, 2, 2, 1}, 4, "cut_cutscene3"},
      {"four of five", 1, {2, 2, 2, 1, 1}, 4, "Overworld"},
      {"five beaten outside the sheriffs' chapter", 2, {2, 2, 2, 2, 1}, 4, "Overworld"},
      {"a sheriff beaten twice", 1, {2, 2, 2, 2, 2}, 4, "cut_cutscene3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Won w(0, c.chapter, c.before, c.city, 3, 0);
    w.untilWaiting();
    // Beaten is the value 2 and not a count: a 1 becomes 2, and a sheriff already at 2 does not go
    // to 3.
    EXPECT_EQ(w.room.gs().UL_sheriff[static_cast<size_t>(c.city)].amountStored, 2);
    w.press();
    // The cutscene needs both chapter 1 and all five at 2; one left at 1, or chapter 2, leads to
    // the Overworld.
    EXPECT_EQ(w.room.gs().nextScene, c.next);
  }
}

}  // namespace
}  // namespace drovan
