// The oil power's bottle: its splash falls back onto the dirt and leaves oil stains there.

#include <gtest/gtest.h>

#include "OwHubFixture.h"

namespace drovan {
namespace {

using test::OverworldScene;

TEST(OilPower, TheThrownBottlesSplashStainsTheDirtWhereItLands) {
  OverworldScene s;
  s.hub->oil.oilTubes = 1;
  s.seconds(1.0f);  // the button grows
  s.drive.keyDown(Key::M);
  s.engine.step();
  s.drive.keyUp(Key::M);
  const Vector3 thrownAt = s.rider->transform().position();
  s.seconds(2.5f);
  GameObject* stain = s.engine.find("owOilSplash");
  ASSERT_NE(stain, nullptr) << "the splash left a stain";
  const Vector3 p = stain->transform().position();
  EXPECT_NEAR(p.y, 0.05f, 0.02f) << "just above the dirt";
  EXPECT_LT(Vector3::distance({p.x, 0, p.z}, {thrownAt.x, 0, thrownAt.z}), 8.0f);
  EXPECT_GT(Vector3::dot(stain->transform().forward(), Vector3::up()), 0.99f) << "lying flat";
}

}  // namespace
}  // namespace drovan
