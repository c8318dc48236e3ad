/*
 * Plays the registered "Demo" scene and checks what has become of it after a set number of steps:
 * crates at rest, a horse that has travelled, a copied walker, the layers the cameras see, and the
 * same end for the same seed. Each test owns a DemoRun, which starts the scene in its constructor,
 * then moves it on with run() or step() and looks objects up by name, tag or component. Those
 * pointers belong to the run's engine and end with it.
 */
#include <gtest/gtest.h>

#include "content/BuildList.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/FirstPersonCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Skeleton.h"
#include "platform/nav/NavMeshAgent.h"

namespace drovan {
namespace {

struct DemoRun {
  // Scenes must be registered before indexOf can find "Demo" by name. A constructor can't hold a
  // fatal gtest assertion, so a failed start is recorded and the test carries on.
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
    // Counts steps with a one-shot reported, not the sounds themselves: a count of 2 still adds 1.
    beats += horse->getComponent<AudioSource>()->oneShotCount() > 0 ? 1 : 0;
  }
  EXPECT_GT(Vector3::distance(start, horse->transform().position()), 5.0f);
  EXPECT_TRUE(horse->getComponent<NavMeshAgent>()->isOnNavMesh());
  EXPECT_NEAR(horse->transform().position().y, 0.0f, 0.3f) << "on the ground, not under it";
  EXPECT_GT(beats, 0);
}

TEST(DemoScene, TheCopiedTownsmanWalksOnInStepWithHisOriginal) {
  DemoRun run(3);
  run.engine.run(60);
  EXPECT_EQ(run.engine.find("townsman copy"), nullptr) << "not yet copied";
  // The copy has to appear during this second batch of 60 steps.
  run.engine.run(60);
  GameObject* original = run.engine.find("circle walker");
  GameObject* copy = run.engine.find("townsman copy");
  ASSERT_NE(original, nullptr);
  ASSERT_NE(copy, nullptr);
  run.engine.run(90);
  auto* a = original->getComponent<Skeleton>();
  auto* b = copy->getComponent<Skeleton>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Bones are paired by index, so bone i must be the same joint in both skeletons.
  for (int i = 0; i < a->boneCount(); ++i)
    EXPECT_LT(Quaternion::angle(a->bone(i)->localRotation(), b->bone(i)->localRotation()), 0.05f);
  const float apart =
      Vector3::distance(copy->transform().position(), original->transform().position());
  EXPECT_NEAR(apart, 2.5f, 0.01f) << "each walks his own circle, side by side";
}

TEST(DemoScene, TheHuntersViewDrawsItsGunOverTheWallAlone) {
  DemoRun run(3);
  run.engine.run(30);
  FirstPersonCamera* fp = run.engine.findObjectOfType<FirstPersonCamera>();
  ASSERT_NE(fp, nullptr);
  GameObject* arms = run.engine.find("HunterArms");
  ASSERT_NE(arms, nullptr);
  EXPECT_EQ(arms->layer, fp->rigLayer);
  // The equality checks both directions: the first-person camera must see the rig layer, and no
  // other camera may.
  for (Camera* c : run.engine.findObjectsOfType<Camera>())
    EXPECT_EQ(c->seesLayer(fp->rigLayer), c == fp->camera()) << c->gameObject().name;
}

TEST(DemoScene, SameSeedSameEndState) {
  // The run is destroyed on return, so positions are copied out as values, and the second run
  // starts only after the first is gone.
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
  // Stops here on a mismatch, because the loop indexes b by a's size.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_FLOAT_EQ(a[i].x, b[i].x);
    EXPECT_FLOAT_EQ(a[i].y, b[i].y);
    EXPECT_FLOAT_EQ(a[i].z, b[i].z);
  }
}

}  // namespace
}  // namespace drovan
