#pragma once
// DebugOverlay: the F3 panel: frame time, object and component counts, what the renderer
// drew, sound voices, the physics world's counts and the active scene (the world view shows
// collider outlines and the navigation mesh meanwhile). The lines are made without drawing, so they
// can be read in tests.

#include <string>
#include <vector>

#include "platform/render/RenderStats.h"

namespace drovan {

class Engine;
class UiRenderer;

class DebugOverlay {
 public:
  /// Takes a frame's real duration (seconds) into the smoothed frame time.
  void frame(float seconds);
  /// The panel's lines for the engine's current state and the last frame's drawing.
  std::vector<std::string> lines(Engine& engine, const RenderStats& stats, int soundVoices) const;
  /// Adds the panel in the top-left corner of a `height`-pixel screen.
  void draw(UiRenderer& ui, const std::vector<std::string>& lines, float height) const;
  float smoothedMilliseconds() const { return ms_; }

 private:
  float ms_ = 1000.0f / 60.0f;
  float worstMs_ = 0.0f;
};

}  // namespace drovan
