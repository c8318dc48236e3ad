// Cost of the core frame loop: component updates with running sequences, hookless
// components, and object creation and destruction.

#include <benchmark/benchmark.h>

#include "platform/core/Core.h"

namespace drovan {
namespace {

struct Mover : Component {
  Vector3 velocity{1, 0, 0};
  void update() override {
    transform().setLocalPosition(transform().localPosition() + velocity * time().deltaTime());
  }
};
struct Counter : Component {
  int n = 0;
  void update() override { ++n; }
};
struct Bystander : Component {};  // no hooks at all

struct Ticker : Component {
  int ticks = 0;
  void start() override { startSequence(tick()); }
  Sequence tick() {
    for (;;) {
      co_await waitSeconds(0.5f);
      ++ticks;
    }
  }
};

void buildScene(Engine& e, int objects, int hooklessPerObject) {
  e.beginBuild();
  for (int i = 0; i < objects; ++i) {
    GameObject& o = e.createObject("o");
    o.addComponent<Mover>();
    o.addComponent<Counter>();
    o.addComponent<Ticker>();
    for (int k = 0; k < hooklessPerObject; ++k)
      o.addComponent<Bystander>();
  }
  e.endBuild();
  e.step();  // starts
}

// One frame with N objects carrying three components (two updating) and one sequence each.
void BM_Frame(benchmark::State& state) {
  Engine e;
  const int n = static_cast<int>(state.range(0));
  buildScene(e, n, 0);
  for (auto _ : state)
    e.step();
  state.counters["ns_per_component_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 2.0 * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["objects"] = n;
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame with ten hookless components added to every object: should cost the same.
void BM_FrameWithHooklessComponents(benchmark::State& state) {
  Engine e;
  buildScene(e, static_cast<int>(state.range(0)), 10);
  for (auto _ : state)
    e.step();
}
BENCHMARK(BM_FrameWithHooklessComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating and destroying objects with components, per object.
void BM_CreateDestroy(benchmark::State& state) {
  Engine e;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      GameObject& o = e.createObject("temp");
      o.addComponent<Counter>();
      e.destroy(o);
    }
    e.step();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace drovan

BENCHMARK_MAIN();
