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
  bool started = false;
  DemoYard() {
    registerGameAssets(engine);
    registerBuildList(engine);
    started = engine.start(engine.scenes().indexOf("Demo"));
  }
  // The figure's bone, or null when the yard has no such figure or bone.
  Transform* bone(const char* figure, const char* name) {
    GameObject* o = engine.find(figure);
    Skeleton* s = o ? o->getComponent<Skeleton>() : nullptr;
    return s ? s->bone(name) : nullptr;
  }
  // The figure's animator, or null.
  Animator* animator(const char* figure) {
    GameObject* o = engine.find(figure);
    return o ? o->getComponent<Animator>() : nullptr;
  }
  // How far a bone's point swings, in the figure's own space, over `frames`; -1 when the yard
  // has no such figure or bone.
  float swing(const char* figure, const char* name, int frames) {
    Transform* b = bone(figure, name);
    if (!b) return -1.0f;
    Transform& root = engine.find(figure)->transform();
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < frames; ++i) {
      engine.step();
      float z = root.inverseTransformPoint(b->position()).z;
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
    return hi - lo;
  }
};

TEST(DemoFigures, TheRiderGallopsOnMovingLegsAndTheTownsmanWalks) {
  DemoYard yard;
  ASSERT_TRUE(yard.started);
  EXPECT_GT(yard.swing("horse", "LeftFrontFoot", 60), 0.4f);
  EXPECT_GT(yard.swing("townsman", "RightFoot", 60), 0.3f);
  Animator* a = yard.animator("horse");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->getBoneTransform(HumanBodyBones::Head), nullptr);
}

TEST(DemoFigures, TheDeerGrazesThenRuns) {
  DemoYard yard;
  ASSERT_TRUE(yard.started);
  Animator* deer = yard.animator("deer");
  Transform* head = yard.bone("deer", "Head");
  ASSERT_NE(deer, nullptr);
  ASSERT_NE(head, nullptr);
  yard.engine.run(60);
  EXPECT_TRUE(deer->getCurrentAnimatorStateInfo().isName("GRAZE"));
  // Head down at the grass: the head bone is lower than at rest.
  const float grazing = head->position().y;
  Vector3 start = deer->transform().position();
  yard.engine.run(60 * 5);
  EXPECT_TRUE(deer->getCurrentAnimatorStateInfo().isName("RUN"));
  EXPECT_GT(Vector3::distance(start, deer->transform().position()), 3.0f);
  EXPECT_GT(head->position().y, grazing + 0.3f);
}

TEST(DemoFigures, TheHoldUpTimelineRaisesTheRobbersGunAndTheVictimsHands) {
  DemoYard yard;
  ASSERT_TRUE(yard.started);
  Transform* hand = yard.bone("victim", "RightHand");
  Transform* gun = yard.bone("robber", "RightHand");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(gun, nullptr);
  yard.engine.run(20);
  const float handAtRest = hand->position().y, gunAtRest = gun->position().y;
  yard.engine.run(60 * 2);  // 2.3 s into the six-second loop
  EXPECT_GT(hand->position().y, handAtRest + 0.8f);
  EXPECT_GT(gun->position().y, gunAtRest + 0.2f);
  yard.engine.run(60 * 3);  // the clips are over: both are back to standing
  EXPECT_NEAR(hand->position().y, handAtRest, 0.05f);
}

}  // namespace
}  // namespace drovan
