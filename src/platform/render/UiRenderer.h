#pragma once
// UiRenderer: the interface pass, over the world in screen pixels. It draws the interface
// draw list in order (images with their colour, sprite and fill; texts as distance-field
// glyphs from the glyph atlas, with their outline copies), the post-process overlays and the
// debug overlay's panel, batching everything that shares a texture and a clip (items below a
// Mask are scissored to its screen rectangle). Internal to the renderer.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/GlObjects.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/FillGeometry.h"
#include "platform/ui/UiDrawList.h"

namespace drovan {

class GlyphAtlas;
class TextureCache;

class UiRenderer {
 public:
  /// `font` may be null (texts are then left out).
  static std::unique_ptr<UiRenderer> create(TextureCache& textures, GlyphAtlas* font,
                                            std::string& error);
  ~UiRenderer();

  /// Starts a pass; coordinates are pixels of a `width` x `height` screen, origin bottom left.
  void begin(float width, float height);
  void add(const UiDrawList& list);
  void addOverlay(const ScreenOverlay& overlay);
  /// A plain or textured rectangle.
  void addRect(const Rect& r, Color color, std::string_view texture = {});
  /// A line of text with its top-left corner at `topLeft`, `pixelSize` pixels per line.
  void addLabel(Vector2 topLeft, std::string_view text, float pixelSize, Color color);
  /// Draws what was added (into the bound framebuffer).
  void end(RenderStats& stats);

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float text;
  };
  /// What a range does with the stencil buffer: draws tested against it, or marks a shaped
  /// mask (one level up) or takes the mark away.
  enum class StencilOp : uint8_t { Test, Raise, Lower };
  struct Range {
    GLuint texture;
    size_t first;
    size_t count;
    /// Scissor rectangle in screen pixels (Masks), none: unclipped.
    std::optional<Rect> clip;
    UiStencil stencil;
    StencilOp op = StencilOp::Test;
  };
  UiRenderer(TextureCache& textures, GlyphAtlas* font);
  void addText(const UiText& t);
  void addQuad(const UiQuad& q, Color color, StencilOp op);
  void push(GLuint texture, const Vertex* v, size_t n, const std::optional<Rect>& clip = {},
            UiStencil stencil = {}, StencilOp op = StencilOp::Test);
  /// Sets the stencil state of a range (tracking what is on, to skip repeats).
  void applyStencil(const Range& r);
  void uploadAtlas();

  TextureCache& textures_;
  GlyphAtlas* font_;
  gl::Program program_;
  gl::VertexArray vao_;
  gl::Buffer vbo_;
  gl::Texture atlas_;
  uint64_t atlasVersion_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Range> ranges_;
  float width_ = 1.0f, height_ = 1.0f;
  int items_ = 0;
  bool masks_ = false;  // the pass marks shaped masks: the stencil is cleared first
  bool stencilOn_ = false;
  GLint alphaCutLoc_ = -1;
  std::vector<UiVertex> tris_;
  std::vector<Vertex> out_;
};

}  // namespace drovan
