// The same seed and the same input give the same ride.
#include "OwHubFixture.h"

namespace drovan::test {

namespace {

Vector3 ride(uint64_t seed) {
  OverworldScene s;
  s.engine.random().setSeed(seed);
  s.seconds(0.5f);
  // Hold the mouse ahead and to the right, toggle the gallop, then steer left.
  s.drive.mouseMove({900, 600});
  s.drive.mouseDown();
  s.engine.run(20);
  s.drive.mouseDown(1);
  s.engine.step();
  s.drive.mouseUp(1);
  s.engine.run(100);
  s.drive.mouseMove({300, 550});
  s.engine.run(120);
  s.drive.mouseUp();
  s.engine.run(30);
  return s.rider->transform().position();
}

TEST(Determinism, TheSameInputRidesTheSameWay) {
  const Vector3 a = ride(7);
  const Vector3 b = ride(7);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
  EXPECT_GT(a.magnitude(), 10.0f);  // it did ride somewhere
}

}  // namespace

}  // namespace drovan::test
