#pragma once
// Text layout: places the glyphs of a UTF-8 string in lines, in pixels at a given font size,
// with word wrapping and horizontal alignment inside a box. Coordinates are y up with the
// block's top-left corner at (0, 0), so lines run down into negative y.

#include <string_view>
#include <vector>

#include "platform/render/GlyphAtlas.h"

namespace drovan {

struct TextLayoutOptions {
  /// Pixels per em (> 0).
  float fontSize = 14.0f;
  /// Width lines align in, pixels; with wrap also the width they break at (<= 0: no box).
  float boxWidth = 0.0f;
  bool wrap = false;
  /// 0 left, 0.5 centred, 1 right.
  float alignX = 0.0f;
  /// Multiplies the font's line height.
  float lineSpacing = 1.0f;
};

struct PlacedGlyph {
  /// Quad in pixels (y up), texture coordinates as in the atlas.
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  /// Width of each line in pixels, without trailing spaces.
  std::vector<float> lineWidths;
  /// The widest line and the height of all lines, pixels.
  float width = 0.0f;
  float height = 0.0f;
  float lineHeight = 0.0f;
  /// Pixels per base pixel of the atlas (what the distance field is scaled by).
  float scale = 1.0f;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
/// Lays out `text` ('\n' starts a new line).
TextLayout layoutText(GlyphAtlas& atlas, std::string_view text, const TextLayoutOptions& options);
/// Width of a single line of `text` in pixels at `fontSize` (the advance sum with kerning).
float measureLine(GlyphAtlas& atlas, std::u32string_view text, float fontSize);

}  // namespace drovan
