// Frames per second of the windowed renderer: a 1280 x 720 window over a hilly terrain with
// 500 figures (riders on horses, townsfolk, lawmen and animals) walking about, a few dust
// effects and a small interface; or, with --scene, one of the game's own scenes as a run of the
// game shows it (--scene TitleScreen, --scene Demo). Prints "fps: N" and the CPU the whole
// process spends per frame (a software rasteriser draws on several threads). Needs a display
// (run it under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 to measure software rendering). The
// figures are articulated, each playing its walk (a horse and its rider their gallop) from a
// phase of its own, and drawn bone by bone; --rigid draws them as one-piece figures without
// animators, to compare, and --still draws them articulated but unanimated (the cost of
// drawing by bones alone); --looks gives the figures the material looks of the hunts and the
// stealth missions (injured, highlighted, tinted, a third each) and adds a town of twelve
// buildings in their night lightmap.
//
//   bench_render [--rigid | --still] [--looks] [--figures N | --scene NAME] [--seconds S]
//                [--width W] [--height H] [--screenshot FILE] [--row]
// --row (with --scene) plays the scene with sound, as a player past the overworld's
// introduction, and prints one line of the windowed table instead (scripts/bench.sh gathers
// them): "row <scene> <fps> <main-thread ms> <draws> <triangles> <peak MiB>".

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Skeleton.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Light.h"
#include "platform/scene/LightmapBaker.h"
#include "platform/scene/MeshCatalog.h"
#include "platform/ui/Ui.h"
#include "state/GlobalSave.h"

using namespace drovan;

namespace {

// Walks its object round a circle, turned along its path.
class Wander : public Component {
 public:
  Vector3 centre;
  float radius = 3.0f;
  float speed = 0.5f;  // radians per second
  float phase = 0.0f;
  const MeshCatalog* ground = nullptr;
  void update() override {
    phase += speed * time().deltaTime();
    Vector3 p = centre + Vector3{std::cos(phase), 0, std::sin(phase)} * radius;
    p.y = ground ? ground->terrainHeight("bench", p.x + 100.0f, p.z + 40.0f) : 0.0f;
    transform().setPosition(p);
    transform().setForward({-std::sin(phase), 0, std::cos(phase)});
  }
};

MaterialPtr colored(const char* name, Color c, const char* texture = "") {
  MaterialPtr m = Material::create(name);
  m->setColor(c);
  if (*texture) m->setMainTexture(texture);
  return m;
}

// Walkers walk, horses and riders gallop.
std::shared_ptr<const AnimatorController> gaits() {
  static const auto c = AnimatorControllerBuilder("bench")
                            .state("walk")
                            .length(1.1f)
                            .loop()
                            .state("gallop")
                            .length(0.5f)
                            .loop()
                            .build();
  return c;
}

// Articulates a figure and starts its clip at phase `phase` (0..1).
void animate(GameObject& o, const std::string& mesh, float phase, bool still) {
  if (!Skeleton::articulate(o, mesh) || still) return;
  Animator& a = o.addComponent<Animator>(gaits());
  a.applyRootMotion = false;
  const bool mounted = mesh == "figure:horse" || mesh == "figure:rider";
  a.play(mounted ? "gallop" : "walk", 0, phase);
}

// Twelve buildings of boxes along two streets behind the figures, under one root so that they
// share one lightmap (a street's parts then draw together), by night with the lamps lit.
void buildTown(Engine& e) {
  MaterialPtr wood = colored("wood", {0.62f, 0.42f, 0.26f, 1}, "wood");
  MaterialPtr trim = colored("trim", {0.42f, 0.27f, 0.16f, 1});
  GameObject& town = e.createObject("town");
  BuildingLightmapOptions lighting;
  for (int i = 0; i < 12; ++i) {
    GameObject& b = e.createObject("building", &town.transform());
    const float x = -33.0f + 6.0f * static_cast<float>(i % 6) * 2.0f;
    const float z = i < 6 ? 60.0f : 85.0f;
    b.transform().setPosition({x, 0, z});
    auto part = [&](Vector3 at, Vector3 size, const MaterialPtr& m) {
      GameObject& o = e.createObject("part", &b.transform());
      o.transform().setLocalPosition(at);
      o.transform().setLocalScale(size);
      auto& r = o.addComponent<MeshRenderer>();
      r.mesh = "box";
      r.setSharedMaterial(m);
    };
    part({0, 2, 0}, {6, 4, 4}, wood);
    part({0, 4.7f, -2.05f}, {6.4f, 1.6f, 0.2f}, wood);
    part({0, 2.75f, -2.9f}, {6.2f, 0.15f, 1.8f}, trim);
    part({0, 0.1f, -2.9f}, {6.6f, 0.2f, 1.9f}, trim);
    lighting.lamps.push_back({{x - 3.6f, 2.4f, z - 3.7f}, 5.5f});
  }
  bakeBuildingLightmaps(e, town, "benchTown", lighting, true);
}

// The looks of the hunts and the stealth missions on a third of the figures each.
MaterialPtr withLook(const MaterialPtr& coat, int look) {
  MaterialPtr m = coat->instantiate();
  if (look == 0) m->setInt("_injSet", 1);
  if (look == 1) m->setFloat("_stealthM", 0.7f);
  if (look == 2) m->setColor("_TintColor", Color{1.0f, 0.9f, 0.8f, 1});
  m->setFloat("_dark", 0.1f);
  return m;
}

void build(Engine& e, int figures, bool articulated, bool still, bool looks) {
  MeshCatalog& catalog = e.service<MeshCatalog>();
  HeightGrid g;
  g.columns = g.rows = 101;
  g.spacingX = g.spacingZ = 2.0f;
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c)
      g.heights.push_back(1.5f * std::sin(static_cast<float>(c) * 0.15f) *
                          std::cos(static_cast<float>(r) * 0.11f));
  catalog.defineTerrain("bench", g);
  GameObject& ground = e.createObject("ground");
  ground.transform().setPosition({-100, 0, -40});
  auto& gr = ground.addComponent<MeshRenderer>();
  gr.mesh = "terrain:bench";
  gr.setSharedMaterial(colored("ground", {0.8f, 0.7f, 0.55f, 1}, "sand"));

  GameObject& cam = e.createObject("camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 14, -24});
  cam.transform().lookAt({0, 0, 40});
  cam.addComponent<Camera>().farClipPlane = 400.0f;
  GameObject& sun = e.createObject("sun");
  sun.transform().setEulerAngles({45, -30, 0});
  sun.addComponent<Light>();

  const char* kinds[] = {"figure:horse", "figure:townsfolk", "figure:lawman", "figure:deer",
                         "figure:bear",  "figure:wolf",      "figure:bison",  "figure:hare"};
  MaterialPtr coats[] = {colored("bay", {0.45f, 0.28f, 0.16f, 1}),
                         colored("black", {0.12f, 0.1f, 0.09f, 1}),
                         colored("grey", {0.6f, 0.6f, 0.62f, 1})};
  std::vector<MaterialPtr> looked;
  if (looks) {
    for (const MaterialPtr& coat : coats)
      for (int look = 0; look < 3; ++look)
        looked.push_back(withLook(coat, look));
    buildTown(e);
  }
  uint32_t seed = 12345;
  auto rnd = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < figures; ++i) {
    const char* kind = kinds[i % 8];
    GameObject& o = e.createObject(kind);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = kind;
    r.setSharedMaterial(looks ? looked[static_cast<size_t>(i % 9)] : coats[i % 3]);
    auto& w = o.addComponent<Wander>();
    w.centre = {(rnd() - 0.5f) * 100.0f, 0, rnd() * 110.0f};
    w.radius = 1.0f + rnd() * 4.0f;
    w.phase = rnd() * 6.28f;
    w.speed = 0.2f + rnd() * 0.6f;
    w.ground = &catalog;
    const float phase = rnd();
    if (articulated) animate(o, kind, phase, still);
    // Every horse carries a rider (counted as a figure of its own).
    if (i % 8 == 0 && i + 1 < figures) {
      GameObject& rider = e.createObject("rider", &o.transform());
      rider.addComponent<MeshRenderer>().mesh = "figure:rider";
      if (articulated) animate(rider, "figure:rider", phase, still);
      ++i;
    }
  }
  for (int i = 0; i < 4; ++i) {
    GameObject& dust = e.createObject("dust");
    dust.transform().setPosition({-30.0f + 20.0f * static_cast<float>(i), 1, 30});
    auto& fx = dust.addComponent<ParticleEffect>();
    fx.rateOverTime = 40;
    fx.startLifetime = 2;
    fx.startSpeed = 1.5f;
    fx.startColor = {0.8f, 0.7f, 0.55f, 0.6f};
    fx.texture = "smoke";
  }

  Canvas& canvas = createCanvas(e, "hud");
  RectTransform& bar = createElement(canvas.gameObject(), "bar");
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.sizeDelta = {0, 60};
  bar.gameObject().addComponent<Image>().color = {0, 0, 0, 0.5f};
  for (int i = 0; i < 4; ++i) {
    RectTransform& t = createElement(canvas.gameObject(), "label");
    t.anchorMin = t.anchorMax = t.pivot = {0, 1};
    t.anchoredPosition = {20.0f + 300.0f * static_cast<float>(i), -10};
    t.sizeDelta = {280, 40};
    Text& text = t.gameObject().addComponent<Text>();
    text.text = "Loot $" + std::to_string(1250 * (i + 1));
    text.fontSize = 30;
    text.color = Color::white();
    text.outline = true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int figures = 500, width = 1280, height = 720;
  double seconds = 5.0;
  std::string screenshot, scene;
  bool articulated = true, still = false, looks = false, row = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--row")) row = true;
    if (!std::strcmp(argv[i], "--rigid")) articulated = false;
    if (!std::strcmp(argv[i], "--still")) still = true;
    if (!std::strcmp(argv[i], "--looks")) looks = true;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--screenshot")) screenshot = argv[i + 1];
    if (!std::strcmp(argv[i], "--scene")) scene = argv[i + 1];
    if (!std::strcmp(argv[i], "--figures")) figures = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
    if (!std::strcmp(argv[i], "--width")) width = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--height")) height = std::atoi(argv[i + 1]);
  }
  EngineConfig cfg;
  cfg.headless = false;
  cfg.screenWidth = width;
  cfg.screenHeight = height;
  Engine engine(cfg);
  registerGameAssets(engine);
  if (scene.empty()) {
    build(engine, figures, articulated, still, looks);
  } else {
    registerBuildList(engine);
    if (engine.scenes().indexOf(scene) < 0) {
      std::fprintf(stderr, "bench_render: no scene named %s\n", scene.c_str());
      return 1;
    }
  }
  WindowOptions wo;
  wo.width = width;
  wo.height = height;
  wo.vsync = false;
  wo.sound = row;
  wo.title = "bench_render";
  std::string error;
  auto window = GameWindow::open(engine, wo, error);
  if (!window) {
    std::fprintf(stderr, "bench_render: no window: %s\n", error.c_str());
    return 1;
  }
  engine.setInputSource(&window->input());
  if (row && !scene.empty()) {
    // Past the overworld's first-visit introduction and its tutorial: the frames are play.
    GlobalSave& save = engine.createObject("GlobalSave").addComponent<GlobalSave>();
    engine.step();
    save.tutorial = true;
    save.tutorial2 = true;
  }
  if (!scene.empty() && !engine.start(engine.scenes().indexOf(scene))) return 1;
  // Unpaced frames: the renderer's own speed is what is measured.
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < 30; ++i)
    engine.step(1.0f / 60.0f);
  auto cpuSeconds = [](clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  auto threadSeconds = [&] { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); };
  auto processSeconds = [&] { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); };
  double cpuStart = threadSeconds();
  double processStart = processSeconds();
  auto start = Clock::now();
  int frames = 0;
  double elapsed = 0.0;
  while (elapsed < seconds && !engine.quitRequested()) {
    engine.step(1.0f / 60.0f);
    ++frames;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  }
  if (!screenshot.empty() && !window->saveScreenshot(screenshot, error))
    std::fprintf(stderr, "bench_render: %s\n", error.c_str());
  const RenderStats& s = engine.service<RenderService>().lastStats();
  const double threadMs = (threadSeconds() - cpuStart) * 1000.0 / std::max(frames, 1);
  const double processMs = (processSeconds() - processStart) * 1000.0 / std::max(frames, 1);
  if (row && !scene.empty()) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("row %s %.1f %.2f %d %lld %.0f\n", scene.c_str(),
                static_cast<double>(frames) / elapsed, threadMs, s.drawCalls, s.triangles,
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
  }
  if (!scene.empty()) {
    std::printf("scene: %s  drawn: %d  draws: %d  triangles: %lld  interface items: %d\n",
                scene.c_str(), s.instances, s.drawCalls, s.triangles, s.uiItems);
  } else {
    std::printf("%s figures%s\n",
                !articulated ? "rigid" : (still ? "still articulated" : "articulated"),
                looks ? ", with their looks and a lightmapped town" : "");
    std::printf("figures: %d  drawn: %d  culled: %d  draws: %d  triangles: %lld\n", figures,
                s.instances, s.culled, s.drawCalls, s.triangles);
  }
  std::printf("figures near %d, middle %d, far %d\n", s.figureDetail[0], s.figureDetail[1],
              s.figureDetail[2]);
  // The main thread's own time (the game, the draw calls, and the software rasteriser's
  // vertex work): on a busy machine the wall clock says more about the neighbours.
  std::printf("main thread: %.2f ms of CPU per frame\n", threadMs);
  // Every thread: what a frame costs the machine (at 60 frames a second, 16.7 ms is one core).
  std::printf("process: %.2f ms of CPU per frame\n", processMs);
  std::printf("fps: %.1f\n", static_cast<double>(frames) / elapsed);
  return 0;
}
