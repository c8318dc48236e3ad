// The results panel's arithmetic, the game-over scene's drain and save, and a whole chase from
// the overworld's hand-over back to the overworld.

#include <gtest/gtest.h>

#include <cmath>

#include "chase/ChaseFixture.h"
#include "chase/gameover.h"
#include "chase/levelResults.h"
#include "chase/tossedBottle.h"
#include "flow/SceneMap.h"

namespace drovan {
namespace {

TEST(LevelResults, RankLetterByStarsAndSpeed) {
  const struct {
    int stars;
    float seconds;
    const char* rank;
  } cases[] = {{3, 61, "C"}, {3, 59, "S"},  {3, 60, "S"}, {2, 30, "A"}, {2, 90, "D"},
               {1, 59, "B"}, {0, 120, "F"}, {4, 30, "X"}, {-1, 90, "X"}};
  for (const auto& c : cases)
    EXPECT_EQ(levelResults::chaseRank(c.stars, c.seconds), c.rank) << c.stars << " " << c.seconds;
}

TEST(LevelResults, TimeBonusIsGuardedAgainstAZeroTime) {
  const struct {
    float seconds;
    int bonus;
  } cases[] = {{0.0f, 3000},   {-1.0f, 3000}, {10.0f, 3000},  {33.9f, 2900},
               {100.0f, 1000}, {125.0f, 800}, {2000.0f, 100}, {1e7f, 100}};
  for (const auto& c : cases)
    EXPECT_EQ(levelResults::chaseTimeBonus(c.seconds), c.bonus) << c.seconds;
}

struct GameoverRun {
  explicit GameoverRun(int loot, std::string loc = "ESCAPED") : engine(), drive(engine) {
    registerBuildList(engine);
    engine.scenes().add("HandOver",
                        [](Engine& e) { e.createObject("GlobalSave").addComponent<GlobalSave>(); });
    engine.start(engine.scenes().indexOf("HandOver"));
    engine.step();
    gs = GlobalSave::GSinstance(engine);
    // An earlier save with other values: the game over must not bring them back.
    gs->notoriety = 5;
    gs->_loot = 9999;
    gs->saveData();
    gs->saveData();
    // The chase's loss, in memory.
    gs->notoriety = 0;
    gs->_loot = loot;
    gs->loc = std::move(loc);
    gs->cityHealth[0] = 42.0f;
    engine.scenes().loadScene(scenes::Gameover);
    engine.step();
    engine.step();
  }
  Engine engine;
  test::InputDriver drive;
  GlobalSave* gs = nullptr;
};

TEST(Gameover, DrainsTheLootByTheHundredthAndSavesTheLossItWasHanded) {
  const struct {
    int loot;
    int perFrame;
  } cases[] = {{240, 2}, {5000, 10}, {0, 1}, {50, 1}};
  for (const auto& c : cases) {
    GameoverRun run(c.loot);
    gameover* go = run.engine.findObjectOfType<gameover>();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->determinedVal, c.perFrame) << c.loot;
    run.engine.run(118);
    EXPECT_EQ(run.gs->_loot, c.loot) << "nothing drains in the first two seconds";
    if (c.loot >= 2 * c.perFrame) {
      run.engine.run(4);
      EXPECT_LT(run.gs->_loot, c.loot);
      EXPECT_EQ((c.loot - run.gs->_loot) % c.perFrame, 0);
    }
    run.engine.run(520);  // drained before the sequence ends and the overworld loads
    EXPECT_EQ(run.gs->_loot, 0);
    // The save holds the drained loot and the loss: loading it gives them back, not the old save.
    run.gs->_loot = 77;
    run.gs->notoriety = 3;
    run.gs->loadData();
    EXPECT_EQ(run.gs->_loot, 0) << c.loot;
    EXPECT_EQ(run.gs->notoriety, 0) << c.loot;
    EXPECT_FLOAT_EQ(run.gs->cityHealth[0], 42.0f);
    EXPECT_FALSE(run.gs->bossStage);
  }
}

TEST(Gameover, ReturnsToTheOverworldWhenTheSequenceEnds) {
  GameoverRun run(100, "DIED");
  EXPECT_EQ(run.engine.findObjectOfType<gameover>()->director->gameObject().name, "died");
  bool back = false;
  for (int i = 0; i < 60 * 20 && !back; ++i) {
    run.engine.step();
    back = run.engine.scenes().activeScene().name == scenes::Overworld;
  }
  EXPECT_TRUE(back);
}

// Drops a lit molotov in the path of every chaser still riding, as Keld's throws land.
void bombEveryChaser(test::ChaseRun& run) {
  const Vector3 keld = run.keld()->transform().position();
  for (VeskChaser* c : run.chasers()) {
    if (c->wipedOut()) continue;
    const Vector3 at = c->transform().position() + c->transform().forward() * 9.0f;
    if (Vector3::distance(at, keld) < 12.0f) continue;  // never into Keld's own fire
    GameObject* bottle = run.engine.instantiate("molotov", at + Vector3{0, 1.0f, 0});
    ASSERT_NE(bottle, nullptr);
    run.engine.step();
    bottle->getComponent<tossedBottle>()->TossIt();
  }
}

// Keld's player at the keys: swerves round whatever lies ahead in his lane, else holds the
// middle of the course.
struct Autopilot {
  test::ChaseRun& run;
  int held = 0;  // -1 left, 0 none, 1 right

  void press(int dir) {
    if (dir == held) return;
    if (held < 0) run.drive.keyUp(Key::A);
    if (held > 0) run.drive.keyUp(Key::D);
    if (dir < 0) run.drive.keyDown(Key::A);
    if (dir > 0) run.drive.keyDown(Key::D);
    held = dir;
  }
  void steer() {
    const Transform& k = run.keld()->transform();
    int dir = 0;
    float nearest = 40.0f;
    for (const char* tag : {"riderObstacle", "obstacle"})
      for (GameObject* o : run.engine.findGameObjectsWithTag(tag)) {
        const Vector3 local = k.inverseTransformPoint(o->transform().position());
        if (local.z > 0.0f && local.z < nearest && std::fabs(local.x) < 4.0f) {
          nearest = local.z;
          dir = local.x > 0.0f ? -1 : 1;
        }
      }
    if (dir == 0) {
      const float heading = k.forward().x;
      const float x = k.position().x;
      if (x + heading * 20.0f > 3.0f) dir = -1;
      if (x + heading * 20.0f < -3.0f) dir = 1;
    }
    press(dir);
  }
};

TEST(ChaseWholeRun, FromTheOverworldThroughAWonChaseBackWithTheLoot) {
  test::ChaseRun run(3, "LosMarti");
  ASSERT_EQ(run.scene(), "chase_ines");
  const int lootBefore = run.gs->_loot;
  run.frames(300);
  ASSERT_FALSE(run.cc->chaseOver);
  // Wipe out the pack, and the reinforcements as they come, riding clear of the boulders.
  Autopilot pilot{run};
  ASSERT_TRUE(run.until(
      [&] {
        if (run.cc->victory || run.cc->chaseOver) return true;
        pilot.steer();
        if (run.engine.time().frameCount() % 30 == 0) bombEveryChaser(run);
        return false;
      },
      60 * 150));
  ASSERT_TRUE(run.cc->victory) << "Keld was lost at z " << run.keld()->transform().position().z;
  pilot.press(0);
  const int loot = run.cc->wipeout.loot;
  EXPECT_GT(loot, 0);
  // The results count up; a key press once they are shown leaves through the loading scene.
  levelResults* results = nullptr;
  ASSERT_TRUE(run.until(
      [&] {
        results = run.engine.findObjectOfType<levelResults>();
        return results && results->waitInput == 1;
      },
      60 * 12));
  EXPECT_FALSE(results->rankLetter->text.empty());
  run.drive.keyDown(Key::Return);
  run.frames(1);
  run.drive.keyUp(Key::Return);
  ASSERT_TRUE(run.until([&] { return run.scene() == "LoadingScreen"; }, 60 * 3));
  ASSERT_TRUE(run.until([&] { return run.scene() == "Overworld"; }, 60 * 10));
  // What the chase paid, in the save: a fresh load gives it back.
  run.gs->_loot = -1;
  run.gs->notoriety = -1;
  run.gs->loadData();
  EXPECT_EQ(run.gs->_loot, lootBefore + loot);
  EXPECT_EQ(run.gs->notoriety, 1);
}

}  // namespace
}  // namespace drovan
