/*
 * Checks the engine-side pieces of rendering without opening a window: which light counts as the
 * sun, when RenderService calls its backend, how overlay lines are gathered, and what the debug
 * overlay prints. Services are fetched from an Engine built for each test, and a counting backend
 * stands in for real drawing. The default engine is headless, so a test that expects frames must
 * ask for a windowed configuration.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/GameWindow.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Light.h"
#include "platform/scene/LightService.h"

namespace drovan {
namespace {

TEST(LightService, TheSunIsTheFirstEnabledLight) {
  Engine engine;
  Light& a = engine.createObject("sun").addComponent<Light>();
  Light& b = engine.createObject("moon").addComponent<Light>();
  LightService& lights = engine.service<LightService>();
  EXPECT_EQ(lights.sun(), &a);
  // The two lights are switched off in different ways, the first through its object and the second
  // through its component. Both must count, and sun() has to answer correctly without an engine
  // step in between.
  a.gameObject().setActive(false);
  EXPECT_EQ(lights.sun(), &b);
  b.setEnabled(false);
  EXPECT_EQ(lights.sun(), nullptr);
}

// Records the two calls RenderService makes on a backend. It draws nothing, so even a windowed
// engine can be stepped without a display.
class CountingBackend : public RenderBackend {
 public:
  void drawFrame() override { ++frames; }
  void serviceGone() override { gone = true; }
  int frames = 0;
  bool gone = false;
};

TEST(RenderService, DrawsThroughItsBackendInWindowedRunsOnly) {
  CountingBackend backend, unused;  // outlive the engines that point at them
  EngineConfig windowed;
  windowed.headless = false;
  Engine engine(windowed);
  RenderService& service = engine.service<RenderService>();
  service.attach(&backend);
  engine.step();
  engine.step();
  EXPECT_EQ(backend.frames, 2);
  // After detach the third step must leave the count at 2.
  service.detach(&backend);
  engine.step();
  EXPECT_EQ(backend.frames, 2);

  Engine headless;
  headless.service<RenderService>().attach(&unused);
  headless.step();
  EXPECT_EQ(unused.frames, 0);
}

TEST(RenderService, TellsItsBackendWhenTheEngineGoes) {
  CountingBackend backend;
  {
    // This inner scope ends the engine first, while the backend is still alive to be told and its
    // flag can be read afterwards.
    Engine engine;
    engine.service<RenderService>().attach(&backend);
  }
  EXPECT_TRUE(backend.gone);
}

TEST(RenderService, CollectsOverlayLinesFromNamedSources) {
  Engine engine;
  RenderService& s = engine.service<RenderService>();
  s.setOverlayLineSource("a", [](std::vector<OverlayLine>& out) { out.push_back({}); });
  s.setOverlayLineSource("b", [](std::vector<OverlayLine>& out) { out.resize(out.size() + 2); });
  // Setting "a" again replaces its first source instead of adding to it: 3 + 2 = 5 lines, where
  // keeping both would give 6. Each source grows the vector it is given, so it must not discard
  // what is already there.
  s.setOverlayLineSource("a", [](std::vector<OverlayLine>& out) { out.resize(out.size() + 3); });
  std::vector<OverlayLine> lines;
  s.collectOverlayLines(lines);
  EXPECT_EQ(lines.size(), 5u);
  s.removeOverlayLineSource("b");
  lines.clear();
  s.collectOverlayLines(lines);
  EXPECT_EQ(lines.size(), 3u);
}

TEST(DebugOverlay, NamesFrameTimeCountsAndScene) {
  Engine engine;
  engine.createObject("a").addComponent<Light>();
  engine.createObject("b");
  DebugOverlay overlay;
  // The frame time is smoothed, so many equal frames are fed in to let it settle: 0.025 s is 25
  // ms, and 1000 / 25 gives the 40 fps expected below.
  for (int i = 0; i < 200; ++i)
    overlay.frame(0.025f);
  EXPECT_NEAR(overlay.smoothedMilliseconds(), 25.0f, 0.01f);
  RenderStats stats;
  stats.drawCalls = 12;
  stats.instances = 345;
  auto lines = overlay.lines(engine, stats, 3);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find("25.0 ms"), std::string::npos);
  EXPECT_NE(lines[0].find("40 fps"), std::string::npos);
  EXPECT_NE(lines[1].find("objects 2"), std::string::npos);
  EXPECT_NE(lines[1].find("components 1"), std::string::npos);
  EXPECT_NE(lines[2].find("draws 12"), std::string::npos);
  EXPECT_NE(lines[2].find("meshes 345"), std::string::npos);
  EXPECT_NE(lines[3].find("sound voices 3"), std::string::npos);
}

TEST(DebugOverlay, CountsThePhysicsWorldWhenThereIsOne) {
  Engine engine;
  // Asking for the service is enough to bring the physics world into being. Its line goes in at
  // index 4, making six lines where an engine without physics has five.
  engine.service<PhysicsWorld>();
  auto lines = DebugOverlay().lines(engine, RenderStats{}, 0);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[4].find("physics bodies 0"), std::string::npos);
}

TEST(GameWindow, RefusesAHeadlessEngine) {
  Engine engine;
  std::string error;
  EXPECT_EQ(GameWindow::open(engine, WindowOptions{}, error), nullptr);
  EXPECT_NE(error.find("headless"), std::string::npos);
  // A refused open must leave the engine as it was; findService looks without creating, so null
  // shows that no RenderService was added.
  EXPECT_EQ(engine.findService<RenderService>(), nullptr);
}

}  // namespace
}  // namespace drovan
