/*
 * Bakes font glyphs as signed distance fields into one square texture and serves their metrics.
 * load reads a file for fromMemory, which sets the scale, bakes the fallback and then printable
 * ASCII; glyph() bakes the rest on first request and caches them. The define emits stb_truetype's
 * function bodies, so one source file in the program may carry it.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "platform/render/GlyphAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace drovan {

// stbtt_fontinfo points into the font bytes, so ttf_ must stay unmoved and unchanged while this is
// in use.
struct GlyphAtlas::FontInfo {
  stbtt_fontinfo info;
};

namespace {
constexpr unsigned char kOnEdge = 128;
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open font " + path;
    return nullptr;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  auto atlas = fromMemory(std::move(data), error);
  if (!atlas) error = path + ": " + error;
  return atlas;
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::fromMemory(std::vector<unsigned char> ttf,
                                                   std::string& error) {
  std::unique_ptr<GlyphAtlas> a(new GlyphAtlas());
  a->ttf_ = std::move(ttf);
  a->font_ = std::make_unique<FontInfo>();
  if (a->ttf_.size() < 12 || stbtt_GetFontOffsetForIndex(a->ttf_.data(), 0) < 0 ||
      !stbtt_InitFont(&a->font_->info, a->ttf_.data(),
                      stbtt_GetFontOffsetForIndex(a->ttf_.data(), 0))) {
    error = "not a TrueType font";
    return nullptr;
  }
  // For a font of 2048 units per em this is 40 / 2048, so an advance of 1024 units becomes 20 base
  // pixels.
  a->scale_ = stbtt_ScaleForMappingEmToPixels(&a->font_->info, basePixels());
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&a->font_->info, &asc, &desc, &gap);
  a->ascent_ = static_cast<float>(asc) * a->scale_;
  a->descent_ = static_cast<float>(desc) * a->scale_;
  a->lineGap_ = static_cast<float>(gap) * a->scale_;
  a->pixels_.assign(static_cast<size_t>(a->size_) * static_cast<size_t>(a->size_), 0);
  // Must come before the loop, because glyph() copies fallback_ for whatever it cannot bake. A
  // font without '?' falls back to a blank glyph of zero advance.
  if (!a->bake(U'?', a->fallback_)) a->fallback_ = Glyph{};
  for (char32_t c = 32; c < 127; ++c)
    a->glyph(c);
  return a;
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::bake(char32_t codepoint, Glyph& out) {
  const stbtt_fontinfo* info = &font_->info;
  int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
  // Index 0 is the font's missing-glyph box; returning false makes glyph() use the fallback
  // instead.
  if (index == 0 && codepoint != 0) return false;
  out = Glyph{};
  out.glyphIndex = index;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
  out.advance = static_cast<float>(advance) * scale_;

  int w = 0, h = 0, xoff = 0, yoff = 0;
  const int padding = static_cast<int>(spread());
  // The value falls by 128 / 6, about 21.3, per pixel going outwards, so it reaches 0 at the
  // padding's edge, 6 pixels from the outline.
  unsigned char* sdf =
      stbtt_GetGlyphSDF(info, scale_, index, padding, kOnEdge,
                        static_cast<float>(kOnEdge) / spread(), &w, &h, &xoff, &yoff);
  if (!sdf || w <= 0 || h <= 0) {
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return true;  // a blank glyph such as the space
  }
  // One texel is kept free between neighbours. With shelfX_ at 980, a glyph 50 wide would need
  // 1031 of 1024, so it starts a new shelf below the tallest glyph of this one.
  if (shelfX_ + w + 1 > size_) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 1 > size_) {
    stbtt_FreeSDF(sdf, nullptr);
    return false;  // atlas full: the caller falls back
  }
  for (int y = 0; y < h; ++y)
    std::copy_n(sdf + y * w, w,
                pixels_.begin() + (static_cast<ptrdiff_t>(shelfY_ + y) * size_ + shelfX_));
  stbtt_FreeSDF(sdf, nullptr);

  float inv = 1.0f / static_cast<float>(size_);
  out.u0 = static_cast<float>(shelfX_) * inv;
  out.v0 = static_cast<float>(shelfY_) * inv;
  out.u1 = static_cast<float>(shelfX_ + w) * inv;
  out.v1 = static_cast<float>(shelfY_ + h) * inv;
  // stb's offsets are y down from the baseline; the quad is y up.
  out.x0 = static_cast<float>(xoff);
  out.x1 = static_cast<float>(xoff + w);
  // With yoff -30 and h 36 the quad runs from y0 = -6, below the baseline, to y1 = 30.
  out.y1 = static_cast<float>(-yoff);
  out.y0 = static_cast<float>(-(yoff + h));
  out.blank = false;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  // Blank glyphs return earlier without this step, as they leave the pixels unchanged.
  ++version_;
  return true;
}

const Glyph& GlyphAtlas::glyph(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (!bake(codepoint, g)) g = fallback_;
  // Fallback results are cached too, so a missing code point is looked up once. Map elements keep
  // their address through a rehash, so returned references survive later additions.
  return glyphs_.emplace(codepoint, g).first->second;
}

float GlyphAtlas::kerning(char32_t left, char32_t right) {
  int a = glyph(left).glyphIndex, b = glyph(right).glyphIndex;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&font_->info, a, b)) * scale_;
}

}  // namespace drovan
