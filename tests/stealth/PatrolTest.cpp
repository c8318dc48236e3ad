// A lawman's patrol: points drawn from his own pattern, arrival across the ground, a guard who
// has no pattern, and turning to face someone standing on him.

#include <gtest/gtest.h>

#include <cmath>

#include "RoomFixture.h"
#include "content/StealthContent.h"
#include "platform/anim/Animator.h"

namespace drovan {
namespace {

TEST(Patrol, APointCountsAsReachedAcrossTheGroundEvenOnStairs) {
  lawmanStealth* law = nullptr;
  Animator* anim = nullptr;
  test::Room room([&](Engine& e) {
    law = &test::addLawman(e, {10, 0, 10}, 180.0f, {{3, 0, 0}});
    anim = &law->gameObject().addComponent<Animator>(stealthAnim::lawman());
    law->anim = *anim;
  });
  room.placeKeld({-20, 0, -20});
  room.seconds(0.6f);
  ASSERT_EQ(law->target, Vector3(13, 0, 10));
  ASSERT_TRUE(anim->getBool("walk")) << "on his way";
  // Up a flight of stairs right over the point: 1.5 units above it, a little across.
  law->transform().setPosition({13, 1.5f, 10.3f});
  room.engine.run(2);
  EXPECT_FALSE(anim->getBool("walk")) << "he stops at the point";
  // He stands two or three seconds, then walks on to a point of his pattern.
  law->transform().setPosition({10, 0, 10});
  room.seconds(3.6f);
  EXPECT_TRUE(anim->getBool("walk"));
}

TEST(Patrol, WithoutPointsHeStandsGuardWhereHeStarted) {
  lawmanStealth* law = nullptr;
  test::Room room([&](Engine& e) { law = &test::addLawman(e, {4, 0, 6}, 90.0f); });
  room.placeKeld({-20, 0, -20});
  room.seconds(5.0f);
  EXPECT_EQ(law->target, law->startPos);
  EXPECT_EQ(law->startPos, Vector3(4, 0, 6));
}

TEST(Patrol, PointsAreDrawnFromHisOwnPatternAroundWhereHeStarted) {
  lawmanStealth* law = nullptr;
  const std::vector<Vector3> pattern = {{2, 0, 0}, {0, 0, 3}, {-2, 0, -1}};
  test::Room room([&](Engine& e) { law = &test::addLawman(e, {5, 0, 5}, 0.0f, pattern); });
  room.placeKeld({-20, 0, -20});
  for (int i = 0; i < 12; ++i) {
    room.seconds(0.5f);
    const Vector3 off = law->target - law->startPos;
    bool known = false;
    for (const Vector3& p : pattern)
      known |= (Vector3{p.x, 0, p.z} - off).magnitude() < 1e-4f;
    EXPECT_TRUE(known) << off.x << " " << off.z;
    // Put him at his point so he stops and draws again.
    law->transform().setPosition(law->target);
  }
}

TEST(Facing, TurningToFaceSomeoneOnTheSameSpotKeepsTheFacing) {
  lawmanStealth* law = nullptr;
  test::Room room([&](Engine& e) { law = &test::addLawman(e, {1, 0, 1}, 40.0f); });
  const Quaternion before = law->transform().rotation();
  law->QuickLookAt(law->transform().position() + Vector3{0, 2, 0});
  const Quaternion after = law->transform().rotation();
  EXPECT_FALSE(std::isnan(after.x) || std::isnan(after.w));
  EXPECT_NEAR(Quaternion::angle(before, after), 0.0f, 1e-3f);
  room.keld().QuickLookAt(room.keld().transform().position());
  EXPECT_FALSE(std::isnan(room.keld().transform().rotation().w));
  law->QuickLookAt({1, 5, 5});
  EXPECT_NEAR(law->transform().forward().z, 1.0f, 1e-4f) << "the height is left out";
}

}  // namespace
}  // namespace drovan
