#include <gtest/gtest.h>

#include "platform/render/FramePacer.h"

namespace drovan {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(FramePacer, SleepsUntilTheNextSixtiethAndReportsTheRealGap) {
  FramePacer p;
  EXPECT_EQ(p.sleepFor(100.0, false), 0.0);
  EXPECT_NEAR(p.frameStarted(100.0, false), kFrame, 1e-12);
  EXPECT_NEAR(p.sleepFor(100.004, false), kFrame - 0.004, 1e-9);
  // Woke a little late: the gap is what really passed, the next frame keeps the cadence.
  EXPECT_NEAR(p.frameStarted(100.0 + kFrame + 0.001, false), kFrame + 0.001, 1e-9);
  EXPECT_NEAR(p.sleepFor(100.0 + kFrame + 0.002, false), kFrame - 0.002, 1e-9);
}

TEST(FramePacer, AFrameThatRanLongIsNotMadeUpFor) {
  FramePacer p;
  p.frameStarted(0.0, false);
  EXPECT_NEAR(p.frameStarted(0.5, false), 0.5, 1e-12);  // a stall
  EXPECT_NEAR(p.sleepFor(0.5, false), kFrame, 1e-9);    // a whole frame, no burst of catch-up
}

TEST(FramePacer, RunsAtTenFramesASecondWhileHidden) {
  FramePacer p;
  p.frameStarted(0.0, true);
  EXPECT_NEAR(p.sleepFor(0.01, true), 0.09, 1e-9);
  EXPECT_NEAR(p.frameStarted(0.1, true), 0.1, 1e-12);
  // Shown again: back to the normal rate from the last frame.
  EXPECT_NEAR(p.sleepFor(0.1, false), kFrame, 1e-9);
}

}  // namespace
}  // namespace drovan
