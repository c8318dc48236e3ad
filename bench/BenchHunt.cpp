// Cost of a hunt: one headless frame of "hunt_forest" with thirty live animals in three packs,
// fleeing from shots and herding after their alphas on the walkable ground, and one of
// "hunt_grasslands" with thirty ground animals, a flock of ten birds and the scan running
// (target: 0.3 ms of CPU a frame); loading the hunting ground again, and loading each of the
// eleven grounds cold, in a fresh engine whose navigation service has built nothing yet
// (target: 300 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "hunting/AnimalStats.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/animalAI.h"
#include "hunting/birdAI.h"
#include "hunting/getRegionInterests.h"
#include "hunting/huntPos.h"
#include "hunting/huntingMaster.h"
#include "platform/core/Core.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

// An engine with the game's build list and a game state handed over from the overworld.
void handOver(Engine& e, hRegions region = hRegions::forest) {
  registerBuildList(e);
  e.scenes().add("HandOver",
                 [](Engine& en) { en.createObject("GlobalSave").addComponent<GlobalSave>(); });
  e.start(e.scenes().indexOf("HandOver"));
  e.step();
  GlobalSave* gs = GlobalSave::GSinstance(e);
  gs->loc = "HUNT_region";
  gs->huntRegion = region;
  gs->tutorial3 = true;
}

// The hunt of `scene` started from its first stand: its controller, or null.
huntingMaster* startHunt(Engine& e, const char* scene) {
  e.scenes().loadScene(scene);
  e.step();
  e.step();
  huntPos* chooser = e.findObjectOfType<huntPos>();
  huntingMaster* hm = e.findObjectOfType<huntingMaster>();
  if (!chooser || !hm) return nullptr;
  chooser->confirm();
  for (int i = 0; i < 200 && !hm->SetLoc; ++i)
    e.step();
  return hm->SetLoc ? hm : nullptr;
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
  long frames = 0;
  const Ref<huntingMaster> master = *hm;
  for (auto _ : state) {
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
BENCHMARK(BM_HuntFrame)->Unit(benchmark::kMillisecond)->Iterations(1000);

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

void BM_HuntGrasslandsFrame(benchmark::State& state) {
  Engine e;
  handOver(e, hRegions::grasslands);
  huntingMaster* hm = startHunt(e, "hunt_grasslands");
  if (!hm) {
    state.SkipWithError("the hunt did not load");
    return;
  }
  // Clear the ground's own draws: exactly thirty grazers in three herds and ten birds.
  for (AnimalStats* s : e.findObjectsOfType<AnimalStats>())
    e.destroy(s->gameObject());
  e.step();
  const char* kinds[3] = {"animal_lamb", "animal_deer", "animal_turkey"};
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
  for (int i = 0; i < 10; ++i)
    e.instantiate(i % 2 ? "animal_quail" : "animal_pigeon",
                  spawns[static_cast<size_t>(i) % spawns.size()] +
                      Vector3{static_cast<float>(i) * 3.0f, 30, 0});
  e.step();
  hm->SortPacks();
  hm->scanAllBirds();
  HuntingUIAdditional* hua = hm->HUA.get();
  auto scan = [&] {
    if (!hua) return;
    hua->scanFuel = 5.0f;
    hua->scanActive = true;
  };
  scan();
  e.run(120);
  long frames = 0;
  const Ref<huntingMaster> master = *hm;
  for (auto _ : state) {
    e.step();
    if (!master) {
      state.SkipWithError("the hunt ended during the measurement");
      return;
    }
    if (++frames % 300 == 0) {
      // A shot lands in the field, and the scan's tank is topped up to keep it running.
      state.PauseTiming();
      hm->sendScare(spawns[static_cast<size_t>(frames / 300) % spawns.size()], 1.5f, nullptr);
      scan();
      state.ResumeTiming();
    }
  }
  int alive = 0, birds = 0;
  for (AnimalStats* s : e.findObjectsOfType<AnimalStats>())
    if (!s->dead) ++alive;
  for (birdAI* b : e.findObjectsOfType<birdAI>())
    if (!b->dead) ++birds;
  state.counters["animals"] = alive - birds;
  state.counters["birds"] = birds;
  state.counters["scanning"] = hua && hua->scanActive ? 1 : 0;
  state.counters["objects"] = static_cast<double>(e.objectCount());
}
BENCHMARK(BM_HuntGrasslandsFrame)->Unit(benchmark::kMillisecond)->Iterations(1000);

// Loading one ground cold: a fresh engine each time (the game's assets already known, as after
// the title screen), so its walkable surface is built from nothing.
void BM_HuntLoadCold(benchmark::State& state, const char* scene, hRegions region) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto e = std::make_unique<Engine>();
      registerGameAssets(*e);
      handOver(*e, region);
      state.ResumeTiming();
      e->scenes().loadScene(scene);
      e->step();  // the switch happens at the end of this frame
      e->step();  // and the ground's first frame builds its navigation mesh
      state.PauseTiming();
      state.counters["objects"] = static_cast<double>(e->objectCount());
    }
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_HuntLoadCold, plains, "hunt_plains", hRegions::plains)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HuntLoadCold, desert, "hunt_desert", hRegions::desert)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HuntLoadCold, grasslands, "hunt_grasslands", hRegions::grasslands)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HuntLoadCold, forest, "hunt_forest", hRegions::forest)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HuntLoadCold, swamp, "hunt_swamp", hRegions::swampforest)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HuntLoadCold, coastal, "hunt_coastal", hRegions::coastal)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HuntLoadCold, river, "hunt_river", hRegions::river)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HuntLoadCold, mountain, "hunt_mountain", hRegions::mountain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HuntLoadCold, snowcap, "hunt_snowcap", hRegions::snowcap)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HuntLoadCold, snowpeak, "hunt_snowpeak", hRegions::snowpeak)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HuntLoadCold, cave, "hunt_cave", hRegions::caves)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace drovan

BENCHMARK_MAIN();
