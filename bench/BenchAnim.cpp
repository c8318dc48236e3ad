// Cost of posing figures: 200 animators on 20-bone skeletons, each sampling its state's clip
// and, for a part of every second, cross-fading between two clips (two clips sampled and
// blended), bones written to their transforms. Reports the CPU time of one frame (target:
// 0.3 ms or less for the 200).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/anim/ClipBuilder.h"
#include "platform/core/Core.h"
#include "platform/media/Skeleton.h"

namespace drovan {
namespace {

constexpr int kBones = 20;

// A spine of five bones with three limbs of five bones each hanging from it.
std::shared_ptr<const SkeletonDef> rig() {
  auto def = std::make_shared<SkeletonDef>();
  def->rig = "bench";
  for (int i = 0; i < kBones; ++i) {
    const int chain = i / 5, link = i % 5;
    int parent = link == 0 ? (chain == 0 ? -1 : 4) : i - 1;
    Vector3 joint{static_cast<float>(chain) * 0.2f, 1.0f + static_cast<float>(link) * 0.1f, 0};
    def->bones.push_back({"b" + std::to_string(i), parent, joint});
  }
  return def;
}

void defineClips(Engine& e) {
  auto& lib = e.service<AnimationClipLibrary>();
  for (const char* name : {"walk", "run"}) {
    ClipBuilder c(name, name[0] == 'w' ? 1.0f : 0.6f);
    for (int i = 0; i < kBones; ++i)
      c.swing("b" + std::to_string(i), {20, 5, 3}, static_cast<float>(i) * 0.05f);
    c.bob({0, 0.03f, 0});
    lib.define("bench", c.build());
  }
}

void BM_PoseAnimators(benchmark::State& state) {
  Engine e;
  defineClips(e);
  const int n = static_cast<int>(state.range(0));
  auto controller = AnimatorControllerBuilder("bench")
                        .floatParam("pace")
                        .state("walk")
                        .loop()
                        .state("run")
                        .length(0.6f)
                        .loop()
                        .transition("walk", "run")
                        .greater("pace", 0.5f)
                        .fixedDuration(0.4f)
                        .transition("run", "walk")
                        .less("pace", 0.5f)
                        .fixedDuration(0.4f)
                        .build();
  std::vector<Animator*> animators;
  auto def = rig();
  for (int i = 0; i < n; ++i) {
    GameObject& o = e.createObject("figure");
    o.addComponent<Skeleton>().build(def);
    Animator& a = o.addComponent<Animator>(controller);
    a.play("walk", 0, static_cast<float>(i) / static_cast<float>(n));
    animators.push_back(&a);
  }
  e.step();
  int frame = 0;
  for (auto _ : state) {
    // Every 30 frames a quarter of the figures change pace, so some are always cross-fading.
    if (++frame % 30 == 0)
      for (int i = (frame / 30) % 4; i < n; i += 4)
        animators[static_cast<size_t>(i)]->setFloat(
            "pace", animators[static_cast<size_t>(i)]->getFloat("pace") > 0.5f ? 0.0f : 1.0f);
    e.step(1.0f / 60.0f);
  }
  state.counters["animators"] = n;
  state.counters["bones"] = kBones;
}
BENCHMARK(BM_PoseAnimators)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drovan

BENCHMARK_MAIN();
