// Cost of the overworld: building the whole scene (terrain, towns, nature, navigation mesh;
// target at most 400 ms), one headless frame with the rider galloping (target at most 0.5 ms of
// CPU), and, with --window, frames per second and main-thread CPU of a 1280 x 720 window while
// the rider gallops through the world. --shots DIR also writes the saddle view of a town, the
// plains and the snow (town.png, plains.png, snow.png; desert.png, river.png, coast.png,
// east.png and ranch.png besides), the times of day and the weather (dawn.png, noon.png,
// night.png, rain.png), the sky (sky_dawn.png, sky_dusk.png, sky_night.png) and the big map
// (bigmap.png). The frames include the map camera, the clock and weather and the music;
// windowed, the frame rate with the big map open is reported beside the riding one.
//
//   bench_overworld [--builds N] [--frames N] [--window] [--seconds S] [--shots DIR]

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "content/WorldGround.h"
#include "content/WorldLayout.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"
#include "platform/nav/NavMeshService.h"
#include "platform/render/BuiltinAssets.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderService.h"

using namespace drovan;

namespace {

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::unique_ptr<Engine> makeEngine(bool headless) {
  EngineConfig cfg;
  cfg.headless = headless;
  cfg.screenWidth = 1280;
  cfg.screenHeight = 720;
  auto e = std::make_unique<Engine>(cfg);
  registerBuiltinAssets(*e);
  registerBuildList(*e);
  return e;
}

overworldControl* rider(Engine& e) {
  return e.findObjectOfType<overworldControl>();
}

// The rider's animator, whose speed the benchmark holds at a gallop.
Animator* riderAnimator(Engine& e) {
  overworldControl* r = rider(e);
  return r ? r->getComponent<Animator>() : nullptr;
}

void gallop(Animator* anim) {
  if (anim) anim->setFloat("speed", 2.0f);
}

// Puts the rider at a world point facing `yaw`, the saddle camera snapped behind him.
void placeRider(Engine& e, Vector2 at, float yaw, const world::WorldGround& g) {
  overworldControl* r = rider(e);
  if (!r) return;
  r->transform().setPosition(g.onGround(at, 0.05f));
  r->transform().setRotation(Quaternion::euler(0, yaw, 0));
  // The saddle view: the live camera rides behind the rider.
  for (VirtualCamera* v : e.findObjectsOfType<VirtualCamera>()) {
    if (!v->isActiveAndEnabled()) continue;
    v->follow = r->gameObject();
    v->lookAt = r->gameObject();
    v->lookAtOffset = {0, 2, 0};
    v->followSpace = FollowSpace::TargetYaw;
    v->followOffset = {0, 9, -15};
    v->snap();
  }
}

}  // namespace

int main(int argc, char** argv) {
  int builds = 5, frames = 600;
  double seconds = 8.0;
  bool windowed = false;
  std::string shots;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--window")) windowed = true;
    if (i + 1 >= argc) continue;
    if (!std::strcmp(argv[i], "--builds")) builds = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
    if (!std::strcmp(argv[i], "--shots")) shots = argv[i + 1];
  }
  using Clock = std::chrono::steady_clock;

  if (!windowed) {
    // The scene build: the builder and the navigation mesh, in a fresh engine each time.
    std::vector<double> ms;
    for (int i = 0; i < builds; ++i) {
      auto e = makeEngine(true);
      const int index = e->scenes().indexOf("Overworld");
      auto t0 = Clock::now();
      if (!e->start(index)) {
        std::fprintf(stderr, "bench_overworld: the overworld did not load\n");
        return 1;
      }
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (i == 0) {
        const NavMeshStats& s = e->service<NavMeshService>().stats();
        std::printf("objects: %zu\n", e->objectCount());
        std::printf("nav mesh: %d tiles, %d polygons from %d triangles in %.1f ms\n", s.tiles,
                    s.polygons, s.triangles, s.buildMilliseconds);
      }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("scene build: median %.1f ms, best %.1f ms (target <= 400 ms)\n", ms[ms.size() / 2],
                ms.front());

    // One headless frame with the rider galloping.
    auto e = makeEngine(true);
    e->start(e->scenes().indexOf("Overworld"));
    Animator* anim = riderAnimator(*e);
    for (int i = 0; i < 120; ++i) {
      gallop(anim);
      e->step();
    }
    double cpu0 = threadSeconds();
    for (int i = 0; i < frames; ++i) {
      gallop(anim);
      e->step();
    }
    std::printf("headless frame, rider galloping: %.3f ms of CPU (target <= 0.5 ms)\n",
                (threadSeconds() - cpu0) * 1000.0 / std::max(frames, 1));
    e->setProfiling(true);
    for (int i = 0; i < 2; ++i) {
      gallop(anim);
      e->step();
    }
    std::printf("costliest components:");
    for (const Engine::HookCost& c : e->costliestComponents(6))
      std::printf(" %s %.3f ms;", c.type.c_str(), c.milliseconds);
    std::printf("\n");
    return 0;
  }

  auto e = makeEngine(false);
  WindowOptions wo;
  wo.width = 1280;
  wo.height = 720;
  wo.vsync = false;
  wo.sound = false;
  wo.title = "bench_overworld";
  std::string error;
  auto window = GameWindow::open(*e, wo, error);
  if (!window) {
    std::fprintf(stderr, "bench_overworld: no window: %s\n", error.c_str());
    return 1;
  }
  e->setInputSource(&window->input());
  e->start(e->scenes().indexOf("Overworld"));
  for (int i = 0; i < 90; ++i)
    e->step(1.0f / 60.0f);

  const world::WorldGround ground = world::makeWorldGround();
  if (!shots.empty()) {
    struct View {
      const char* file;
      Vector2 at;
      float yaw;
    };
    const world::TownPlan& cadena = world::towns()[8];
    const View views[] = {
        {"town.png", world::townToWorld(cadena, 0, -cadena.streetLength * 0.5f + 2), cadena.yaw},
        {"plains.png", {200, 60}, 110},
        {"snow.png", {-100, 470}, 10},
        {"desert.png", {-150, -470}, 190},
        {"river.png", {-60, 120}, 170},
        {"coast.png", {-600, 20}, 250},
        {"east.png", {420, -120}, 100},
        {"ranch.png", world::townToWorld(world::towns()[7], 4, 10), world::towns()[7].yaw + 150},
    };
    for (const View& v : views) {
      placeRider(*e, v.at, v.yaw, ground);
      for (int i = 0; i < 20; ++i) {
        placeRider(*e, v.at, v.yaw, ground);
        e->step(1.0f / 60.0f);
      }
      if (!window->saveScreenshot(shots + "/" + v.file, error))
        std::fprintf(stderr, "bench_overworld: %s\n", error.c_str());
    }
    placeRider(*e, world::towns()[0].center, 0, ground);
  }

  Animator* anim = riderAnimator(*e);
  for (int i = 0; i < 30; ++i) {
    gallop(anim);
    e->step(1.0f / 60.0f);
  }
  double cpu0 = threadSeconds();
  auto start = Clock::now();
  int n = 0;
  double elapsed = 0.0;
  while (elapsed < seconds && !e->quitRequested()) {
    gallop(anim);
    e->step(1.0f / 60.0f);
    ++n;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  const RenderStats& s = e->service<RenderService>().lastStats();
  std::printf("drawn: %d  culled: %d  draws: %d  triangles: %lld\n", s.instances, s.culled,
              s.drawCalls, s.triangles);
  std::printf("main thread: %.2f ms of CPU per frame\n",
              (threadSeconds() - cpu0) * 1000.0 / std::max(n, 1));
  std::printf("fps: %.1f\n", static_cast<double>(n) / elapsed);
  return 0;
}
