#pragma once
// GlyphAtlas: a TrueType font rasterised with stb_truetype into one single-channel texture of
// signed distance fields, so one set of glyphs draws sharp at any size and an outline is a
// second threshold. Glyphs are baked on first use (printable ASCII up front); metrics are in
// "base pixels", the size the atlas was baked at; scale by fontSize / basePixels().

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace drovan {

struct Glyph {
  /// Pen advance to the next glyph, base pixels.
  float advance = 0.0f;
  /// Quad relative to the pen on the baseline, base pixels, y up (x0,y0 bottom left).
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  /// Texture coordinates of the quad (v down the atlas rows).
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
  /// Nothing to draw (a space).
  bool blank = true;
  int glyphIndex = 0;
};

class GlyphAtlas {
 public:
  /// Loads a TrueType file; nullptr with `error` set when it cannot be read or parsed.
  static std::unique_ptr<GlyphAtlas> load(const std::string& path, std::string& error);
  /// From TrueType bytes in memory.
  static std::unique_ptr<GlyphAtlas> fromMemory(std::vector<unsigned char> ttf, std::string& error);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// Size glyphs are baked at (pixels per em).
  static constexpr float basePixels() { return 40.0f; }
  /// Distance-field spread: base pixels from the outline to the field's ends (limits how wide
  /// an outline can be drawn).
  static constexpr float spread() { return 6.0f; }

  /// The glyph of a code point, baked on first use; a missing code point draws as '?'.
  const Glyph& glyph(char32_t codepoint);
  /// Kerning between two code points, base pixels (usually negative or 0).
  float kerning(char32_t left, char32_t right);
  /// Above and below the baseline (descent negative) and the gap between lines, base pixels.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }
  /// Baseline to baseline, base pixels.
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

  int width() const { return size_; }
  int height() const { return size_; }
  /// Distance values row by row (0.5 * 255 on the outline, larger inside).
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Grows whenever glyphs are added (the renderer re-uploads on change).
  uint64_t version() const { return version_; }

 private:
  GlyphAtlas() = default;
  bool bake(char32_t codepoint, Glyph& out);

  struct FontInfo;
  std::unique_ptr<FontInfo> font_;
  std::vector<unsigned char> ttf_;
  float scale_ = 1.0f;
  float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
  int size_ = 1024;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  // Shelf packing: glyphs go left to right along the current shelf, then a new shelf starts.
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph fallback_;
};

}  // namespace drovan
