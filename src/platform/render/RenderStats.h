#pragma once
// What the last frame drew, for the debug overlay and the benchmark.

namespace drovan {

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  /// Meshes, sprites and figures drawn (after culling).
  int instances = 0;
  /// Renderers the cameras' views left out.
  int culled = 0;
  long long triangles = 0;
  /// Figures drawn at each level of detail (near, middle, far).
  int figureDetail[3] = {0, 0, 0};
  int particles = 0;
  int uiItems = 0;
};

}  // namespace drovan
