#include <gtest/gtest.h>

#include <algorithm>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/media/Skeleton.h"

namespace drovan {
namespace {

// The demo yard with the built-in figures, as the game runs it headless.
struct DemoYard {
  Engine engine;
  DemoYard() {
    registerGameAssets(engine);
    registerBuildList(engine);
    EXPECT_TRUE(engine.start(engine.scenes().indexOf("Demo")));
  }
  Transform& bone(const char* figure, const char* name) {
    GameObject* o = engine.find(figure);
    EXPECT_NE(o, nullptr) << figure;
    Skeleton* s = o ? o->getComponent<Skeleton>() : nullptr;
    EXPECT_NE(s, nullptr) << figure;
    Transform* t = s ? s->bone(name) : nullptr;
    EXPECT_NE(t, nullptr) << figure << " " << name;
    return *t;
  }
  // How far a bone's point swings, in the figure's own space, over `frames`.
  float swing(const char* figure, const char* name, int frames) {
    Transform& b = bone(figure, name);
    Transform& root = engine.find(figure)->transform();
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < frames; ++i) {
      engine.step();
      float z = root.inverseTransformPoint(b.position()).z;
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
    return hi - lo;
  }
};

TEST(DemoFigures, TheRiderGallopsOnMovingLegsAndTheTownsmanWalks) {
  DemoYard yard;
  EXPECT_GT(yard.swing("horse", "LeftFrontFoot", 60), 0.4f);
  EXPECT_GT(yard.swing("townsman", "RightFoot", 60), 0.3f);
  Animator* a = yard.engine.find("horse")->getComponent<Animator>();
  EXPECT_NE(a->getBoneTransform(HumanBodyBones::Head), nullptr);
}

TEST(DemoFigures, TheDeerGrazesThenRuns) {
  DemoYard yard;
  Animator* deer = yard.engine.find("deer")->getComponent<Animator>();
  yard.engine.run(60);
  EXPECT_TRUE(deer->getCurrentAnimatorStateInfo().isName("GRAZE"));
  // Head down at the grass: the head bone is lower than at rest.
  const float grazing = yard.bone("deer", "Head").position().y;
  Vector3 start = deer->transform().position();
  yard.engine.run(60 * 5);
  EXPECT_TRUE(deer->getCurrentAnimatorStateInfo().isName("RUN"));
  EXPECT_GT(Vector3::distance(start, deer->transform().position()), 3.0f);
  EXPECT_GT(yard.bone("deer", "Head").position().y, grazing + 0.3f);
}

TEST(DemoFigures, TheHoldUpTimelineRaisesTheRobbersGunAndTheVictimsHands) {
  DemoYard yard;
  Transform& hand = yard.bone("victim", "RightHand");
  Transform& gun = yard.bone("robber", "RightHand");
  yard.engine.run(20);
  const float handAtRest = hand.position().y, gunAtRest = gun.position().y;
  yard.engine.run(60 * 2);  // 2.3 s into the six-second loop
  EXPECT_GT(hand.position().y, handAtRest + 0.8f);
  EXPECT_GT(gun.position().y, gunAtRest + 0.2f);
  yard.engine.run(60 * 3);  // the clips are over: both are back to standing
  EXPECT_NEAR(hand.position().y, handAtRest, 0.05f);
}

}  // namespace
}  // namespace drovan
