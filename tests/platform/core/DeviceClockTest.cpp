/*
 * Checks that an hour source replaces the device's clock, is wrapped into 0 to 23, and can be
 * removed again.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"

namespace drovan {
namespace {

TEST(DeviceClock, ReadsTheDeviceOrTheSourceWrappedIntoADay) {
  Engine engine;
  DeviceClock& clock = engine.deviceClock();
  const int device = clock.localHour();
  EXPECT_GE(device, 0);
  EXPECT_LT(device, 24);
  struct Case {
    int source;
    int hour;
  };
  for (Case c : {Case{0, 0}, Case{17, 17}, Case{23, 23}, Case{24, 0}, Case{49, 1}, Case{-1, 23},
                 Case{-25, 23}}) {
    clock.setHourSource([&] { return c.source; });
    EXPECT_EQ(clock.localHour(), c.hour) << c.source;
  }
  clock.setHourSource({});
  // The hour may turn between the two readings, so 23 followed by 0 also passes.
  const int again = clock.localHour();
  EXPECT_TRUE(again == device || again == (device + 1) % 24) << "back on the device's clock";
}

}  // namespace
}  // namespace drovan
