// The simple chasers on the courses that send them: they hold still through the opening banners,
// then gallop after Keld over the real course without falling through it; the course is won
// once its lawmen and its simple chasers are all out of the race.

#include <gtest/gtest.h>

#include <algorithm>

#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/chaserControl.h"
#include "chase/controlCenter.h"
#include "content/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/nav/NavMeshAgent.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

class SimpleChaserCourse : public ::testing::TestWithParam<const char*> {};

TEST_P(SimpleChaserCourse, HoldsThroughTheBannersThenGallopsAfterKeldOnTheGround) {
  // Keld weaves a little, as a player would, and is invincible so that the run goes on.
  std::string script;
  for (int f = 300, i = 0; f < 1800; f += 150, ++i) {
    const char* key = i % 2 ? "A" : "D";
    script += std::to_string(f) + " key down " + key + "\n";
    script += std::to_string(f + 18) + " key up " + key + "\n";
  }
  std::string error;
  auto parsed = InputScript::parse(script, error);
  ASSERT_TRUE(parsed) << error;
  ScriptedInput source(std::move(*parsed));
  Engine engine;
  registerBuildList(engine);
  engine.setInputSource(&source);
  ASSERT_TRUE(engine.start(engine.scenes().indexOf(GetParam())));

  std::vector<chaserControl*> riders = engine.findObjectsOfType<chaserControl>();
  ASSERT_FALSE(riders.empty()) << "the course sends simple chasers";
  std::vector<Ref<chaserControl>> simple(riders.begin(), riders.end());
  std::vector<float> startZ;
  for (chaserControl* c : riders)
    startZ.push_back(c->transform().position().z);

  float lowest = 1e9f, closest = 1e9f, rode = 0.0f;
  bool heldInBanners = true, freedAfter = true;
  for (int frame = 1; frame <= 30 * 60; ++frame) {
    engine.step();
    controlCenter* cc = engine.findObjectOfType<controlCenter>();
    ASSERT_NE(cc, nullptr);
    GameControlAction* keld = cc->drovanRider.get();
    ASSERT_NE(keld, nullptr);
    keld->invinceCooldown = 5.0f;
    const Vector3 k = keld->transform().position();
    for (size_t i = 0; i < simple.size(); ++i) {
      chaserControl* c = simple[i].get();
      if (!c || c->outOfPlay()) continue;
      const Vector3 p = c->transform().position();
      lowest = std::min(lowest, p.y);
      rode = std::max(rode, p.z - startZ[i]);
      if (frame > 400) closest = std::min(closest, Vector3::distance(p, k));
      // The banners run from 1 s to 2.5 s into the level.
      if (frame == 120 && c->agent->enabled()) heldInBanners = false;
      if (frame == 200 && !c->agent->enabled()) freedAfter = false;
    }
  }
  EXPECT_TRUE(heldInBanners) << "their agents are off while the banners show";
  EXPECT_TRUE(freedAfter) << "and on again once the chase starts";
  EXPECT_GT(lowest, -1.0f) << "no simple chaser falls through the world";
  EXPECT_GT(rode, 60.0f) << "they ride the course after Keld";
  EXPECT_LT(closest, 45.0f) << "and close in on him";
}

TEST_P(SimpleChaserCourse, IsWonOnlyOnceTheSimpleChasersAreOutOfTheRaceToo) {
  Engine engine;
  registerBuildList(engine);
  ASSERT_TRUE(engine.start(engine.scenes().indexOf(GetParam())));
  controlCenter* cc = nullptr;
  auto step = [&] {
    engine.step();
    cc = engine.findObjectOfType<controlCenter>();
    ASSERT_NE(cc, nullptr);
    ASSERT_NE(cc->drovanRider.get(), nullptr);
    cc->drovanRider->invinceCooldown = 5.0f;
  };
  for (int f = 0; f < 400; ++f)
    ASSERT_NO_FATAL_FAILURE(step());
  ASSERT_FALSE(engine.findObjectsOfType<VeskChaser>().empty()) << "lawmen ride the course";
  ASSERT_FALSE(engine.findObjectsOfType<chaserControl>().empty()) << "and simple chasers";
  ASSERT_FALSE(cc->victory) << "not won while the lawmen ride";

  // Every lawman falls to a head shot; the simple chasers ride on, and the chase goes on.
  for (VeskChaser* c : engine.findObjectsOfType<VeskChaser>())
    c->gotShot(1.0f);
  for (int f = 0; f < 4 * 60; ++f)
    ASSERT_NO_FATAL_FAILURE(step());
  EXPECT_FALSE(cc->victory) << "won while simple chasers still ride";
  EXPECT_GT(cc->chasersLeft, 0);

  // Blown out of the race, the last of them ends it.
  for (chaserControl* c : engine.findObjectsOfType<chaserControl>())
    c->Explode();
  bool won = false;
  for (int f = 0; f < 10 * 60 && !won; ++f) {
    ASSERT_NO_FATAL_FAILURE(step());
    won = cc->victory;
  }
  EXPECT_TRUE(won) << "the chase is won with every chaser down";
  EXPECT_EQ(cc->chasersLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(Courses, SimpleChaserCourse, ::testing::Values("chase_pau", "chase_peor"),
                         [](const auto& course) { return std::string(course.param).substr(6); });

}  // namespace
}  // namespace drovan
