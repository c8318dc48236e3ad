// A lawman's sight: the cone, the distance, the wall between their chests and Keld's cover, in
// that order, and the capture that follows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RoomFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace drovan {
namespace {

// Checks a lawman's looking in small staged rooms, first by calling the look directly, then by
// stepping the engine and reading whether a capture followed. The table test builds a fresh room
// for each row and runs no frame, so neither movement nor timers can alter the placing. The later
// tests let time run, since knock-outs, crouching in cover, restarts and the prompt act through
// the frame loop.
struct SightCase {
  const char* what;
  // The lawman stands at the origin facing +z, so this is also Keld's offset from him.
  Vector3 keld;
  bool wall;     // a full wall across the way, 5 units ahead
  bool beam;     // a beam across the way at chest height only, 5 units ahead
  bool covered;  // Keld's cover timer runs
  const char* verdict;
  bool seen;
};

// The cone's edge is tested by the forward share of the direction: 0.99 ahead and 5 aside gives
// about 0.194 and is out, 1.03 gives about 0.202 and is in. The last row fails two checks at once,
// which pins their order.
TEST(Sight, ConeDistanceWallAndCoverDecideInThatOrder) {
  const SightCase cases[] = {
      {"straight ahead at exactly the sight distance",
       {0, 0, 10},
       false,
       false,
       false,
       lawmanStealth::kSeen,
       true},
      {"a hair beyond the sight distance",
       {0, 0, 10.01f},
       false,
       false,
       false,
       lawmanStealth::kTooFar,
       false},
      {"right beside him, however close",
       {0.5f, 0, 0},
       false,
       false,
       false,
       lawmanStealth::kBehind,
       false},
      {"just outside the cone's edge",
       {5.0f, 0, 0.99f},
       false,
       false,
       false,
       lawmanStealth::kBehind,
       false},
      {"just inside the cone's edge",
       {5.0f, 0, 1.03f},
       false,
       false,
       false,
       lawmanStealth::kSeen,
       true},
      {"behind him", {0, 0, -3}, false, false, false, lawmanStealth::kBehind, false},
      {"a wall between them", {0, 0, 8}, true, false, false, lawmanStealth::kWall, false},
      {"a beam between their chests, feet in view",
       {0, 0, 8},
       false,
       true,
       false,
       lawmanStealth::kWall,
       false},
      {"in cover straight ahead", {0, 0, 4}, false, false, true, lawmanStealth::kCovered, false},
      {"behind a wall and too far: the distance speaks first",
       {0, 0, 12},
       true,
       false,
       false,
       lawmanStealth::kTooFar,
       false},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.what);
    lawmanStealth* law = nullptr;
    test::Room room([&](Engine& e) {
      law = &test::addLawman(e, {0, 0, 0}, 0.0f);
      if (c.wall) test::addBlock(e, {0, 1.5f, 5}, {6, 3, 0.4f}, true);
      // Spans heights 0.9 to 1.3, so it cuts a line one unit up but leaves the legs in view.
      if (c.beam) test::addBlock(e, {0, 1.1f, 5}, {6, 0.4f, 0.4f}, true);
    });
    room.placeKeld(c.keld);
    // No step runs before the look, so the new placings are handed to physics here for the wall
    // check.
    room.engine.service<PhysicsWorld>().syncTransforms();
    if (c.covered) room.keld().foundCover = 1.0f;
    EXPECT_EQ(law->ICANSEEYOU(), c.seen);
    // Read after the look, which leaves its reason here.
    EXPECT_EQ(law->relativeLoc, std::string(c.verdict));
  }
}

TEST(Sight, AKnockedOutLawmanSeesNothingAndKeepsHisLastVerdict) {
  lawmanStealth* law = nullptr;
  test::Room room([&](Engine& e) {
    law = &test::addLawman(e, {0, 0, -3}, 0.0f);
    // Moved during setup, so the first look already finds him 23 units off.
    e.findObjectOfType<stealthMovement>()->transform().setPosition({0, 0, 20});
  });
  room.engine.step();
  ASSERT_EQ(law->relativeLoc, lawmanStealth::kTooFar);
  law->STEALTHED(2);
  // Three units straight ahead, where a standing lawman would see him; the old verdict staying
  // shows that the look stops before judging.
  room.placeKeld({0, 0, 0});
  room.seconds(0.5f);
  EXPECT_FALSE(law->ICANSEEYOU());
  EXPECT_EQ(law->relativeLoc, lawmanStealth::kTooFar);
  EXPECT_FALSE(room.cc().caught);
}

TEST(Sight, AChestHighWallWithItsCoverHidesACrouchingKeldButNotAStandingOne) {
  for (bool crouching : {true, false}) {
    SCOPED_TRACE(crouching ? "crouching" : "standing");
    test::Room room([&](Engine& e) {
      test::addLawman(e, {0, 0, -2}, 0.0f);
      // Chest high: the sight line a unit up passes just over it.
      test::addBlock(e, {0, 0.475f, 1.5f}, {4, 0.95f, 0.5f}, true);
      // Reaches from z 0.2 to 2.8, so Keld at 2.3 is inside it in both runs and only the crouch
      // differs.
      test::addCover(e, {0, 0.6f, 1.5f}, {5, 1.2f, 2.6f});
      stealthMovement* k = e.findObjectOfType<stealthMovement>();
      k->crouch = crouching;
      k->transform().setPosition({0, 0, 2.3f});
    });
    room.seconds(1.0f);
    EXPECT_EQ(room.cc().caught, !crouching);
  }
}

TEST(Sight, TwoLawmenSeeingKeldInOneFrameMakeOneCaptureAndOneRestart) {
  int built = 0;
  test::Room room([&](Engine& e) {
    ++built;
    test::addLawman(e, {-3, 0, -4}, 30.0f);
    test::addLawman(e, {3, 0, -4}, -30.0f);
  });
  const int startLoudness = room.gs().notoriety;
  room.engine.step();
  stealthCC& cc = room.cc();
  ASSERT_TRUE(cc.caught);
  ASSERT_TRUE(cc.caughtBy);
  // Copied now, so the last check need not reach through `cc` after the restart.
  const std::string captor = cc.caughtBy->name;
  // The first build counts as one load; the restart must fall between 5.5 and 6.5 seconds.
  room.seconds(5.5f);
  EXPECT_EQ(room.loads, 1) << "still in the capture";
  room.seconds(1.0f);
  EXPECT_EQ(room.loads, 2) << "one restart, not two";
  EXPECT_EQ(room.gs().notoriety, startLoudness) << "a capture records nothing";
  EXPECT_FALSE(captor.empty());
}

TEST(Sight, NoOneLooksWhileTheGiveUpPromptIsUpOrAfterTheWin) {
  test::Room room([&](Engine& e) { test::addLawman(e, {0, 0, -20}, 0.0f); });
  stealthCC& cc = room.cc();
  cc.pauseGame();
  room.placeKeld({0, 0, -15});
  room.seconds(2.0f);
  EXPECT_FALSE(cc.caught) << "under the prompt";
  room.in.keyDown(Key::N);
  room.engine.step();
  room.in.keyUp(Key::N);
  // Twenty units behind the lawman, so play can resume without a capture before the win.
  room.placeKeld({0, 0, -40});
  room.seconds(1.0f);
  ASSERT_GT(cc.pauseTime, 0.0f);
  cc.reachExit();
  // The same spot as under the prompt, five units ahead of him, so only the win can keep Keld
  // free.
  room.placeKeld({0, 0, -15});
  room.seconds(1.0f);
  EXPECT_FALSE(cc.caught) << "after the win";
  EXPECT_TRUE(cc.victory);
}

}  // namespace
}  // namespace drovan
