#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Core.h"

namespace drovan {
namespace {

struct Sluggish : Component {
  void update() override { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }
};
struct Brisk : Component {
  int n = 0;
  void update() override { ++n; }
  void lateUpdate() override { ++n; }
};

TEST(Profiling, NamesTheCostliestComponentTypesOfTheLastFrame) {
  Engine engine;
  engine.createObject("a").addComponent<Sluggish>();
  for (int i = 0; i < 4; ++i)
    engine.createObject("b").addComponent<Brisk>();
  engine.step();
  EXPECT_TRUE(engine.costliestComponents(5).empty()) << "off by default";
  engine.setProfiling(true);
  engine.run(2);
  auto costs = engine.costliestComponents(5);
  ASSERT_EQ(costs.size(), 2u);
  EXPECT_EQ(costs[0].type, "(anonymous namespace)::Sluggish");
  EXPECT_EQ(costs[0].calls, 1);
  EXPECT_GE(costs[0].milliseconds, 2.0);
  EXPECT_EQ(costs[1].calls, 8) << "four objects, update and lateUpdate";
  engine.setProfiling(false);
  engine.run(2);
  EXPECT_TRUE(engine.costliestComponents(5).empty());
}

}  // namespace
}  // namespace drovan
