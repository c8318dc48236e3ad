#pragma once
// RenderService: the engine's drawing phase in windowed runs. The window registers itself as
// the service's backend when it opens; each frame the engine's render phase (after the camera
// director) has it draw the cameras' views, the interface and the debug overlay, and present.
// Without a backend (headless, or the window closed) render() does nothing. No GL or SDL
// types here.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/render/OverlayLine.h"
#include "platform/render/RenderStats.h"

namespace drovan {

class Engine;

/// What the service draws with (the window); internal to the renderer.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void drawFrame() = 0;
  /// The service is going away with its engine.
  virtual void serviceGone() = 0;
};

class RenderService : public EngineService {
 public:
  explicit RenderService(Engine& engine) : engine_(engine) {}
  ~RenderService() override;
  RenderService(const RenderService&) = delete;
  RenderService& operator=(const RenderService&) = delete;

  /// Last in the render phase.
  int order() const override { return 1000; }
  void render() override;

  /// The debug overlay (frame time, counts, debug lines) is shown; F3 toggles it.
  bool debugOverlay = false;
  /// Adds (or replaces) a named source of world lines drawn while the overlay is shown.
  void setOverlayLineSource(std::string name,
                            std::function<void(std::vector<OverlayLine>&)> source);
  void removeOverlayLineSource(const std::string& name);
  /// Appends every source's lines.
  void collectOverlayLines(std::vector<OverlayLine>& out) const;

  /// What the last drawn frame contained.
  const RenderStats& lastStats() const { return stats_; }
  void setLastStats(const RenderStats& s) { stats_ = s; }
  /// True while a window draws for this engine.
  bool attached() const { return backend_ != nullptr; }

  // --- window side ---
  void attach(RenderBackend* backend) { backend_ = backend; }
  void detach(RenderBackend* backend) {
    if (backend_ == backend) backend_ = nullptr;
  }
  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
  RenderBackend* backend_ = nullptr;
  RenderStats stats_;
  std::vector<std::pair<std::string, std::function<void(std::vector<OverlayLine>&)>>> sources_;
};

}  // namespace drovan
