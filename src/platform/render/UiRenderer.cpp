/*
 * Collects a frame's interface as one list of triangles and draws it in as few calls as the order
 * allows. A frame runs from begin, through the add methods, to end; the adders turn quads and
 * texts into vertices, and push groups these into ranges that share texture, clip and stencil
 * state. No drawing happens before end, which uploads the vertices and replays the ranges in the
 * order they were added, since blending and masks depend on it. Ranges hold raw texture handles,
 * so TextureCache::beginFrame must not run between adding and end.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/FillGeometry.h"
#include "platform/ui/UiDrawList.h"

namespace drovan {

// A null font is allowed: texts and labels are then left out and quads still draw.
UiRenderer::UiRenderer(TextureCache& textures, GlyphAtlas* font)
    : textures_(textures), font_(font) {}

UiRenderer::~UiRenderer() = default;

// Needs a current GL context. If the program fails to build, the result is null and `error` holds
// the reason.
std::unique_ptr<UiRenderer> UiRenderer::create(TextureCache& textures, GlyphAtlas* font,
                                               std::string& error) {
  std::unique_ptr<UiRenderer> r(new UiRenderer(textures, font));
  std::string e;
  r->program_ = gl::buildProgram(shaders::kUiVertex, shaders::kUiFragment, e);
  if (!r->program_) {
    error = "interface program: " + e;
    return nullptr;
  }
  r->vao_ = gl::VertexArray::create();
  r->vbo_ = gl::Buffer::create();
  glBindVertexArray(r->vao_.id());
  // glVertexAttribPointer records the buffer bound at the time of the call, so this binding has to
  // come before the attribute setup. The offsets follow Vertex, and the locations those in
  // kUiVertex.
  glBindBuffer(GL_ARRAY_BUFFER, r->vbo_.id());
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, text)));
  glBindVertexArray(0);
  glUseProgram(r->program_.id());
  // Sampler units are stored in the program, so setting them once is enough; end must keep sprites
  // on unit 0 and the atlas on unit 1.
  glUniform1i(glGetUniformLocation(r->program_.id(), "uTex"), 0);
  glUniform1i(glGetUniformLocation(r->program_.id(), "uFont"), 1);
  glUseProgram(0);
  r->atlas_ = gl::Texture::create();
  glBindTexture(GL_TEXTURE_2D, r->atlas_.id());
  // The atlas has no mipmaps, and GL's default minifying filter would make the texture incomplete
  // without them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A single texel of distance 0 lies outside every glyph, so the texture is valid before the
  // first atlas upload.
  const uint8_t zero = 0;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &zero);
  return r;
}

// Runs from end, after the frame's texts are laid out, so one upload serves them all. The whole
// image is specified again, which also covers a change of atlas size.
void UiRenderer::uploadAtlas() {
  if (!font_ || font_->version() == atlasVersion_) return;
  glBindTexture(GL_TEXTURE_2D, atlas_.id());
  // Rows are one byte per pixel and tightly packed; the default alignment of 4 would skew widths
  // that are not a multiple of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->width(), font_->height(), 0, GL_RED,
               GL_UNSIGNED_BYTE, font_->pixels().data());
  atlasVersion_ = font_->version();
}

// The lower limit of 1 protects the divisions by the screen size in end and in the vertex shader.
void UiRenderer::begin(float width, float height) {
  width_ = std::max(1.0f, width);
  height_ = std::max(1.0f, height);
  vertices_.clear();
  ranges_.clear();
  items_ = 0;
  masks_ = false;
}

// Sets stencil test, colour writes and alpha cut for one range. Each path sets both the colour
// mask and the cut, because the range before may have been a mask shape that left them changed.
void UiRenderer::applyStencil(const Range& r) {
  // Indexed by the stencil's compare value, so the order matters: 3 gives GL_EQUAL, while 0 and 8
  // both always pass.
  static constexpr GLenum kCompare[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  const bool test = r.op != StencilOp::Test || r.stencil.compare != StencilCompare::Always;
  if (!test) {
    if (stencilOn_) glDisable(GL_STENCIL_TEST);
    stencilOn_ = false;
    // What follows a mask's end is drawn in colour again.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUniform1f(alphaCutLoc_, 0.002f);
    return;
  }
  if (!stencilOn_) glEnable(GL_STENCIL_TEST);
  stencilOn_ = true;
  if (r.op == StencilOp::Test) {
    const int compare = std::clamp(r.stencil.compare, 0, 8);
    glStencilFunc(kCompare[compare], r.stencil.level, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUniform1f(alphaCutLoc_, 0.002f);
    return;
  }
  // Marking: only inside the masks this one sits in (their level), only where the shape's
  // alpha is at least a half; nothing reaches the colour.
  const bool raise = r.op == StencilOp::Raise;
  // A mask of level 2 passes where the buffer holds 1 and raises it to 2; its end passes where it
  // holds 2 and lowers it to 1. Pixels outside the enclosing mask hold another value and stay as
  // they are.
  glStencilFunc(GL_EQUAL, raise ? r.stencil.level - 1 : r.stencil.level, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, raise ? GL_INCR : GL_DECR);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUniform1f(alphaCutLoc_, 0.5f);
}

// The first vertex decides whether the batch counts as text, so one call must not mix glyphs and
// sprites.
void UiRenderer::push(GLuint texture, const Vertex* v, size_t n, const std::optional<Rect>& clip,
                      UiStencil stencil, StencilOp op) {
  if (n == 0) return;
  // Texts read the font atlas on its own unit, so they never break a run of one texture.
  bool text = v[0].text > 0.5f;
  // Sprite, text and sprite with the same texture, clip and stencil make one draw call; a
  // different sprite texture starts another. Mask shapes get a range of their own each time.
  if (ranges_.empty() || (!text && ranges_.back().texture != texture) ||
      ranges_.back().clip != clip || ranges_.back().stencil != stencil || ranges_.back().op != op ||
      op != StencilOp::Test) {
    // A text that opens a range takes over the previous texture, so that a following sprite with
    // that texture can still join.
    ranges_.push_back({text && !ranges_.empty() ? ranges_.back().texture : texture,
                       vertices_.size(), 0, clip, stencil, op});
  }
  vertices_.insert(vertices_.end(), v, v + n);
  ranges_.back().count += n;
}

void UiRenderer::addQuad(const UiQuad& q, Color c, StencilOp op) {
  tris_.clear();
  appendQuadTriangles(q, tris_);
  out_.clear();
  for (const UiVertex& v : tris_)
    out_.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y, c.r, c.g, c.b, c.a, 0.0f});
  push(textures_.get(q.sprite), out_.data(), out_.size(), q.clip, q.stencil, op);
}

// Items keep their list order, and an index beyond its list draws nothing. Mask shapes are not
// counted as items.
void UiRenderer::add(const UiDrawList& list) {
  for (const UiDrawItem& item : list.items) {
    if (item.kind == UiDrawKind::Text) {
      ++items_;
      if (item.index < list.texts.size()) addText(list.texts[item.index]);
      continue;
    }
    if (item.index >= list.quads.size()) continue;
    const UiQuad& q = list.quads[item.index];
    if (item.kind == UiDrawKind::MaskBegin || item.kind == UiDrawKind::MaskEnd) {
      masks_ = true;
      // The shape by its sprite's alpha alone.
      addQuad(q, Color::white(),
              item.kind == UiDrawKind::MaskBegin ? StencilOp::Raise : StencilOp::Lower);
      continue;
    }
    ++items_;
    // A quad can test the stencil without any mask shape in the list, and end must clear the
    // buffer for it too.
    if (q.stencil.compare != StencilCompare::Always) masks_ = true;
    addQuad(q, q.color, StencilOp::Test);
  }
}

// Corners 0, 1 and 3 are bottom left, top left and bottom right. Glyphs are placed along the axes
// between them, so a rotated box turns its text.
void UiRenderer::addText(const UiText& t) {
  if (!font_ || t.text.empty() || t.fontPixelSize <= 0.0f) return;
  Vector2 c0 = t.corners[0], c1 = t.corners[1], c3 = t.corners[3];
  float w = (c3 - c0).magnitude(), h = (c1 - c0).magnitude();
  // A collapsed box falls back to the screen axes instead of dividing by zero.
  Vector2 ex = w > 1e-4f ? (c3 - c0) / w : Vector2{1, 0};
  Vector2 ey = h > 1e-4f ? (c1 - c0) / h : Vector2{0, 1};
  // Alignments count in rows of three from the top left: 5 gives column 2 and row 1, right and
  // middle.
  int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
  TextLayoutOptions o;
  // A Text's size is its line height; the atlas measures in em.
  o.fontSize = t.fontPixelSize * GlyphAtlas::basePixels() / font_->lineHeight();
  o.boxWidth = w;
  o.wrap = w > 1.0f;
  o.alignX = static_cast<float>(col) * 0.5f;
  TextLayout lay = layoutText(*font_, t.text, o);
  // Height of the text block's top above the box's bottom edge. For a box of 100 and a text of 40
  // it is 100 at the top, 70 in the middle and 40 at the bottom.
  float top = row == 0 ? h : (row == 1 ? (h + lay.height) * 0.5f : lay.height);

  auto emit = [&](Vector2 offset, Color c) {
    std::vector<Vertex> v;
    v.reserve(lay.glyphs.size() * 6);
    for (const PlacedGlyph& g : lay.glyphs) {
      Vector2 p[4] = {
          c0 + ex * g.x0 + ey * (top + g.y0) + offset, c0 + ex * g.x0 + ey * (top + g.y1) + offset,
          c0 + ex * g.x1 + ey * (top + g.y1) + offset, c0 + ex * g.x1 + ey * (top + g.y0) + offset};
      // Atlas rows run top down, so the glyph's bottom edge samples v1.
      Vector2 uv[4] = {{g.u0, g.v1}, {g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}};
      for (int k : {0, 1, 2, 0, 2, 3})
        v.push_back({p[k].x, p[k].y, uv[k].x, uv[k].y, c.r, c.g, c.b, c.a, 1.0f});
    }
    push(textures_.white(), v.data(), v.size(), t.clip, t.stencil);
  };
  // Four diagonally shifted copies go in before the text itself, so the fill blends over them.
  if (t.outline && t.outlineColor.a > 0.0f) {
    Vector2 d = t.outlineOffset;
    for (Vector2 s : {Vector2{1, 1}, Vector2{1, -1}, Vector2{-1, 1}, Vector2{-1, -1}})
      emit({d.x * s.x, d.y * s.y}, t.outlineColor);
  }
  emit({0, 0}, t.color);
}

void UiRenderer::addRect(const Rect& r, Color c, std::string_view texture) {
  Vertex v[6];
  Vector2 p[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  int n = 0;
  for (int k : {0, 1, 2, 0, 2, 3})
    v[n++] = {p[k].x, p[k].y, uv[k].x, uv[k].y, c.r, c.g, c.b, c.a, 0.0f};
  push(textures_.get(texture), v, 6);
}

// The wash goes in first and the vignette darkens it; a strength of zero adds no vertices.
void UiRenderer::addOverlay(const ScreenOverlay& o) {
  if (o.wash.a > 0.0f) addRect(o.pixels, o.wash);
  if (o.vignette > 0.0f) addRect(o.pixels, Color{0, 0, 0, o.vignette}, "vignette");
}

void UiRenderer::addLabel(Vector2 topLeft, std::string_view text, float pixelSize, Color c) {
  if (!font_) return;
  UiText t;
  t.text = std::string(text);
  t.fontPixelSize = pixelSize;
  t.color = c;
  float w = 4096.0f;
  // The box hangs down from topLeft, as y points up, and has room for 64 lines: 1280 pixels at
  // size 20.
  t.corners = {Vector2{topLeft.x, topLeft.y - pixelSize * 64.0f}, topLeft,
               Vector2{topLeft.x + w, topLeft.y},
               Vector2{topLeft.x + w, topLeft.y - pixelSize * 64.0f}};
  addText(t);
}

// Leaves depth test, culling and blending off, so a later pass that needs them must enable them
// again. The vertices stay until the next begin.
void UiRenderer::end(RenderStats& stats) {
  stats.uiItems += items_;
  if (vertices_.empty()) return;
  uploadAtlas();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  glUniform2f(glGetUniformLocation(program_.id(), "uScreen"), width_, height_);
  alphaCutLoc_ = glGetUniformLocation(program_.id(), "uAlphaCut");
  glUniform1f(alphaCutLoc_, 0.002f);
  if (masks_) {
    // glClear obeys both the stencil write mask and the scissor, hence the full mask here and the
    // scissor test turned off above.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  stencilOn_ = false;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, atlas_.id());
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  // Clips are screen pixels; the viewport may hold more (or fewer) pixels than the screen.
  GLint vp[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, vp);
  const float sx = static_cast<float>(vp[2]) / width_, sy = static_cast<float>(vp[3]) / height_;
  bool scissor = false;
  for (const Range& r : ranges_) {
    if (r.clip) {
      // Rounding outwards keeps partly covered pixels: at a scale of 2, a clip from 10.3 to 20.2
      // becomes 20 to 41. The viewport's origin is added because glScissor works in window
      // coordinates.
      GLint x0 = vp[0] + static_cast<GLint>(std::floor(r.clip->xMin() * sx));
      GLint y0 = vp[1] + static_cast<GLint>(std::floor(r.clip->yMin() * sy));
      GLint x1 = vp[0] + static_cast<GLint>(std::ceil(r.clip->xMax() * sx));
      GLint y1 = vp[1] + static_cast<GLint>(std::ceil(r.clip->yMax() * sy));
      // An inverted clip becomes an empty one, since glScissor rejects negative sizes.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    if (masks_) applyStencil(r);
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
    ++stats.drawCalls;
  }
  if (scissor) glDisable(GL_SCISSOR_TEST);
  if (stencilOn_) glDisable(GL_STENCIL_TEST);
  stencilOn_ = false;
  // The last range may be a mask's end, which turns colour writes off; left so, later draws and
  // colour clears would have no effect.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace drovan
