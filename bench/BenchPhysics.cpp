// Cost of the physics service on a 500 x 500 unit terrain: one fixed step with 200 bodies
// (targets: at most 1 ms while they all move, as riders steered every step do), and rays per
// second against the terrain (target: at least 200,000), for short ground probes and for
// unlimited sight rays across the field.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/Physics.h"

namespace drovan {
namespace {

constexpr float kSize = 500.0f;
constexpr int kSamples = 501;

float hills(float x, float z) {
  return 6.0f * std::sin(x * 0.021f) * std::cos(z * 0.017f) +
         1.5f * std::sin(x * 0.13f + z * 0.11f);
}

struct Field {
  Engine engine;
  PhysicsWorld& physics = engine.service<PhysicsWorld>();
  std::vector<Rigidbody*> bodies;

  Field() {
    auto data = std::make_shared<TerrainData>(TerrainData::flat(kSamples, kSamples, kSize, kSize));
    for (int z = 0; z < kSamples; ++z)
      for (int x = 0; x < kSamples; ++x)
        data->setHeight(x, z, hills(static_cast<float>(x), static_cast<float>(z)));
    engine.beginBuild();
    GameObject& t = engine.createObject("terrain");
    t.transform().setPosition({-kSize / 2, 0, -kSize / 2});
    t.addComponent<TerrainCollider>().terrainData = data;
    engine.endBuild();
  }

  float groundAt(float x, float z) const { return hills(x + kSize / 2, z + kSize / 2); }

  void addBodies(int count) {
    engine.beginBuild();
    for (int i = 0; i < count; ++i) {
      float x = static_cast<float>((i * 37) % 400) - 200.0f;
      float z = static_cast<float>((i * 91) % 400) - 200.0f;
      GameObject& o = engine.createObject("body");
      o.transform().setPosition({x, groundAt(x, z) + 1.5f, z});
      switch (i % 3) {
        case 0: {
          auto& c = o.addComponent<CapsuleCollider>();
          c.radius = 0.4f;
          c.height = 1.8f;
          break;
        }
        case 1:
          o.addComponent<BoxCollider>().size = {0.8f, 0.8f, 1.6f};
          break;
        default:
          o.addComponent<SphereCollider>().radius = 0.5f;
          break;
      }
      auto& rb = o.addComponent<Rigidbody>();
      rb.constraints =
          RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
      bodies.push_back(&rb);
    }
    engine.endBuild();
  }
  void settle(int steps) {
    for (int i = 0; i < steps; ++i)
      physics.fixedStep();
  }
};

void BM_FixedStep200BodiesMoving(benchmark::State& state) {
  Field f;
  f.addBodies(200);
  f.settle(100);
  int tick = 0;
  for (auto _ : state) {
    // Every body is steered each step, so none sleeps.
    ++tick;
    for (size_t i = 0; i < f.bodies.size(); ++i) {
      float a = static_cast<float>(tick) * 0.02f + static_cast<float>(i);
      Vector3 v = f.bodies[i]->velocity();
      f.bodies[i]->setVelocity({4.0f * std::cos(a), v.y, 4.0f * std::sin(a)});
    }
    f.physics.fixedStep();
  }
  state.counters["touching"] = f.physics.touchingPairCount();
}
BENCHMARK(BM_FixedStep200BodiesMoving)->Unit(benchmark::kMicrosecond);

void BM_FixedStep200BodiesResting(benchmark::State& state) {
  Field f;
  f.addBodies(200);
  f.settle(400);
  for (auto _ : state)
    f.physics.fixedStep();
  state.counters["touching"] = f.physics.touchingPairCount();
}
BENCHMARK(BM_FixedStep200BodiesResting)->Unit(benchmark::kMicrosecond);

// Ground probes: from 1 unit above the surface straight down over 12 units, as the riders,
// animals and pickups cast every step.
void BM_RaycastTerrainGroundProbe(benchmark::State& state) {
  Field f;
  f.addBodies(200);
  f.settle(2);
  std::vector<Vector3> origins;
  for (int i = 0; i < 4096; ++i) {
    float x = std::fmod(static_cast<float>(i) * 12.345f, 480.0f) - 240.0f;
    float z = std::fmod(static_cast<float>(i) * 7.891f, 480.0f) - 240.0f;
    origins.push_back({x, f.groundAt(x, z) + 1.0f, z});
  }
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    auto hit = f.physics.raycast(origins[i++ & 4095], Vector3::down(), 12.0f);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastTerrainGroundProbe);

// Sight rays of unlimited length from 2 units above the ground, in every heading, pitched from
// 20 degrees down to 5 degrees up: the aiming and shot rays of a hunt.
void BM_RaycastTerrainUnlimitedSight(benchmark::State& state) {
  Field f;
  f.addBodies(200);
  f.settle(2);
  struct RayDef {
    Vector3 origin, direction;
  };
  std::vector<RayDef> rays;
  for (int i = 0; i < 4096; ++i) {
    float x = std::fmod(static_cast<float>(i) * 12.345f, 400.0f) - 200.0f;
    float z = std::fmod(static_cast<float>(i) * 7.891f, 400.0f) - 200.0f;
    float yaw = static_cast<float>(i) * 0.618f * 2.0f * Mathf::PI;
    float pitch =
        (-20.0f + 25.0f * std::fmod(static_cast<float>(i) * 0.377f, 1.0f)) * Mathf::Deg2Rad;
    rays.push_back(
        {{x, f.groundAt(x, z) + 2.0f, z},
         {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)}});
  }
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const RayDef& r = rays[i++ & 4095];
    auto hit = f.physics.raycast(r.origin, r.direction);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastTerrainUnlimitedSight);

}  // namespace
}  // namespace drovan

BENCHMARK_MAIN();
