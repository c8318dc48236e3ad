/*
 * Keeps running frame times and turns them, with the engine's and the renderer's counts, into a
 * text panel. frame() is meant to run once per frame, since its smoothing counts calls and not
 * seconds. lines() then formats the text and draw() lays it out, so the text can be had without a
 * renderer.
 */
#include "platform/render/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/UiRenderer.h"

namespace drovan {

void DebugOverlay::frame(float seconds) {
  float ms = seconds * 1000.0f;
  // Each call moves the average a tenth of the way: from 20 ms, a 50 ms frame gives 23. The worst
  // time jumps up at once and then fades by 2% a frame (50, 49, 48.02), so a single hitch stays
  // readable.
  ms_ += (ms - ms_) * 0.1f;
  worstMs_ = std::max(ms, worstMs_ * 0.98f);
}

std::vector<std::string> DebugOverlay::lines(Engine& engine, const RenderStats& s,
                                             int soundVoices) const {
  char buf[160];
  std::vector<std::string> out;
  std::snprintf(buf, sizeof buf, "%.1f ms  %.0f fps  (worst %.1f ms)  frame %d", ms_,
                ms_ > 0.0f ? 1000.0f / ms_ : 0.0f, worstMs_, engine.time().frameCount());
  out.emplace_back(buf);
  std::snprintf(buf, sizeof buf, "objects %zu  components %zu", engine.objectCount(),
                engine.componentCount());
  out.emplace_back(buf);
  std::snprintf(buf, sizeof buf, "cameras %d  draws %d  meshes %d  culled %d  triangles %lld",
                s.cameras, s.drawCalls, s.instances, s.culled, s.triangles);
  out.emplace_back(buf);
  std::snprintf(buf, sizeof buf, "particles %d  interface items %d  sound voices %d", s.particles,
                s.uiItems, soundVoices);
  out.emplace_back(buf);
  if (const PhysicsWorld* physics = engine.findService<PhysicsWorld>()) {
    std::snprintf(buf, sizeof buf, "physics bodies %d  colliders %d  touching pairs %d",
                  physics->bodyCount(), physics->colliderCount(), physics->touchingPairCount());
    out.emplace_back(buf);
  }
  for (const Engine::HookCost& c : engine.costliestComponents(3)) {
    std::snprintf(buf, sizeof buf, "slowest: %s %.3f ms (%ld calls)", c.type.c_str(),
                  c.milliseconds, c.calls);
    out.emplace_back(buf);
  }
  const SceneInfo& scene = engine.scenes().activeScene();
  // Cutting the six-decimal text to four characters shows 1.0 as "1.00" and 10.5 as "10.5".
  out.push_back("scene " + (scene.name.empty() ? std::string("(none)") : scene.name) +
                "  time scale " + std::to_string(engine.time().timeScale).substr(0, 4));
  return out;
}

void DebugOverlay::draw(UiRenderer& ui, const std::vector<std::string>& lines, float height) const {
  const float size = 16.0f, pad = 6.0f;
  // y grows upwards: on a 720-pixel screen seven lines make a 124-pixel panel from 592 to 716, the
  // first label at 710 and the last at 614.
  float panelH = size * static_cast<float>(lines.size()) + pad * 2.0f;
  ui.addRect(Rect(4.0f, height - 4.0f - panelH, 560.0f, panelH), Color{0, 0, 0, 0.6f});
  float y = height - 4.0f - pad;
  for (const std::string& l : lines) {
    ui.addLabel({4.0f + pad, y}, l, size, Color{0.9f, 1.0f, 0.8f, 1.0f});
    y -= size;
  }
}

}  // namespace drovan
