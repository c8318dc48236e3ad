/*
 * Starts the demo scene from a chosen seed, steps it a fixed number of times and checks the
 * outcome: the crates have landed, the horse has crossed the navigation mesh with sounding hooves,
 * and two runs from one seed end alike. Each run owns its engine, so no state passes from one to
 * the next.
 */
#include <gtest/gtest.h>

#include "content/BuildList.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"

namespace drovan {
namespace {

struct DemoRun {
  // The static config can be called here because it needs no finished object; the seed must be in
  // place when the engine is constructed.
  explicit DemoRun(uint64_t seed) : engine(config(seed)) {
    registerBuildList(engine);
    EXPECT_TRUE(engine.start(engine.scenes().indexOf("Demo")));
  }
  static EngineConfig config(uint64_t seed) {
    EngineConfig c;
    c.seed = seed;
    return c;
  }
  Engine engine;
};

TEST(DemoScene, CratesFallAndRestOnTheFloor) {
  DemoRun run(7);
  run.engine.run(60 * 12);
  auto crates = run.engine.findGameObjectsWithTag("Crate");
  ASSERT_EQ(crates.size(), 8u);
  for (GameObject* c : crates) {
    EXPECT_GT(c->transform().position().y, 0.3f) << "not through the floor";
    EXPECT_LT(c->transform().position().y, 3.0f) << "landed";
  }
  EXPECT_TRUE(run.engine.log().contains("all crates dropped"));
}

TEST(DemoScene, RiderWalksTheNavigationMeshWithHoofBeats) {
  DemoRun run(1);
  GameObject* horse = run.engine.find("horse");
  ASSERT_NE(horse, nullptr);
  Vector3 start = horse->transform().position();
  int beats = 0;
  for (int i = 0; i < 240; ++i) {
    run.engine.step();
    // Adds at most one per step, so this counts steps with a sound, not sounds.
    beats += horse->getComponent<AudioSource>()->oneShotCount() > 0 ? 1 : 0;
  }
  EXPECT_GT(Vector3::distance(start, horse->transform().position()), 5.0f);
  EXPECT_TRUE(horse->getComponent<NavMeshAgent>()->isOnNavMesh());
  EXPECT_NEAR(horse->transform().position().y, 0.0f, 0.3f) << "on the ground, not under it";
  EXPECT_GT(beats, 0);
}

TEST(DemoScene, SameSeedSameEndState) {
  auto endState = [](uint64_t seed) {
    DemoRun run(seed);
    run.engine.run(60 * 10);
    std::vector<Vector3> out;
    for (GameObject* c : run.engine.findGameObjectsWithTag("Crate"))
      out.push_back(c->transform().position());
    out.push_back(run.engine.find("horse")->transform().position());
    return out;
  };
  auto a = endState(5);
  auto b = endState(5);
  // Must hold before the loop, which indexes both lists by the length of the first.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_FLOAT_EQ(a[i].x, b[i].x);
    EXPECT_FLOAT_EQ(a[i].y, b[i].y);
    EXPECT_FLOAT_EQ(a[i].z, b[i].z);
  }
}

}  // namespace
}  // namespace drovan
