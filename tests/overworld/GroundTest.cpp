// The rider's ground logic: falling, the rescue from below the world, and the D-pad's dead zone.
#include "OwHubFixture.h"
#include "input/DpadControl.h"

namespace drovan::test {

namespace {

struct FallRow {
  float startHeight;
  float expectedHeight;
};

class FallRescue : public ::testing::TestWithParam<FallRow> {};

TEST_P(FallRescue, AHorseFallingBelowMinusThirtyComesBackAtFifteen) {
  OverworldScene s;
  Transform& horse = s.rider->transform();
  horse.setPosition({500, GetParam().startHeight, 500});  // off the yard: nothing to snap to
  s.rider->grav = -5.0f;
  s.rider->stepGround(0.02f);
  EXPECT_NEAR(horse.position().x, 500.0f, 1e-3f);
  EXPECT_NEAR(horse.position().z, 500.0f, 1e-3f);
  EXPECT_NEAR(horse.position().y, GetParam().expectedHeight, 1e-3f);
  if (GetParam().expectedHeight == 15.0f) {
    EXPECT_LE(s.rider->grav, 0.0f);
    EXPECT_GE(s.rider->grav, -s.rider->gravityModifier / 10.0f - 1e-4f);
  }
}

// One step moves by grav x 0.02 = -0.1 before the height test.
INSTANTIATE_TEST_SUITE_P(Heights, FallRescue,
                         ::testing::Values(FallRow{-31.0f, 15.0f}, FallRow{-29.95f, 15.0f},
                                           FallRow{-29.0f, -29.1f}, FallRow{-200.0f, 15.0f}));

TEST(Ground, AFallingHorseSpeedsUpToItsFloorAndLandsOnTheGround) {
  OverworldScene s;
  Transform& horse = s.rider->transform();
  horse.setPosition({0, 8, 0});
  float lowest = 0.0f;
  for (int i = 0; i < 120; ++i) {
    s.engine.step(0.02f);
    lowest = std::min(lowest, s.rider->grav);
  }
  EXPECT_NEAR(lowest, -s.rider->gravityModifier, 1e-3f);
  EXPECT_NEAR(horse.position().y, 0.0f, 0.35f);
  EXPECT_TRUE(s.riderAnim().getBool(owanim::ground));
  EXPECT_FLOAT_EQ(s.rider->grav, 0.0f);
}

struct PadRow {
  Vector2 pad;
  bool moves;
};

class DpadDeadZone : public ::testing::TestWithParam<PadRow> {};

TEST_P(DpadDeadZone, APadVectorUnderATenthEasesTheHorseToAStop) {
  OverworldScene s(true, joystickStyle::DpadLarge);
  DpadControl* pad = s.hub->dpad.get();
  ASSERT_NE(pad, nullptr);
  s.seconds(1.0f);  // the opening fade hides the pad
  auto hold = [&](Vector2 v, int frames) {
    for (int i = 0; i < frames; ++i) {
      pad->horizontal = v.x;
      pad->vertical = v.y;
      s.engine.step();
    }
  };
  hold({0.0f, 1.0f}, 90);
  ASSERT_GT(s.riderAnim().getFloat(owanim::speed), 0.9f);
  hold(GetParam().pad, 120);
  const float speed = s.riderAnim().getFloat(owanim::speed);
  if (GetParam().moves)
    EXPECT_GT(speed, 0.9f);
  else
    EXPECT_LT(speed, 0.05f);
  EXPECT_EQ(s.rider->steering, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Vectors, DpadDeadZone,
                         ::testing::Values(PadRow{{0.07f, 0.07f}, false},
                                           PadRow{{0.0f, 0.099f}, false},
                                           PadRow{{0.0f, 0.0f}, false},
                                           PadRow{{0.08f, 0.07f}, true},
                                           PadRow{{-0.5f, 0.0f}, true}));

TEST(Ground, TheDpadSteersTowardsTheCameraRelativeDirection) {
  OverworldScene s(true, joystickStyle::DpadSmall);
  DpadControl* pad = s.hub->dpad.get();
  ASSERT_NE(pad, nullptr);
  s.seconds(1.0f);
  const Vector3 start = s.rider->transform().position();
  for (int i = 0; i < 180; ++i) {
    pad->horizontal = 1.0f;  // the camera looks along +z: right on the pad is +x
    pad->vertical = 0.0f;
    s.engine.step();
  }
  const Vector3 moved = s.rider->transform().position() - start;
  EXPECT_GT(moved.x, 3.0f);
  EXPECT_GT(moved.x, std::fabs(moved.z));
}

// The yard's walkable ground ends near x, z = +-120. A horse galloping straight at its edge or
// into its corner stops there (no gallop on the spot) until the player steers it away; one
// meeting the edge at a slant slides along it at speed.
struct EdgeRow {
  const char* name;
  Vector3 start;
  Vector2 pad;
  bool stops;
};

class EdgeOfTheGround : public ::testing::TestWithParam<EdgeRow> {};

TEST_P(EdgeOfTheGround, AHorseHeldByTheEdgeStopsAndOneAlongItSlides) {
  const EdgeRow& row = GetParam();
  OverworldScene s(true, joystickStyle::DpadLarge);
  DpadControl* pad = s.hub->dpad.get();
  ASSERT_NE(pad, nullptr);
  s.seconds(1.0f);  // the opening fade hides the pad
  s.gs->dashing = true;
  Transform& horse = s.rider->transform();
  horse.setPosition(row.start);
  horse.setRotation(Quaternion::lookRotation(Vector3{row.pad.x, 0, row.pad.y}.normalized()));
  auto hold = [&](Vector2 v, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      pad->horizontal = v.x;
      pad->vertical = v.y;
      s.engine.step();
    }
  };
  hold(row.pad, 5.0f);
  const Vector3 end = horse.position();
  const float speed = s.riderAnim().getFloat(owanim::speed);
  EXPECT_GT(std::max(end.x, end.z), 117.0f) << row.name << ": it reached the edge";
  if (row.stops) {
    EXPECT_LT(speed, 0.1f) << row.name;
    EXPECT_FALSE(s.rider->animName("GALLOP")) << row.name;
    EXPECT_TRUE(s.rider->heldByEdge()) << row.name;
    // Steered back the way it came, it turns and rides off.
    hold(-row.pad, 3.0f);
    EXPECT_FALSE(s.rider->heldByEdge()) << row.name;
    EXPECT_GT(Vector3::distance(horse.position(), end), 10.0f) << row.name << ": rode away";
  } else {
    EXPECT_GT(speed, 1.5f) << row.name << ": still galloping";
    EXPECT_FALSE(s.rider->heldByEdge()) << row.name;
    EXPECT_GT(end.x - row.start.x, 30.0f) << row.name << ": slid along the edge";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Headings, EdgeOfTheGround,
    ::testing::Values(EdgeRow{"into the corner", {100, 0, 100}, {1, 1}, true},
                      EdgeRow{"straight at the edge", {0, 0, 100}, {0, 1}, true},
                      EdgeRow{"slanting into the edge", {0, 0, 108}, {1, 1}, false}),
    [](const auto& row) {
      std::string n = row.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

}  // namespace

}  // namespace drovan::test
