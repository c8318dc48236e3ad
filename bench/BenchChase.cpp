// Cost of a chase, on every town's course (the first argument is the course's place in the
// list): one headless frame with four chasers riding, hazards burning, a hand of cards dealt and
// the HUD up, riding or (second argument 1) aiming the sharpshooter at a lawman (target: 0.2 ms
// of CPU a frame), and loading the level (target: 300 ms).

#include <benchmark/benchmark.h>

#include <memory>

#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/aimDynamics.h"
#include "chase/cardDeck.h"
#include "chase/controlCenter.h"
#include "chase/tossedBottle.h"
#include "content/BuildList.h"
#include "content/ChaseCourseDef.h"
#include "platform/core/Core.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

// An engine with the game's build list and a game state handed over from the overworld.
void handOver(Engine& e, int notoriety) {
  registerBuildList(e);
  e.scenes().add("HandOver",
                 [](Engine& en) { en.createObject("GlobalSave").addComponent<GlobalSave>(); });
  e.start(e.scenes().indexOf("HandOver"));
  e.step();
  GlobalSave* gs = GlobalSave::GSinstance(e);
  gs->notoriety = notoriety;
  gs->loc = "Ines";
  gs->tutorial2 = true;
}

// The course this run measures, named in the report.
const std::string& course(benchmark::State& state) {
  const std::string& scene = chaseCourses().at(static_cast<size_t>(state.range(0))).scene;
  state.SetLabel(scene);
  return scene;
}

void BM_ChaseFrame(benchmark::State& state) {
  Engine e;
  handOver(e, 4);
  e.scenes().loadScene(course(state));
  e.run(300);  // past the start sequence: the HUD is up, the chasers ride
  controlCenter* cc = e.findObjectOfType<controlCenter>();
  GameControlAction* keld = cc ? cc->drovanRider.get() : nullptr;
  if (!cc || !keld) {
    state.SkipWithError("the chase did not start");
    return;
  }
  auto burn = [&] {
    // Keld rides on untouchable (no catch, trip or blast ends the frames being measured),
    // with fire, oil and a stick of dynamite behind him.
    keld->invinceCooldown = 1000.0f;
    // Off to the side of the lawmen's line, so the fire burns without thinning the pack.
    const Vector3 behind = keld->transform().position() - keld->transform().forward() * 25.0f +
                           keld->transform().right() * 9.0f;
    for (const char* item : {"molotov", "oil"})
      if (GameObject* b = e.instantiate(item, behind + Vector3{0, 1, 0}))
        if (tossedBottle* t = b->getComponent<tossedBottle>()) t->TossIt();
    e.instantiate("dynamite", behind + Vector3{4, 0, 0});
    // A hand of cards on the HUD.
    if (keld->cd && keld->cd->cards().empty()) keld->cd->DrawCards(4);
  };
  const bool aiming = state.range(1) != 0;
  aimDynamics* aim = e.findObjectOfType<aimDynamics>();
  auto aimAgain = [&] {
    if (aiming && aim && !aim->Aiming) aim->NowAim();
  };
  burn();
  e.run(30);
  aimAgain();
  long frames = 0;
  for (auto _ : state) {
    e.step();
    if (++frames % 240 == 0) {
      state.PauseTiming();
      burn();
      aimAgain();
      // Keep four lawmen riding: any wiped out are replaced.
      int riding = 0;
      for (VeskChaser* c : e.findObjectsOfType<VeskChaser>())
        if (!c->wipedOut()) ++riding;
      for (; riding < 4; ++riding)
        cc->chaserIntroduction(false);
      state.ResumeTiming();
    }
  }
  int riding = 0;
  for (VeskChaser* c : e.findObjectsOfType<VeskChaser>())
    if (!c->wipedOut()) ++riding;
  state.counters["chasers"] = riding;
  state.counters["aiming"] = aim && aim->Aiming ? 1 : 0;
  state.counters["objects"] = static_cast<double>(e.objectCount());
}
BENCHMARK(BM_ChaseFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A cold load in a fresh engine each time: a level loaded again would copy its navigation mesh
// from the service's last builds.
void BM_ChaseLevelLoad(benchmark::State& state) {
  const std::string& scene = course(state);
  double objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<Engine>();
    handOver(*e, 4);
    state.ResumeTiming();
    e->scenes().loadScene(scene);
    e->step();  // the switch happens at the end of this frame
    e->step();  // and the level's first frame builds its navigation mesh
    state.PauseTiming();
    objects = static_cast<double>(e->objectCount());
    e.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_ChaseLevelLoad)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drovan

BENCHMARK_MAIN();
