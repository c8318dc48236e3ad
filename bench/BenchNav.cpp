// Cost of navigation: building the mesh of a 500 x 500 m rolling terrain from nothing (target:
// at most 250 ms on one thread, as a phone with one core free builds it), and one frame of 50
// agents walking it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/HeapRelease.h"
#include "platform/nav/Nav.h"

namespace drovan {
namespace {

// Rolling hills, 1 m samples, up to about 12 m high; slopes stay walkable.
NavHeightfieldShape terrain(int metres) {
  NavHeightfieldShape hf;
  // Centres the field on the world origin: 500 m spans -250 to 250 on x and z, which takes 501
  // samples a side.
  hf.origin = {-metres * 0.5f, 0, -metres * 0.5f};
  hf.columns = metres + 1;
  hf.rows = metres + 1;
  hf.heights.reserve(static_cast<size_t>(hf.columns) * static_cast<size_t>(hf.rows));
  for (int r = 0; r < hf.rows; ++r)
    for (int c = 0; c < hf.columns; ++c) {
      const float x = static_cast<float>(c), z = static_cast<float>(r);
      // Pushed row by row with x running fastest. The waves sum to between -6 and 6, so the added
      // 6 keeps heights from 0 to 12.
      hf.heights.push_back(4.0f * std::sin(x * 0.031f) * std::cos(z * 0.027f) +
                           2.0f * std::sin((x + z) * 0.071f) + 6.0f);
    }
  return hf;
}

// Each build in a fresh engine: the service keeps its last builds and would copy one from
// the same input instead of building (a scene loaded again), which is not what is measured.
// The heap as a windowed game keeps it (GameWindow sets it when it opens).
void BM_BuildTerrain500(benchmark::State& state) {
  keepHeapBetweenFrames();
  const NavHeightfieldShape shape = terrain(500);
  NavMeshStats stats;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    auto& nav = engine->service<NavMeshService>();
    nav.settings.buildThreads = static_cast<int>(state.range(0));
    engine->createObject("terrain").addComponent<NavMeshSource>().addHeightfield(shape);
    state.ResumeTiming();
    nav.build();
    state.PauseTiming();
    stats = nav.stats();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["polygons"] = stats.polygons;
  state.counters["tiles"] = stats.tiles;
  state.counters["threads"] = static_cast<double>(state.range(0));
}
// 0: as many threads as the machine offers (up to 8); 1: one thread.
BENCHMARK(BM_BuildTerrain500)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FiftyAgentsFrame(benchmark::State& state) {
  Engine engine;
  auto& nav = engine.service<NavMeshService>();
  engine.createObject("terrain").addComponent<NavMeshSource>().addHeightfield(terrain(120));
  // The mesh has to exist before the loop below samples it for starting places.
  nav.build();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 50; ++i) {
    GameObject& o = engine.createObject("walker");
    // Ten columns by five rows, 8 m apart: walker 37 gets x = 7 * 8 - 36 = 20 and z = 3 * 8 - 16 =
    // 8.
    const Vector3 spot{static_cast<float>(i % 10) * 8.0f - 36.0f, 6.0f,
                       static_cast<float>(i / 10) * 8.0f - 16.0f};
    o.transform().setPosition(nav.samplePosition(spot, 20.0f).value_or(NavMeshHit{}).position);
    agents.push_back(&o.addComponent<NavMeshAgent>());
  }
  // Picks a random goal at least 5 m inside the edge of the 120 m field. When no mesh is found
  // near it, the agent's destination is left alone.
  auto retarget = [&](NavMeshAgent& a) {
    Random& rnd = engine.random();
    const Vector3 spot{rnd.range(-55.0f, 55.0f), 6.0f, rnd.range(-55.0f, 55.0f)};
    if (auto hit = nav.samplePosition(spot, 20.0f)) a.setDestination(hit->position);
  };
  engine.step();
  for (NavMeshAgent* a : agents)
    retarget(*a);
  for (auto _ : state) {
    // Choosing new goals is timed along with the frame, so the agents keep walking however long
    // the run lasts.
    engine.step();
    for (NavMeshAgent* a : agents)
      if (!a->pathPending() && a->remainingDistance() < 1.0f) retarget(*a);
  }
  state.counters["onMesh"] = nav.agentsOnMesh();
}
BENCHMARK(BM_FiftyAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace drovan

BENCHMARK_MAIN();
