/*
 * Checks that the shared overworld fixture builds, runs for a second and stays unpaused.
 */
#include "OwHubFixture.h"

namespace drovan::test {

TEST(OverworldFixture, BuildsAndRunsWithTheRig) {
  OverworldScene s;
  ASSERT_NE(s.hub, nullptr);
  ASSERT_NE(s.rider, nullptr);
  s.seconds(1.0f);
  EXPECT_EQ(s.scene(), "Overworld");
  EXPECT_FALSE(s.hub->TimesToPause());
}

}  // namespace drovan::test
