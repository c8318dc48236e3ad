// Cost of a stealth mission, in each sheriff's place (the argument is the mission's place in the
// list): one headless frame with every lawman patrolling and looking for Keld, who stands out of
// their way (target: 0.2 ms of CPU a frame), and loading the mission (target: 300 ms).

#include <benchmark/benchmark.h>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "content/StealthContent.h"
#include "platform/core/Core.h"
#include "state/GlobalSave.h"
#include "stealth/lawmanStealth.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthMovement.h"

namespace drovan {
namespace {

void handOver(Engine& e) {
  registerGameAssets(e);
  registerBuildList(e);
  e.scenes().add("HandOver", [](Engine& en) {
    GlobalSave& g = en.createObject("GlobalSave").addComponent<GlobalSave>();
    g.tutorial_stealth = true;
  });
  e.start(e.scenes().indexOf("HandOver"));
  e.step();
}

const std::string& mission(benchmark::State& state) {
  const std::string& scene = stealthPlans().at(static_cast<size_t>(state.range(0))).scene;
  state.SetLabel(scene);
  return scene;
}

void BM_StealthFrame(benchmark::State& state) {
  Engine e;
  handOver(e);
  e.scenes().loadScene(mission(state));
  e.run(120);
  stealthCC* cc = e.findObjectOfType<stealthCC>();
  if (!cc || !cc->keld) {
    state.SkipWithError("the mission did not start");
    return;
  }
  // Keld keeps still where he came in, crouched, and is never caught in the frames measured:
  // every lawman walks his patrol and runs his sight test each frame.
  auto keepLooking = [&] {
    if (stealthMovement* k = cc->keld->getComponent<stealthMovement>()) {
      k->crouch = true;
      k->foundCover = 1000.0f;
    }
  };
  keepLooking();
  long frames = 0;
  for (auto _ : state) {
    e.step();
    if (++frames % 600 == 0) {
      state.PauseTiming();
      keepLooking();
      state.ResumeTiming();
    }
  }
  int looking = 0;
  for (lawmanStealth* l : e.findObjectsOfType<lawmanStealth>())
    looking += !l->ko;
  state.counters["lawmen"] = looking;
  state.counters["caught"] = cc->caught ? 1 : 0;
  state.counters["objects"] = static_cast<double>(e.objectCount());
}
BENCHMARK(BM_StealthFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_StealthLoad(benchmark::State& state) {
  Engine e;
  handOver(e);
  const std::string& scene = mission(state);
  for (auto _ : state) {
    e.scenes().loadScene(scene);
    e.step();  // the switch happens at the end of this frame
    e.step();  // and the mission's first frame builds its navigation mesh
  }
  state.counters["objects"] = static_cast<double>(e.objectCount());
}
BENCHMARK(BM_StealthLoad)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drovan

BENCHMARK_MAIN();
