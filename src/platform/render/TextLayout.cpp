/*
 * Turns a UTF-8 string into positioned glyph quads. layoutText decodes the string, cuts it at
 * newlines, wraps each paragraph if asked, then walks the finished lines twice: first to measure
 * them, then to place glyphs, because alignment without a box needs the widest line. Font metrics
 * come from the atlas in base pixels and are scaled by font size over base pixels. Wrapping and
 * alignment both rely on measureLine, so they agree on widths.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace drovan {

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the number of bytes that follow: 0xE2 >> 4 is 14, so two more.
    // A stray continuation byte such as 0x80 matches no case and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Steps over the lead byte alone, so a valid character right after it survives: C3 41
      // decodes to U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

float measureLine(GlyphAtlas& atlas, std::u32string_view text, float fontSize) {
  float k = fontSize / GlyphAtlas::basePixels();
  float w = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    w += atlas.glyph(text[i]).advance;
    if (i + 1 < text.size()) w += atlas.kerning(text[i], text[i + 1]);
  }
  return w * k;
}

namespace {

bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

// Splits one paragraph into lines no wider than `maxWidth` (pixels), at spaces where it can
// and inside a word only when the word alone is too wide.
void wrapParagraph(GlyphAtlas& atlas, std::u32string_view para, float k, float maxWidth,
                   std::vector<std::u32string>& lines) {
  std::u32string line;
  float lineW = 0.0f;
  size_t i = 0;
  while (i < para.size()) {
    size_t j = i;
    while (j < para.size() && !isSpace(para[j]))
      ++j;
    std::u32string_view word = para.substr(i, j - i);
    size_t spacesEnd = j;
    while (spacesEnd < para.size() && isSpace(para[spacesEnd]))
      ++spacesEnd;
    std::u32string_view spaces = para.substr(j, spacesEnd - j);

    float wordW = measureLine(atlas, word, k * GlyphAtlas::basePixels());
    // lineW still includes the spaces after the previous word, since they will separate it from
    // this one; they are dropped once the line ends here.
    if (!line.empty() && lineW + wordW > maxWidth) {
      while (!line.empty() && isSpace(line.back()))
        line.pop_back();
      lines.push_back(line);
      line.clear();
      lineW = 0.0f;
    }
    if (line.empty() && wordW > maxWidth) {
      // Break the word itself, keeping at least one character per line.
      for (char32_t c : word) {
        float cw = atlas.glyph(c).advance * k;
        if (!line.empty() && lineW + cw > maxWidth) {
          lines.push_back(line);
          line.clear();
          lineW = 0.0f;
        }
        line.push_back(c);
        lineW += cw;
      }
    } else {
      line.append(word);
      lineW += wordW;
    }
    line.append(spaces);
    // Measures the whole line again, which picks up the kerning across the joins that the separate
    // word widths leave out.
    lineW = measureLine(atlas, line, k * GlyphAtlas::basePixels());
    i = spacesEnd;
  }
  while (!line.empty() && isSpace(line.back()))
    line.pop_back();
  // Runs for an empty paragraph too, so a blank line in the text keeps its height.
  lines.push_back(line);
}

}  // namespace

TextLayout layoutText(GlyphAtlas& atlas, std::string_view text, const TextLayoutOptions& o) {
  TextLayout out;
  float fontSize = std::max(o.fontSize, 0.01f);
  float k = fontSize / GlyphAtlas::basePixels();
  out.scale = k;
  out.lineHeight = atlas.lineHeight() * k * o.lineSpacing;

  std::u32string all = decodeUtf8(text);
  std::vector<std::u32string> lines;
  size_t start = 0;
  // The body runs at least once: empty text gives one empty line, and "a\n" gives two lines.
  while (true) {
    size_t nl = all.find(U'\n', start);
    std::u32string_view para = std::u32string_view(all).substr(
        start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
    if (!para.empty() && para.back() == U'\r') para.remove_suffix(1);
    if (o.wrap && o.boxWidth > 0.0f) {
      wrapParagraph(atlas, para, k, o.boxWidth, lines);
    } else {
      lines.emplace_back(para);
    }
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }

  for (const std::u32string& line : lines) {
    std::u32string_view trimmed = line;
    while (!trimmed.empty() && isSpace(trimmed.back()))
      trimmed.remove_suffix(1);
    float w = measureLine(atlas, trimmed, fontSize);
    out.lineWidths.push_back(w);
    out.width = std::max(out.width, w);
  }
  float box = o.boxWidth > 0.0f ? o.boxWidth : out.width;
  out.height = out.lineHeight * static_cast<float>(lines.size());

  for (size_t li = 0; li < lines.size(); ++li) {
    const std::u32string& line = lines[li];
    // With a box of 100, a line of 60 and alignX 0.5 the pen starts at 20.
    float penX = (box - out.lineWidths[li]) * o.alignX;
    float baseline = -(atlas.ascent() * k) - out.lineHeight * static_cast<float>(li);
    for (size_t i = 0; i < line.size(); ++i) {
      const Glyph& g = atlas.glyph(line[i]);
      if (!g.blank) {
        out.glyphs.push_back({penX + g.x0 * k, baseline + g.y0 * k, penX + g.x1 * k,
                              baseline + g.y1 * k, g.u0, g.v0, g.u1, g.v1});
      }
      // Blank glyphs get no quad but still move the pen.
      penX += g.advance * k;
      if (i + 1 < line.size()) penX += atlas.kerning(line[i], line[i + 1]) * k;
    }
  }
  return out;
}

}  // namespace drovan
