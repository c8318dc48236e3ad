#pragma once
// UiService: the engine's list of enabled canvases and the per-frame layout pass that keeps the
// Transforms of interface elements current (after late update, before the camera and the
// renderer). Created by the first canvas that is enabled.

#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

namespace drovan {

class Engine;
class Canvas;
class GameObject;

class UiService : public EngineService {
 public:
  explicit UiService(Engine& engine) : engine_(engine) {}
  Engine& engine() const { return engine_; }

  /// Before the camera director within the late-frame phase.
  int order() const override { return -100; }
  void lateFrame() override { layoutAll(); }

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  /// Enabled root canvases on active objects, by sort order (ties: order of enabling).
  std::vector<Canvas*> canvasesInDrawOrder() const;
  /// Brings the Transform of every element under every enabled root canvas up to date.
  void layoutAll();

 private:
  Engine& engine_;
  std::vector<Ref<Canvas>> canvases_;
};

}  // namespace drovan
