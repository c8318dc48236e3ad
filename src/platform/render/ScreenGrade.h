#pragma once
// ScreenGrade: the colour grading that the post-process volumes ask for and blending alone
// cannot do: a change of saturation over a rectangle of what is drawn so far (copied from the
// bound framebuffer, drawn back greyer or richer). Internal to the renderer.

#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/render/GlObjects.h"

namespace drovan {

class ScreenGrade {
 public:
  /// Compiles the program; nullptr with `error` set when it fails.
  static std::unique_ptr<ScreenGrade> create(std::string& error);

  /// Regrades `pixels` of the bound framebuffer (`width` x `height`): 1 leaves it, 0 greys it,
  /// above 1 makes it richer. Leaves the framebuffer bound and the viewport at the whole.
  void apply(const Rect& pixels, float saturation, int width, int height);

 private:
  ScreenGrade() = default;
  gl::Program program_;
  gl::VertexArray vao_;
  gl::Texture copy_;
  int copyWidth_ = 0;
  int copyHeight_ = 0;
};

}  // namespace drovan
