/*
 * Drives an engine whose profile clock is a local variable, so the measured costs are exact on any
 * machine. One component moves that clock on in its update, the other only counts its calls, and
 * the ranking is read before, during and after profiling.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"

namespace drovan {
namespace {

// The profiler reads a clock the test owns; this component's update "takes" 3 ms of it.
struct Sluggish : Component {
  double* clock = nullptr;
  void update() override { *clock += 0.003; }
};
struct Brisk : Component {
  int n = 0;
  void update() override { ++n; }
  void lateUpdate() override { ++n; }
};

TEST(Profiling, NamesTheCostliestComponentTypesOfTheLastFrame) {
  Engine engine;
  double clock = 100.0;
  engine.setProfileClock([&clock] { return clock; });
  engine.createObject("a").addComponent<Sluggish>().clock = &clock;
  for (int i = 0; i < 4; ++i)
    engine.createObject("b").addComponent<Brisk>();
  engine.step();
  EXPECT_TRUE(engine.costliestComponents(5).empty()) << "off by default";
  engine.setProfiling(true);
  // Two frames run, but the counts cover the last alone: 4 objects x 2 hooks = 8 calls, not 16.
  engine.run(2);
  auto costs = engine.costliestComponents(5);
  ASSERT_EQ(costs.size(), 2u);
  EXPECT_EQ(costs[0].type, "(anonymous namespace)::Sluggish");
  EXPECT_EQ(costs[0].calls, 1);
  EXPECT_NEAR(costs[0].milliseconds, 3.0, 1e-6);
  EXPECT_EQ(costs[1].calls, 8) << "four objects, update and lateUpdate";
  EXPECT_EQ(costs[1].milliseconds, 0.0);
  engine.setProfiling(false);
  engine.run(2);
  EXPECT_TRUE(engine.costliestComponents(5).empty());
}

}  // namespace
}  // namespace drovan
