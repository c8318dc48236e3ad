// Cost of the overworld: building the whole scene (terrain, towns, nature, navigation mesh;
// target at most 400 ms), and one headless frame of the populated overworld (target at most
// 0.5 ms of CPU): every town's citizens and lawmen walking, Keld galloping in wide circles and
// a lawman, who saw him gallop past with five stars on his head, in pursuit. It prints:
//   populated overworld: T towns, C citizens, L lawmen, P pursuing Keld
//   agents: N characters, A navigation agents, B physics bodies, K colliders
//   headless frame, populated, one pursuit: X ms of CPU, median of 50-frame blocks Y ms ...
//   Keld after the measured frames: (x, y, z); everyone: FINGERPRINT
//   costliest components (mean of F frames): TYPE ms; TYPE ms; TYPE ms;
// The fingerprint (every character's placement, bit for bit) stays the same across changes
// that leave the game's behaviour alone. With --window: frames per second and main-thread CPU
// of a 1280 x 720 window while the rider gallops through the world. --shots DIR also writes the
// saddle view of a town, the plains and the snow (town.png, plains.png, snow.png; desert.png,
// river.png, coast.png, east.png and ranch.png besides), the times of day and the weather
// (dawn.png, noon.png, night.png, rain.png), the sky (sky_dawn.png, sky_dusk.png,
// sky_night.png) and the big map (bigmap.png). The frames include the map camera, the clock and
// weather and the music; windowed, the frame rate with the big map open is reported beside the
// riding one.
//
//   bench_overworld [--builds N] [--frames N] [--window] [--seconds S] [--shots DIR] [--row]
//   (--builds 0 skips the build timing; --row with --window prints the windowed table's lines
//   for a gallop down a town's street and across the plains instead, as bench_render --row:
//   "row <view> <fps> <main-thread ms> <draws> <triangles> <peak MiB>")

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "content/WorldGround.h"
#include "content/WorldLayout.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderService.h"
#include "state/GlobalSave.h"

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
  registerGameAssets(*e);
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

// The populated overworld: a player past the first visit's introduction, with five stars;
// every town's citizens and lawmen walking; Keld galloping in wide circles (the left button
// held on a point that turns about the middle of the screen, the quick speed on); and the first
// lawman with a horse, who sees him gallop past, in pursuit.
class PopulatedRide {
 public:
  // Builds the scene and starts the pursuit the way the game does; false when it does not.
  bool setUp() {
    e_ = makeEngine(true);
    GlobalSave& save = e_->createObject("GlobalSave").addComponent<GlobalSave>();
    e_->step();
    save.tutorial = true;
    save.tutorial2 = true;
    save.notoriety = 5;
    save.saveData();
    if (!e_->start(e_->scenes().indexOf("Overworld"))) return false;
    e_->run(2);
    hub_ = e_->findObjectOfType<overworld>();
    overworldControl* r = rider(*e_);
    GlobalSave* g = GlobalSave::GSinstance(*e_);
    if (!hub_ || !r || !g) return false;
    g->dashing = true;
    if (!gallopPast()) return false;
    send(InputEventType::MouseMove, {640, 600});
    send(InputEventType::MouseDown, {});
    for (int i = 0; i < 240; ++i)
      step();
    return pursuing();
  }

  // One frame: the held pointer moves on, the frame runs. Should the lawman lose Keld (off
  // screen too long), Keld gallops past him again after two seconds without a pursuit.
  void step() {
    const float a = 6.2831853f * static_cast<float>(frame_++) / (60.0f * kCircleSeconds);
    send(InputEventType::MouseMove, {640.0f + 250.0f * std::sin(a), 360.0f + 250.0f * std::cos(a)});
    e_->step();
    quiet_ = pursuing() ? 0 : quiet_ + 1;
    if (quiet_ >= 120 && !caught()) {
      gallopPast();
      quiet_ = 0;
    }
  }

  // A lawman pursues Keld, who is still in the overworld (not caught).
  bool pursuing() const {
    if (caught()) return false;
    for (const CityWaypoints& town : hub_->CityWP)
      for (const Ref<overworldNPC>& l : town.cityLawmen)
        if (l && l->inPursuit) return hub_->pursuitCount >= 0.5f;
    return false;
  }
  bool caught() const { return !rider(*e_) || hub_->leavingOverworld; }

  void describe() const {
    int citizens = 0, lawmen = 0, pursuers = 0;
    for (const overworldNPC* n : e_->findObjectsOfType<overworldNPC>()) {
      citizens += n->NPCstyle == overworldNPC::npcStyle::citizen ? 1 : 0;
      lawmen += n->NPCstyle == overworldNPC::npcStyle::law ? 1 : 0;
      pursuers += n->inPursuit ? 1 : 0;
    }
    std::printf("populated overworld: %zu towns, %d citizens, %d lawmen, %d pursuing Keld\n",
                hub_->CityWP.size(), citizens, lawmen, pursuers);
    size_t bodies = 0;
    for (const Rigidbody* b : e_->findObjectsOfType<Rigidbody>())
      bodies += b->isActiveAndEnabled() ? 1 : 0;
    std::printf("agents: %d characters, %zu navigation agents, %zu physics bodies, %zu colliders\n",
                citizens + lawmen + 1, e_->findObjectsOfType<NavMeshAgent>().size(), bodies,
                e_->findObjectsOfType<Collider>().size());
  }

  Engine& engine() { return *e_; }

  // Where every character stands and faces, bit for bit: the same number after a change to the
  // engine or the game means nobody moved differently.
  uint64_t fingerprint() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float f) {
      uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    };
    for (const overworldNPC* n : e_->findObjectsOfType<overworldNPC>()) {
      const Vector3 p = n->transform().position();
      const Quaternion q = n->transform().rotation();
      for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
        mix(f);
    }
    return h;
  }

 private:
  static constexpr float kCircleSeconds = 10.0f;
  // Puts Keld 20 m in front of the first lawman with a horse, facing the way he faces.
  bool gallopPast() {
    overworldControl* r = rider(*e_);
    const overworldNPC* law = nullptr;
    for (const CityWaypoints& town : hub_->CityWP)
      for (const Ref<overworldNPC>& l : town.cityLawmen)
        if (!law && l && l->agent) law = l.get();
    if (!r || !law) return false;
    const Transform& lt = law->transform();
    r->transform().setPosition(lt.position() + lt.forward() * 20.0f + Vector3{0, 0.1f, 0});
    r->transform().setRotation(lt.rotation());
    return true;
  }
  void send(InputEventType type, Vector2 at) {
    InputEvent m;
    m.type = type;
    m.position = at;
    m.hasPosition = type == InputEventType::MouseMove;
    e_->queueInput(m);
  }
  std::unique_ptr<Engine> e_;
  overworld* hub_ = nullptr;
  int frame_ = 0;
  int quiet_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int builds = 5, frames = 600;
  double seconds = 8.0;
  bool windowed = false, row = false;
  std::string shots;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--window")) windowed = true;
    if (!std::strcmp(argv[i], "--row")) row = true;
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
    if (!ms.empty())
      std::printf("scene build: median %.1f ms, best %.1f ms (target <= 400 ms)\n",
                  ms[ms.size() / 2], ms.front());

    // A headless frame of the populated overworld with one pursuit running.
    PopulatedRide ride;
    if (!ride.setUp()) {
      std::fprintf(stderr, "bench_overworld: no pursuit started in the populated overworld\n");
      return 1;
    }
    // Blocks of 50 frames: the median block shows the frame's cost on a busy machine, where
    // the mean also carries whatever else ran meanwhile.
    int held = 0;
    std::vector<double> blocks;
    const double cpu0 = threadSeconds();
    double blockStart = cpu0;
    for (int i = 0; i < frames && !ride.caught(); ++i) {
      ride.step();
      held += ride.pursuing() ? 1 : 0;
      if ((i + 1) % 50 == 0) {
        const double now = threadSeconds();
        blocks.push_back((now - blockStart) * 1000.0 / 50.0);
        blockStart = now;
      }
    }
    const double cpuMs = (threadSeconds() - cpu0) * 1000.0 / std::max(frames, 1);
    std::sort(blocks.begin(), blocks.end());
    const double medianMs = blocks.empty() ? cpuMs : blocks[blocks.size() / 2];
    ride.describe();
    std::printf(
        "headless frame, populated, one pursuit: %.3f ms of CPU, median of 50-frame "
        "blocks %.3f ms (target <= 0.5 ms); pursuit on in %d of %d frames\n",
        cpuMs, medianMs, held, frames);
    const Vector3 k = rider(ride.engine())->transform().position();
    std::printf("Keld after the measured frames: (%.4f, %.4f, %.4f); everyone: %016llx\n", k.x, k.y,
                k.z, static_cast<unsigned long long>(ride.fingerprint()));
    if (ride.caught()) {
      std::fprintf(stderr, "bench_overworld: Keld was caught during the measured frames\n");
      return 1;
    }

    // The same ride, profiled: the component types whose hooks cost the most, per frame.
    Engine& pe = ride.engine();
    pe.setProfiling(true);
    std::map<std::string, double> spent;
    int profiled = 0;
    for (int i = 0; i < frames && !ride.caught(); ++i, ++profiled) {
      ride.step();
      for (const Engine::HookCost& c : pe.costliestComponents(64))
        spent[c.type] += c.milliseconds;
    }
    pe.setProfiling(false);
    std::vector<std::pair<std::string, double>> ranked(spent.begin(), spent.end());
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    std::printf("costliest components (mean of %d frames):", profiled);
    for (size_t i = 0; i < ranked.size() && i < 3; ++i)
      std::printf(" %s %.3f ms;", ranked[i].first.c_str(),
                  ranked[i].second / std::max(profiled, 1));
    std::printf("\n");
    return 0;
  }

  auto e = makeEngine(false);
  WindowOptions wo;
  wo.width = 1280;
  wo.height = 720;
  wo.vsync = false;
  // With sound, as a player has it (the town's tune is made and held); run under the dummy
  // audio driver where there is no device.
  wo.sound = true;
  wo.title = "bench_overworld";
  std::string error;
  auto window = GameWindow::open(*e, wo, error);
  if (!window) {
    std::fprintf(stderr, "bench_overworld: no window: %s\n", error.c_str());
    return 1;
  }
  e->setInputSource(&window->input());
  {
    // A player past the first visit's introduction and the tutorial, as in the headless ride:
    // the frames measured are a ride, not the introduction's cutscene.
    GlobalSave& save = e->createObject("GlobalSave").addComponent<GlobalSave>();
    e->step();
    save.tutorial = true;
    save.tutorial2 = true;
    save.saveData();
  }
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
      const RenderStats& vs = e->service<RenderService>().lastStats();
      std::printf("view %-11s draws %4d  triangles %7lld\n", v.file, vs.drawCalls, vs.triangles);
    }
    placeRider(*e, world::towns()[0].center, 0, ground);
  }

  Animator* anim = riderAnimator(*e);
  if (row) {
    // A gallop down Cadena's street and one across the plains, each measured on its own.
    const world::TownPlan& town = world::towns()[8];
    const struct {
      const char* name;
      Vector2 at;
      float yaw;
    } rides[] = {
        {"Overworld(street)", world::townToWorld(town, 0, -town.streetLength * 0.5f + 2), town.yaw},
        {"Overworld(plain)", {200, 60}, 110},
    };
    for (const auto& ride : rides) {
      placeRider(*e, ride.at, ride.yaw, ground);
      for (int i = 0; i < 30; ++i) {
        gallop(anim);
        e->step(1.0f / 60.0f);
      }
      const double rideCpu = threadSeconds();
      const auto rideStart = Clock::now();
      int rideFrames = 0;
      double spent = 0.0;
      while (spent < seconds && !e->quitRequested()) {
        gallop(anim);
        e->step(1.0f / 60.0f);
        ++rideFrames;
        spent = std::chrono::duration<double>(Clock::now() - rideStart).count();
      }
      const RenderStats& rs = e->service<RenderService>().lastStats();
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      std::printf("row %s %.1f %.2f %d %lld %.0f\n", ride.name, rideFrames / std::max(spent, 1e-9),
                  (threadSeconds() - rideCpu) * 1000.0 / std::max(rideFrames, 1), rs.drawCalls,
                  rs.triangles, static_cast<double>(usage.ru_maxrss) / 1024.0);
    }
    return 0;
  }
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
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident: %.0f MiB (target <= 250 MiB, with sound)\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
