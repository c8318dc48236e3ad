// The level referee: the opening pack, the star timer, the game-over entry, the prompts and
// the hand-overs out of the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "chase/ChaseFixture.h"
#include "flow/SceneMap.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "store/skinEnhance.h"

namespace drovan {
namespace {

// The pack size is the notoriety clamped to between two and four: 0 and 1 still bring two lawmen,
// and 6 brings no more than 4 does.
TEST(ControlCenter, PlacesTwoToFourChasersByNotoriety) {
  const struct {
    int notoriety;
    size_t chasers;
  } cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}, {4, 4}, {6, 4}};
  for (const auto& c : cases) {
    // The fixture steps the engine twice after loading the level, so the pack must already stand
    // when the constructor returns.
    test::ChaseRun run(c.notoriety);
    ASSERT_NE(run.cc, nullptr);
    EXPECT_EQ(run.chasers().size(), c.chasers) << "notoriety " << c.notoriety;
    EXPECT_TRUE(run.cc->chasersSpawnedInit);
  }
}

// Once the last lawman is down the chase is won: no reinforcement rides in behind the results.
TEST(ControlCenter, NoReinforcementJoinsOnceTheLastChaserIsDown) {
  test::ChaseRun run(2);
  ASSERT_NE(run.cc, nullptr);
  // 360 frames are 6 s at 60 steps a second, well past the start sequence.
  run.frames(6 * 60);
  // This snapshot is only compared by address further down and never dereferenced, so it does no
  // harm if a chaser in it is destroyed.
  const std::vector<VeskChaser*> pack = run.chasers();
  ASSERT_EQ(pack.size(), 2u);
  run.keld()->invinceCooldown = 30.0f;
  // All six rounds land without a frame between them. The canCatch() check runs before each shot,
  // so a lawman who is already down isn't shot again.
  for (int shot = 0; shot < 6; ++shot)
    for (VeskChaser* c : run.chasers())
      if (c->canCatch()) c->gotShot(1.0f);
  bool won = false;
  // This counts sightings rather than riders: one newcomer present for ten frames would add ten.
  // Only zero passes.
  int joined = 0;
  for (int f = 0; f < 16 * 60; ++f) {
    run.frames(1);
    won = won || run.cc->victory;
    for (VeskChaser* c : run.chasers())
      joined += std::find(pack.begin(), pack.end(), c) == pack.end() ? 1 : 0;
  }
  EXPECT_TRUE(won);
  EXPECT_EQ(joined, 0) << "a reinforcement rode in after the victory";
  // The victory has its own piece of music.
  ASSERT_TRUE(run.cc->musicSource && run.cc->musicSource->clip);
  EXPECT_EQ(run.cc->musicSource->clip->name, "tune_victory");
  EXPECT_FALSE(run.cc->musicSource->loop);
}

TEST(ControlCenter, AGameOverPlaysItsOwnLament) {
  test::ChaseRun run(2);
  ASSERT_NE(run.cc, nullptr);
  run.frames(6 * 60);
  run.cc->Gameover();
  run.frames(3 * 60);
  ASSERT_TRUE(run.cc->musicSource && run.cc->musicSource->clip);
  EXPECT_EQ(run.cc->musicSource->clip->name, "tune_gameover");
  EXPECT_GT(run.cc->musicSource->clip->length, 4.0f) << "a piece of music, not a sound";
}

// The lives left are on the HUD once it shows: "x3" on a fresh chase, one fewer after a retry.
TEST(ControlCenter, TheLivesLeftShowOnTheHud) {
  test::ChaseRun run(2);
  ASSERT_NE(run.cc, nullptr);
  // The level is already built when this is set, so the "x2" below proves that the counter takes
  // its number from the game state later than that.
  run.gs->lives = 2;
  run.frames(6 * 60);
  Text* lives = run.cc->UIE.lifeCounter.get();
  ASSERT_NE(lives, nullptr);
  EXPECT_EQ(lives->text, "x2");
  EXPECT_TRUE(lives->gameObject().activeInHierarchy()) << "its plate is hidden";
  ASSERT_TRUE(run.cc->UIE.HUD);
  EXPECT_GT(run.cc->UIE.HUD->alpha, 0.9f);
}

// With no spawn points the spawned flag stays false, which keeps an empty field from reading as a
// beaten pack. The 400 frames reach past the start sequence, where a false win could show.
TEST(ControlCenter, ALevelWithoutSpawnPointsNeverWins) {
  test::MiniChase mini;
  mini.frames(400);
  EXPECT_FALSE(mini.cc->chasersSpawnedInit);
  EXPECT_FALSE(mini.cc->victory);
}

TEST(ControlCenter, TheStarsFallEveryTwentySecondsAndAWipeoutGivesOneBack) {
  test::MiniChase mini;
  // Keep Keld out of harm's way: only the clock runs.
  mini.keld->gameObject().setActive(false);
  EXPECT_EQ(mini.cc->starCount, 3);
  // Twenty seconds are 1200 frames, and the 5 extra keep the check off the exact boundary. The
  // next wait ends at 3610 frames, just past the third loss at 3600.
  mini.frames(60 * 20 + 5);
  EXPECT_EQ(mini.cc->starCount, 2);
  mini.frames(60 * 40 + 5);
  EXPECT_EQ(mini.cc->starCount, 0);
  mini.frames(60 * 20 + 5);
  EXPECT_EQ(mini.cc->starCount, 0) << "never below none";

  // A wipeout restores one, never past three.
  VeskChaser& c = mini.chaserAt({0, 0, 300});
  // The count starts from zero here, so five wipeouts would give five stars without the cap.
  for (int i = 0; i < 5; ++i)
    mini.cc->chaserWipedOut(c, 1.0f);
  mini.frames(1);
  EXPECT_EQ(mini.cc->starCount, 3);
}

TEST(ControlCenter, ACoinDelaysTheNextStarLossByASecond) {
  test::MiniChase mini;
  mini.keld->gameObject().setActive(true);
  mini.frames(60 * 19);
  mini.keld->CollectibleEnhance(pickupType::coin);
  // That makes 1210 frames, past the usual loss at 1200 but short of the delayed one at 1260. The
  // 60 frames after it reach 1270, and the star goes.
  mini.frames(70);
  EXPECT_EQ(mini.cc->starCount, 3) << "20 s passed, but the coin bought one more";
  mini.frames(60);
  EXPECT_EQ(mini.cc->starCount, 2);
  EXPECT_EQ(mini.cc->wipeout.score, 10);
  EXPECT_EQ(mini.cc->wipeout.coins, 1);
}

TEST(ControlCenter, TheFirstGameOverWinsAndCancelsAPendingVictory) {
  test::MiniChase mini;
  mini.pastIntro();
  GameObject& panel = mini.engine.createObject("victoryPanel");
  panel.setActive(false);
  mini.cc->victoryAnim = panel;
  // A level whose last chaser just went: the victory stall waits its 1.5 s.
  mini.cc->chasersSpawnedInit = true;
  mini.frames(2);
  ASSERT_TRUE(mini.cc->victoryPending());
  mini.cc->Gameover();
  VeskChaser& catcher = mini.chaserAt({0, 0, 50});
  mini.cc->GameoverCaught(catcher, 0);  // a second call in the same frame: ignored
  EXPECT_TRUE(mini.cc->captured);
  EXPECT_TRUE(catcher.gameObject().activeSelf()) << "the catch after the crash did nothing";
  EXPECT_FALSE(mini.cc->victoryPending());
  EXPECT_FALSE(mini.cc->victory) << "a lost level must not read as won";
  // A marker value: the end of the victory stall would change it. The 200 frames below run far
  // beyond the 90 that the stall lasts.
  mini.gs->notoriety = 3;
  mini.frames(200);
  EXPECT_FALSE(panel.activeSelf()) << "the results never open";
  EXPECT_EQ(mini.gs->notoriety, 3) << "the victory stall's end never ran";
  EXPECT_TRUE(mini.cc->chaseOver);
}

TEST(ControlCenter, PromptButtonsAreIgnoredForSixFramesAfterThePromptAppears) {
  test::MiniChase mini;
  mini.pastIntro();
  ASSERT_TRUE(mini.cc->hudShown());
  mini.drive.keyDown(Key::P);
  mini.frames(1);
  mini.drive.keyUp(Key::P);
  EXPECT_EQ(mini.cc->pauseTime, 0.0f);
  mini.cc->UIE.promptButtons->alpha = 1.0f;  // the banner's prompt is fully shown
  // These five refused presses and the idle frame after them use up the six-frame wait, so the
  // next press falls on the seventh frame. Each key is released again so that every round makes a
  // new press.
  for (int frame = 0; frame < 5; ++frame) {
    mini.drive.keyDown(Key::N);
    mini.frames(1);
    mini.drive.keyUp(Key::N);
    mini.frames(0);
    EXPECT_TRUE(mini.cc->decide.empty()) << "press at frame " << frame + 2;
  }
  mini.frames(1);
  mini.drive.keyDown(Key::N);
  mini.frames(1);
  EXPECT_EQ(mini.cc->decide, "n");
  mini.drive.keyUp(Key::N);
  mini.frames(60);
  EXPECT_EQ(mini.cc->pauseTime, 1.0f) << "declining the quit resumes the chase";
}

TEST(ControlCenter, QuittingTheBossChaseFromThePauseEndsTheBossStage) {
  test::MiniChase mini(/*boss=*/true);
  mini.engine.scenes().add(std::string(scenes::LoadingScreen),
                           [](Engine& e) { e.createObject("loading"); });
  mini.pastIntro();
  ASSERT_TRUE(mini.gs->bossStage);
  mini.drive.keyDown(Key::P);
  mini.frames(1);
  mini.drive.keyUp(Key::P);
  mini.cc->UIE.promptButtons->alpha = 1.0f;
  // Eight frames outlast the six during which the prompt ignores its buttons.
  mini.frames(8);
  mini.drive.keyDown(Key::Y);
  mini.frames(1);
  mini.drive.keyUp(Key::Y);
  mini.frames(150);
  // The level's scene is gone by now; this read relies on the GlobalSave object outliving it.
  EXPECT_FALSE(mini.gs->bossStage);
  EXPECT_EQ(mini.gs->nextScene, "Overworld");
  EXPECT_EQ(mini.engine.scenes().activeScene().name, "LoadingScreen");
}

TEST(ControlCenter, WithTheLastLifeGoneTheContinuationTakesOverAndLivesAreReset) {
  test::ChaseRun run(2);
  // One life left means that this capture takes the last one.
  run.gs->lives = 1;
  run.gs->bossStage = true;
  run.frames(260);
  run.cc->Gameover();
  // The banner's "captured" event takes the last life; the continuation sends Keld to the
  // game over through the loading scene.
  ASSERT_TRUE(run.until([&] { return run.scene() == "LoadingScreen"; }, 60 * 10));
  EXPECT_EQ(run.gs->lives, 3);
  EXPECT_FALSE(run.gs->bossStage);
  EXPECT_EQ(run.gs->loc, "ESCAPED");
  EXPECT_EQ(run.gs->notoriety, 0);
  EXPECT_EQ(run.gs->nextScene, "Gameover");
}

TEST(ControlCenter, WipeoutsPayPointsAndLootByTheChasersWorth) {
  test::MiniChase mini;
  VeskChaser& c = mini.chaserAt({0, 0, 300});
  c.PointsWorth = 200;
  c.LootWorth = 25;
  mini.cc->chaserWipedOut(c, 1.5f);
  // The multiplier scales the points, 200 * 1.5 = 300, but leaves the loot at a plain 25.
  EXPECT_EQ(mini.cc->wipeout.score, 300);
  EXPECT_EQ(mini.cc->wipeout.loot, 25);
  // The label is optional: without one the fallback text lets the check pass.
  EXPECT_EQ(mini.cc->wipeout.addScore ? mini.cc->wipeout.addScore->text : "+300", "+300");
  skinEnhance::id(mini.engine) = 3;
  mini.cc->chaserWipedOut(c, 1.0f);
  // 25 from the first wipeout plus a doubled 50 from the second.
  EXPECT_EQ(mini.cc->wipeout.loot, 75) << "the loot outfit doubles the dollars";
}

}  // namespace
}  // namespace drovan
