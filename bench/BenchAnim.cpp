// Cost of posing figures: 200 animators on 20-bone skeletons, each sampling its state's clip
// and, for a part of every second, cross-fading between two clips (two clips sampled and
// blended), bones written to their transforms. Reports the CPU time of one frame (target:
// 0.3 ms or less for the 200). And the copy of a live 17-bone figure mid-stride (skeleton,
// animator, renderer; target: 20 us or less per copy).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/anim/AnimationClipLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/anim/ClipBuilder.h"
#include "platform/core/Core.h"
#include "platform/media/MeshRenderer.h"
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

// A person: Hips, Spine, Chest, Neck, Head and, per side, upper arm, lower arm, hand, upper
// leg, lower leg and foot.
std::shared_ptr<const SkeletonDef> personRig() {
  auto def = std::make_shared<SkeletonDef>();
  def->rig = "bench";
  def->bones = {{"Hips", -1, {0, 1.0f, 0}},
                {"Spine", 0, {0, 1.15f, 0}},
                {"Chest", 1, {0, 1.3f, 0}},
                {"Neck", 2, {0, 1.5f, 0}},
                {"Head", 3, {0, 1.6f, 0}}};
  for (const char* side : {"Left", "Right"}) {
    const float x = side[0] == 'L' ? -1.0f : 1.0f;
    const int chest = 2, hips = 0;
    const int arm = static_cast<int>(def->bones.size());
    def->bones.push_back({std::string(side) + "UpperArm", chest, {0.2f * x, 1.45f, 0}});
    def->bones.push_back({std::string(side) + "LowerArm", arm, {0.25f * x, 1.2f, 0}});
    def->bones.push_back({std::string(side) + "Hand", arm + 1, {0.28f * x, 0.95f, 0}});
    const int leg = static_cast<int>(def->bones.size());
    def->bones.push_back({std::string(side) + "UpperLeg", hips, {0.1f * x, 0.95f, 0}});
    def->bones.push_back({std::string(side) + "LowerLeg", leg, {0.1f * x, 0.5f, 0}});
    def->bones.push_back({std::string(side) + "Foot", leg + 1, {0.1f * x, 0.08f, 0}});
  }
  return def;
}

void BM_CopyWalkingFigure(benchmark::State& state) {
  Engine e;
  auto def = personRig();
  auto& lib = e.service<AnimationClipLibrary>();
  for (const char* name : {"walk", "run"}) {
    ClipBuilder c(name, name[0] == 'w' ? 1.0f : 0.6f);
    for (const BoneDef& b : def->bones)
      c.swing(b.name, {25, 4, 2}, 0.1f);
    c.bob({0, 0.04f, 0});
    lib.define("bench", c.build());
  }
  auto controller = AnimatorControllerBuilder("walker")
                        .floatParam("pace", 1.0f)
                        .state("walk")
                        .loop()
                        .state("run")
                        .length(0.6f)
                        .loop()
                        .build();
  GameObject& figure = e.createObject("walker");
  figure.addComponent<MeshRenderer>().mesh = "box";
  figure.addComponent<Skeleton>().build(def);
  Animator& anim = figure.addComponent<Animator>(controller);
  for (int i = 0; i < 20; ++i)
    e.step(1.0f / 60.0f);
  anim.crossFadeInFixedTime("run", 0.5f);
  e.step(1.0f / 60.0f);

  std::vector<GameObject*> copies;
  copies.reserve(256);
  for (auto _ : state) {
    copies.push_back(&e.instantiate(figure));
    if (copies.size() == 256) {
      state.PauseTiming();
      for (GameObject* c : copies)
        e.destroy(*c);
      copies.clear();
      e.step(1.0f / 60.0f);
      state.ResumeTiming();
    }
  }
  state.counters["bones"] = static_cast<double>(def->bones.size());
}
BENCHMARK(BM_CopyWalkingFigure)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace drovan

BENCHMARK_MAIN();
