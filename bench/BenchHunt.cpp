// Cost of a hunt: one headless frame of "hunt_forest" with thirty live animals in three packs,
// fleeing from shots and herding after their alphas on the walkable ground, without and with
// the scan running (target: 0.3 ms of CPU a frame), and loading the hunting ground (target:
// 300 ms).

#include <benchmark/benchmark.h>

#include <string>

#include "content/BuildList.h"
#include "hunting/AnimalStats.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/animalAI.h"
#include "hunting/getRegionInterests.h"
#include "hunting/huntPos.h"
#include "hunting/huntingMaster.h"
#include "platform/core/Core.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

// An engine with the game's build list and a game state handed over from the overworld.
void handOver(Engine& e) {
  registerBuildList(e);
  e.scenes().add("HandOver",
                 [](Engine& en) { en.createObject("GlobalSave").addComponent<GlobalSave>(); });
  e.start(e.scenes().indexOf("HandOver"));
  e.step();
  GlobalSave* gs = GlobalSave::GSinstance(e);
  gs->loc = "HUNT_forest";
  gs->huntRegion = hRegions::forest;
  gs->tutorial3 = true;
}

void BM_HuntFrame(benchmark::State& state) {
  Engine e;
  handOver(e);
  e.scenes().loadScene("hunt_forest");
  e.step();
  e.step();
  huntPos* chooser = e.findObjectOfType<huntPos>();
  huntingMaster* hm = e.findObjectOfType<huntingMaster>();
  if (!chooser || !hm) {
    state.SkipWithError("the hunt did not load");
    return;
  }
  chooser->confirm();
  for (int i = 0; i < 200 && !hm->SetLoc; ++i)
    e.step();
  // Thirty animals in three herds round the field's spawn points (grazers only: a wolf pack
  // would charge the hunter and end the hunt in the middle of the measurement).
  const char* kinds[3] = {"animal_deer", "animal_bison", "animal_moose"};
  const auto& spawns = hm->GRI->interestsOnMap[getRegionInterests::kSpawn].interestLocations;
  for (int pack = 0; pack < 3; ++pack)
    for (int i = 0; i < 10; ++i) {
      const Vector3 at =
          spawns[static_cast<size_t>(pack) % spawns.size()] +
          Vector3{static_cast<float>(i % 5) * 4.0f, 0, static_cast<float>(i / 5) * 4.0f};
      GameObject* a = e.instantiate(kinds[pack], at);
      if (!a) continue;
      if (AnimalStats* s = a->getComponent<AnimalStats>()) {
        s->Family.moveInPack = true;
        s->Family.packName = std::string("bench") + std::to_string(pack);
      }
    }
  e.step();
  hm->SortPacks();
  e.run(120);
  // With the argument 1 the scan runs all along: slowed time, the look and the health bars.
  const bool scanning = state.range(0) != 0;
  long frames = 0;
  const Ref<huntingMaster> master = *hm;
  const Ref<HuntingUIAdditional> hua = hm->HUA;
  for (auto _ : state) {
    if (scanning && hua) {
      hua->scanFuel = 5.0f;  // a tank that never runs dry
      hua->scanActive = true;
    }
    e.step();
    if (!master) {
      state.SkipWithError(("the hunt ended during the measurement, in " +
                           e.scenes().activeScene().name + " after " + std::to_string(frames))
                              .c_str());
      return;
    }
    if (++frames % 300 == 0) {
      // A shot lands in the field: the nearest herd bolts.
      state.PauseTiming();
      hm->sendScare(spawns[static_cast<size_t>(frames / 300) % spawns.size()], 1.5f, nullptr);
      state.ResumeTiming();
    }
  }
  int alive = 0;
  for (AnimalStats* s : e.findObjectsOfType<AnimalStats>())
    if (!s->dead) ++alive;
  state.counters["animals"] = alive;
  state.counters["packs"] = static_cast<double>(hm->AnimalFamilies.size());
  state.counters["objects"] = static_cast<double>(e.objectCount());
}
// A thousand frames: long enough for three scares, short of the hunt ending (a scared herd
// may round on the hunter).
BENCHMARK(BM_HuntFrame)->Unit(benchmark::kMillisecond)->Iterations(1000)->Arg(0)->Arg(1);

void BM_HuntLoad(benchmark::State& state) {
  Engine e;
  handOver(e);
  for (auto _ : state) {
    e.scenes().loadScene("hunt_forest");
    e.step();  // the switch happens at the end of this frame
    e.step();  // and the ground's first frame builds its navigation mesh
  }
  state.counters["objects"] = static_cast<double>(e.objectCount());
}
BENCHMARK(BM_HuntLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drovan

BENCHMARK_MAIN();
