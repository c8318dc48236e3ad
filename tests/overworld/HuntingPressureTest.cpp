#include <gtest/gtest.h>

#include "OwHubFixture.h"

namespace drovan::test {
namespace {

// Each hunt thins the game out; riding the overworld brings it back, two hundredths a second of
// game time, never past full.
TEST(HuntingPressure, RecoversWhileRidingTheOverworldUpToFull) {
  struct Case {
    float start;
    float seconds;
    float expected;
  } cases[] = {
      {0.1f, 10.0f, 0.3f},   // the thinnest it gets, after many hunts
      {0.5f, 5.0f, 0.6f},    //
      {0.95f, 10.0f, 1.0f},  // full, and no further
      {1.0f, 3.0f, 1.0f},    // already full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.start << " for " << c.seconds << " s");
    OverworldScene s(false, joystickStyle::DpadLarge, {}, [&c](GlobalSave& g) {
      g.huntingFrequency = c.start;
      g.saveData();
    });
    ASSERT_NE(s.gs, nullptr);
    ASSERT_NE(s.hub, nullptr);
    // The scene's first frames have already run: measure from here.
    const float before = s.gs->huntingFrequency;
    EXPECT_NEAR(before, c.start, 0.01f)
        << "the saved pressure is the one the overworld starts from";
    s.seconds(c.seconds);
    EXPECT_NEAR(s.gs->huntingFrequency, std::min(1.0f, before + 0.02f * c.seconds), 0.003f);
    EXPECT_NEAR(s.gs->huntingFrequency, c.expected, 0.01f);
    EXPECT_LE(s.gs->huntingFrequency, 1.0f);
  }
}

}  // namespace
}  // namespace drovan::test
