// The story's boss chase played through: from the snow pass of cutscene 4 into Cadena's chase
// against the Marshal alone, won by a rider playing the keyboard, into the last cutscene with the
// win saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "chase/VeskChaser.h"
#include "chase/controlCenter.h"
#include "content/BuildList.h"
#include "content/ChaseCourseDef.h"
#include "content/CourseRider.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/persist/TempDir.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

TEST(BossChase, TheSnowPassLeadsIntoTheMarshalsChaseWhichWonLeadsToTheEndAndIsSaved) {
  test::TempDir dir;
  EngineConfig config;
  config.dataDir = dir.path().string();
  Engine engine(config);
  registerBuildList(engine);
  // The story in its third chapter, every sheriff beaten: the final mission's trigger leads here.
  engine.scenes().add("Chapter3", [](Engine& e) {
    GlobalSave& g = e.createObject("GlobalSave").addComponent<GlobalSave>();
    g.chapter = 2;
    g.notoriety = 4;
    g.tutorial2 = true;
    g._loot = 100;
  });
  const auto& all = chaseCourses();
  const auto cadena = std::find_if(
      all.begin(), all.end(), [](const ChaseCourseDef& c) { return c.scene == "chase_cadena"; });
  ASSERT_NE(cadena, all.end());
  testing::CourseRider rider(engine, courseSpine(*cadena));
  engine.setInputSource(&rider);
  ASSERT_TRUE(engine.start(engine.scenes().indexOf("Chapter3")));
  engine.step();
  engine.scenes().loadScene("cut_cutscene4");

  auto scene = [&] { return engine.scenes().activeScene().name; };
  int frame = 0;
  while (scene() != "chase_cadena" && frame < 60 * 60) {
    engine.step();
    ++frame;
  }
  ASSERT_EQ(scene(), "chase_cadena") << "the snow pass leads into the boss chase";
  engine.run(10);

  controlCenter* cc = engine.findObjectOfType<controlCenter>();
  ASSERT_NE(cc, nullptr);
  ASSERT_TRUE(cc->gs && cc->gs->bossStage);
  std::vector<VeskChaser*> chasers = engine.findObjectsOfType<VeskChaser>();
  ASSERT_EQ(chasers.size(), 1u) << "the Marshal rides alone";
  EXPECT_EQ(chasers[0]->gameObject().name, "chaser_VALENTINO");
  const int full = chasers[0]->cs.healthPoints;
  EXPECT_GT(full, 3) << "the boss takes more than an ordinary lawman";
  ASSERT_TRUE(cc->musicSource && cc->bossMusic);
  EXPECT_EQ(cc->musicSource->clip, cc->bossMusic);
  EXPECT_TRUE(cc->musicSource->isPlaying());
  EXPECT_NE(cc->bossMusic->name, "theme_chase") << "the boss chase has its own tune";
  ASSERT_TRUE(cc->bossBar && cc->bossFillBar);
  EXPECT_TRUE(cc->bossBar->activeInHierarchy());

  // Play until the Marshal is down; the bar follows his health on the way.
  bool hurtSeen = false, barShown = false;
  int lastHealth = full;
  while (!cc->victory && frame < 60 * 60 * 4) {
    engine.step();
    ++frame;
    ASSERT_FALSE(cc->captured) << "caught or crashed at frame " << frame << " with "
                               << rider.cardsPlayed << " cards and " << rider.shots << " shots";
    if (CanvasGroup* g = cc->bossBar->getComponent<CanvasGroup>())
      barShown = barShown || g->alpha > 0.99f;
    if (VeskChaser* boss = engine.findObjectOfType<VeskChaser>())
      if (boss->cs.healthPoints < full && boss->cs.healthPoints > 0 &&
          std::exchange(lastHealth, boss->cs.healthPoints) == boss->cs.healthPoints) {
        hurtSeen = true;
        EXPECT_NEAR(cc->bossFillBar->fillAmount,
                    static_cast<float>(boss->cs.healthPoints) / static_cast<float>(full), 1e-4f);
      }
  }
  ASSERT_TRUE(cc->victory) << "won with " << rider.cardsPlayed << " cards and " << rider.shots
                           << " shots";
  EXPECT_TRUE(barShown) << "the boss bar shows with the HUD";
  EXPECT_TRUE(hurtSeen) << "the bar fell with the Marshal's health";

  // The results, a key to go on, the loading scene, the last cutscene.
  while (scene() != "cut_cutscene5" && frame < 60 * 60 * 5) {
    engine.step();
    ++frame;
  }
  ASSERT_EQ(scene(), "cut_cutscene5");
  GlobalSave* gs = GlobalSave::GSinstance(engine);
  ASSERT_NE(gs, nullptr);
  EXPECT_TRUE(gs->valentino);

  // The win is in the save: a fresh game state reads it back.
  Engine again(config);
  GlobalSave& fresh = again.createObject("GlobalSave").addComponent<GlobalSave>();
  again.step();
  fresh.loadData();
  EXPECT_TRUE(fresh.valentino) << "the boss chase is won for good";
  EXPECT_EQ(fresh.notoriety, 1);
  EXPECT_GT(fresh._loot, 100) << "the chase's loot paid in";
}

}  // namespace
}  // namespace drovan
