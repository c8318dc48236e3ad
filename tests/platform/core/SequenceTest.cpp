/*
 * Starts coroutines on components, steps the engine frame by frame and checks when they resume, in
 * what order, and what ends them. Results come back through locals that the coroutine bodies
 * capture by reference, so each test reads them after a known number of steps. The later tests use
 * the same stepping to check the fixed-step count and the scaled clocks, and compare two equally
 * seeded random generators.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Core.h"

namespace drovan {
namespace {

struct Host : Component {};

// Real seconds until a game-time wait of `wait` ends at time scale `scale`, frames of 1/60 s.
float realSecondsForWait(float scale, float wait, bool real, int maxFrames) {
  Engine engine;
  auto& host = engine.createObject("host").addComponent<Host>();
  bool done = false;
  // The lambda is kept in a named local because its captures live in the closure, not in the
  // coroutine frame. Called on a temporary, it would resume with dangling references.
  auto seq = [&]() -> Sequence {
    if (real) {
      co_await waitRealSeconds(wait);
    } else {
      co_await waitSeconds(wait);
    }
    done = true;
  };
  engine.time().timeScale = scale;
  host.startSequence(seq());
  // The cap ends the loop for a wait that cannot finish. 400 frames are about 6.7 s, well past the
  // longest expected wait of 2 s.
  for (int i = 0; i < maxFrames && !done; ++i)
    engine.step(1.0f / 60.0f);
  return done ? engine.time().unscaledTime() : -1.0f;
}

TEST(Sequences, WaitsAtTimeScales) {
  struct Case {
    float scale;
    bool real;
    float expectSeconds;  // -1: never ends
  };
  // A game-time wait of 1 s lasts 1 / scale real seconds: 2 s at 0.5, endless at 0. Real-time
  // waits ignore the scale.
  const Case cases[] = {
      {1.0f, false, 1.0f}, {0.5f, false, 2.0f}, {0.0f, false, -1.0f},
      {0.0f, true, 1.0f},  {0.5f, true, 1.0f},
  };
  for (const Case& c : cases) {
    float got = realSecondsForWait(c.scale, 1.0f, c.real, 400);
    if (c.expectSeconds < 0) {
      EXPECT_LT(got, 0.0f) << "scale " << c.scale;
    } else {
      // A wait can end only on a frame, so the result may be off by a frame; one and a half frames
      // are allowed.
      EXPECT_NEAR(got, c.expectSeconds, 1.5f / 60.0f) << "scale " << c.scale << " real " << c.real;
    }
  }
}

TEST(Sequences, SeveralPendingAtOnceAndNested) {
  Engine engine;
  auto& host = engine.createObject("host").addComponent<Host>();
  std::vector<int> order;
  auto inner = [&]() -> Sequence {
    order.push_back(2);
    co_await nextFrame();
    order.push_back(3);
  };
  auto outer = [&]() -> Sequence {
    order.push_back(1);
    // The nested body runs at once to its own first wait, which puts 2 in the list before
    // startSequence returns. When it finishes, this body goes on in the same step.
    co_await inner();
    order.push_back(4);
  };
  auto other = [&]() -> Sequence {
    // False at the start, with two entries. For 5 to land in the same step, this must be tested
    // after the first sequence has pushed 3 and 4.
    co_await waitUntil([&] { return order.size() >= 4; });
    order.push_back(5);
  };
  host.startSequence(outer());
  host.startSequence(other());
  EXPECT_EQ(order, (std::vector<int>{1, 2})) << "a sequence runs at once to its first wait";
  engine.step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST(Sequences, StopAndDestroyEndThem) {
  Engine engine;
  GameObject& o = engine.createObject("o");
  auto& host = o.addComponent<Host>();
  int ticks = 0;
  auto ticker = [&]() -> Sequence {
    for (;;) {
      ++ticks;
      co_await nextFrame();
    }
  };
  SequenceHandle a = host.startSequence(ticker());
  host.startSequence(ticker());
  engine.step();
  // Each of the two tickers counts once on starting and once in the step. With one stopped, the
  // next step adds a single tick.
  EXPECT_EQ(ticks, 4);
  host.stopSequence(a);
  engine.step();
  EXPECT_EQ(ticks, 5);
  engine.destroy(o);
  engine.step();
  EXPECT_EQ(ticks, 5) << "sequences stop with their object";
  EXPECT_EQ(engine.sequences().runningCount(), 0u);
}

TEST(Sequences, SequenceMayDestroyItsOwnObject) {
  Engine engine;
  GameObject& o = engine.createObject("o");
  auto& host = o.addComponent<Host>();
  bool after = false;
  auto selfDestruct = [&](Component& c) -> Sequence {
    co_await nextFrame();
    // The owner is destroyed while this body is still running, so the frame has to last until the
    // next co_await, where it ends for good.
    c.engine().destroy(c.gameObject());
    co_await nextFrame();
    after = true;
  };
  host.startSequence(selfDestruct(host));
  engine.run(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(engine.find("o"), nullptr);
}

TEST(Sequences, FixedStepWaitResumesAfterTheStep) {
  Engine engine;
  struct Counter : Component {
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
  };
  auto& c = engine.createObject("o").addComponent<Counter>();
  int seen = -1;
  auto seq = [&]() -> Sequence {
    co_await nextFixedStep();
    seen = c.fixed;
  };
  engine.step(0.01f);  // no fixed step yet
  c.startSequence(seq());
  engine.step(0.01f);  // first fixed step
  // The two frames of 0.01 s add up to one fixed step of 0.02 s. A resume ahead of fixedUpdate
  // would have seen 0.
  EXPECT_EQ(seen, 1);
}

TEST(Sequences, InactiveObjectCannotStartAndDeactivationStops) {
  Engine engine;
  GameObject& o = engine.createObject("o");
  auto& host = o.addComponent<Host>();
  int ticks = 0;
  auto ticker = [&]() -> Sequence {
    for (;;) {
      ++ticks;
      co_await nextFrame();
    }
  };
  host.startSequence(ticker());
  o.setActive(false);
  engine.step();
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(host.startSequence(ticker()));
  EXPECT_TRUE(engine.log().containsPart("inactive"));
}

TEST(Time, FixedStepsPerFrame) {
  struct Case {
    float frame;
    float scale;
    int frames;
    long expectSteps;
  };
  // A fixed step is 0.02 s of game time, so ten frames of 0.02 s at scale 0.5 give 0.1 s and 5
  // steps. The long frame gives 0.333 / 0.02 = 16.7, hence 16 whole steps.
  const Case cases[] = {
      {1.0f / 60.0f, 1.0f, 60, 50},  // 1 s of game time
      {1.0f / 30.0f, 1.0f, 30, 50}, {0.02f, 1.0f, 10, 10}, {0.02f, 0.5f, 10, 5},
      {1.0f / 60.0f, 0.0f, 60, 0},  {1.0f, 1.0f, 1, 16},  // a long frame is cut to 1/3 s
  };
  for (const Case& c : cases) {
    Engine engine;
    engine.time().timeScale = c.scale;
    for (int i = 0; i < c.frames; ++i)
      engine.step(c.frame);
    EXPECT_EQ(engine.time().fixedStepCount(), c.expectSteps)
        << "frame " << c.frame << " scale " << c.scale;
  }
}

TEST(Time, ScaledAndUnscaledClocks) {
  Engine engine;
  engine.time().timeScale = 0.5f;
  engine.run(60);
  EXPECT_NEAR(engine.time().time(), 0.5f, 1e-4f);
  EXPECT_NEAR(engine.time().unscaledTime(), 1.0f, 1e-4f);
  EXPECT_NEAR(engine.time().deltaTime(), 0.5f / 60.0f, 1e-6f);
  EXPECT_EQ(engine.time().frameCount(), 60);
}

TEST(Random, InclusiveRangesSeededAndQueued) {
  Random a(42), b(42);
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.range(1, 9);
    EXPECT_EQ(v, b.range(1, 9));
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 9);
    sawLo |= v == 1;
    sawHi |= v == 9;
    float f = a.range(-2.0f, 3.0f);
    // The second generator draws too and drops the value; otherwise the sequences would drift
    // apart and the next integer comparison would fail.
    b.range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
  }
  EXPECT_TRUE(sawLo && sawHi);
  a.queueInt(7);
  a.queueFloat(0.25f);
  EXPECT_EQ(a.range(0, 100), 7);
  EXPECT_FLOAT_EQ(a.range(0.0f, 1.0f), 0.25f);
  a.queueInt(50);
  EXPECT_EQ(a.range(0, 3), 3) << "a queued draw is clamped into the range";
}

}  // namespace
}  // namespace drovan
