/*
 * Turns a texture id into pixels by testing it for keywords and running the matching pattern
 * function over a square image. Each pattern maps a position (u, v) in 0..1 to a colour; paint()
 * calls it once per texel and converts the result to bytes. The irregular patterns draw on
 * fractal(), which layers noise() over hashed grid values, or on value01() directly. Nothing is
 * stored between calls and the randomness comes from fixed seeds, so the same id gives the same
 * pixels each time.
 */
#include "platform/scene/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace drovan {

namespace {

// Works in unsigned arithmetic because the products overflow by design: unsigned wraps, where
// signed overflow would be undefined.
uint32_t hash2(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Keeps the low 16 bits of the hash, so both 0 and 1 can occur.
float value01(int x, int y, uint32_t seed) {
  return static_cast<float>(hash2(x, y, seed) & 0xFFFF) / 65535.0f;
}

// Smooth value noise that tiles every `period` cells.
float noise(float x, float y, int period, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float tx = x - static_cast<float>(x0), ty = y - static_cast<float>(y0);
  // Easing the fractions flattens the slope at cell borders; plain linear blending would show the
  // grid as creases.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto v = [&](int a, int b) {
    // The second modulo brings negative cells into range: with period 8, cell -1 gives -1, then 7.
    // Cell 8 wraps to 0, which makes opposite edges meet. The period must not be 0.
    return value01(((a % period) + period) % period, ((b % period) + period) % period, seed);
  };
  float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
  float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
  return a + (b - a) * ty;
}

// Sums four octaves, each with twice the cells and half the weight of the one before. The period
// passed to noise() equals the cell count, so every octave repeats exactly over u and v 0..1. The
// weights add up to 0.9375, hence the division that restores the 0..1 range.
float fractal(float u, float v, int baseCells, uint32_t seed) {
  float sum = 0, amp = 0.5f, total = 0;
  int cells = baseCells;
  for (int o = 0; o < 4; ++o) {
    sum += amp * noise(u * static_cast<float>(cells), v * static_cast<float>(cells), cells,
                       seed + static_cast<uint32_t>(o));
    total += amp;
    amp *= 0.5f;
    cells *= 2;
  }
  return sum / total;
}

// Clamping first keeps the cast in range; adding 0.5 rounds to nearest, so 0.5 becomes 128.
uint8_t byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

template <class F>
TextureImage paint(int size, bool repeat, F f) {
  TextureImage img;
  img.width = img.height = size;
  img.repeat = repeat;
  img.rgba.assign(static_cast<size_t>(size * size * 4), 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples at texel centres. In a 128 texel image, u * 128 is x + 0.5, so the patterns' cast
      // to int gives back x and their grain changes per texel.
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      // Starts as opaque white, so a pattern that sets only alpha yields a white shape.
      float c[4] = {1, 1, 1, 1};
      f(u, v, c);
      size_t i = static_cast<size_t>((y * size + x) * 4);
      for (int k = 0; k < 4; ++k)
        img.rgba[i + static_cast<size_t>(k)] = byte(c[k]);
    }
  }
  return img;
}

// Leaves alpha, c[3], as it was.
void mixInto(float* c, const float* a, const float* b, float t) {
  for (int k = 0; k < 3; ++k)
    c[k] = a[k] + (b[k] - a[k]) * t;
}

bool has(const std::string& id, const char* word) {
  return id.find(word) != std::string::npos;
}

}  // namespace

// The first matching test wins, so the order of the blocks matters: "sandstone" is sand, and
// "background" contains "ground" and so becomes dirt before "round" is tried.
TextureImage makeTexture(std::string_view rawId) {
  std::string id(rawId);
  std::transform(id.begin(), id.end(), id.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  // The textures are tinted by material colours, so they stay close to white on average.
  if (has(id, "grass")) {
    return paint(128, true, [](float u, float v, float* c) {
      float n = fractal(u, v, 8, 1),
            blade = value01(static_cast<int>(u * 128), static_cast<int>(v * 128), 2);
      float a[3] = {0.55f, 0.78f, 0.38f}, b[3] = {0.78f, 0.95f, 0.55f};
      mixInto(c, a, b, n * 0.8f + blade * 0.2f);
    });
  }
  if (has(id, "sand") || has(id, "desert")) {
    return paint(128, true, [](float u, float v, float* c) {
      float n = fractal(u, v, 8, 3),
            grain = value01(static_cast<int>(u * 128), static_cast<int>(v * 128), 4);
      float a[3] = {0.86f, 0.74f, 0.55f}, b[3] = {1.0f, 0.92f, 0.74f};
      mixInto(c, a, b, n * 0.7f + grain * 0.3f);
    });
  }
  if (has(id, "dirt") || has(id, "road") || has(id, "mud") || has(id, "ground")) {
    return paint(128, true, [](float u, float v, float* c) {
      float n = fractal(u, v, 4, 5),
            grain = value01(static_cast<int>(u * 128), static_cast<int>(v * 128), 6);
      float a[3] = {0.58f, 0.45f, 0.33f}, b[3] = {0.85f, 0.72f, 0.58f};
      mixInto(c, a, b, n * 0.75f + grain * 0.25f);
    });
  }
  if (has(id, "wood") || has(id, "plank")) {
    return paint(128, true, [](float u, float v, float* c) {
      float board = std::floor(v * 4.0f);
      float grain = std::sin((u * 40.0f + fractal(u, v, 4, 7) * 6.0f + board * 3.1f)) * 0.5f + 0.5f;
      // A board is 32 texels high, so 0.04 of it darkens a single row.
      float seam = std::fmod(v * 4.0f, 1.0f) < 0.04f ? 0.55f : 1.0f;
      float a[3] = {0.62f, 0.44f, 0.28f}, b[3] = {0.82f, 0.62f, 0.42f};
      mixInto(c, a, b, grain * 0.6f + value01(static_cast<int>(board), 0, 8) * 0.4f);
      for (int k = 0; k < 3; ++k)
        c[k] *= seam;
    });
  }
  if (has(id, "brick")) {
    return paint(128, true, [](float u, float v, float* c) {
      float row = std::floor(v * 8.0f);
      // Shifts odd rows by half a brick for the staggered bond.
      float x = u * 4.0f + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
      // Bricks are 32 x 16 texels, so both limits give joints two texels thick.
      bool mortar = std::fmod(v * 8.0f, 1.0f) < 0.12f || std::fmod(x, 1.0f) < 0.06f;
      float shade =
          0.8f + 0.2f * value01(static_cast<int>(std::floor(x)), static_cast<int>(row), 9);
      float a[3] = {0.75f * shade, 0.42f * shade, 0.32f * shade}, m[3] = {0.85f, 0.82f, 0.76f};
      for (int k = 0; k < 3; ++k)
        c[k] = mortar ? m[k] : a[k];
    });
  }
  if (has(id, "stone") || has(id, "rock") || has(id, "cliff")) {
    return paint(128, true, [](float u, float v, float* c) {
      float n = fractal(u, v, 4, 10);
      float a[3] = {0.55f, 0.54f, 0.52f}, b[3] = {0.88f, 0.86f, 0.82f};
      mixInto(c, a, b, n);
    });
  }
  if (has(id, "water")) {
    return paint(128, true, [](float u, float v, float* c) {
      float n = fractal(u, v, 4, 11);
      float a[3] = {0.2f, 0.45f, 0.65f}, b[3] = {0.45f, 0.7f, 0.85f};
      mixInto(c, a, b, n);
      c[3] = 0.85f;
    });
  }
  if (has(id, "streak")) {  // a falling raindrop: a thin vertical line, soft at both ends
    return paint(64, false, [](float u, float v, float* c) {
      c[0] = c[1] = c[2] = 1.0f;
      float across = (u - 0.5f) * 14.0f;
      float along = std::clamp(1.0f - std::abs(v - 0.5f) * 2.0f, 0.0f, 1.0f);
      c[3] = std::exp(-across * across) * along;
    });
  }
  if (has(id, "snow")) {
    return paint(64, true, [](float u, float v, float* c) {
      float n = fractal(u, v, 4, 12);
      float a[3] = {0.85f, 0.88f, 0.95f}, b[3] = {1.0f, 1.0f, 1.0f};
      mixInto(c, a, b, n);
    });
  }
  if (has(id, "checker")) {
    return paint(64, true, [](float u, float v, float* c) {
      bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2;
      c[0] = c[1] = c[2] = odd ? 0.55f : 1.0f;
    });
  }
  if (has(id, "noise") || has(id, "cloud") || has(id, "smoke") || has(id, "dust")) {
    // An id holding "noise" as well as "cloud" takes the opaque, repeating form.
    bool soft = !has(id, "noise");
    return paint(64, !soft, [soft](float u, float v, float* c) {
      float n = fractal(u, v, 4, 13);
      c[0] = c[1] = c[2] = 1.0f;
      if (soft) {
        float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        // Full strength up to a third of the radius, then fading to 0 at the rim; the noise lowers
        // it by at most half.
        c[3] = std::clamp((1.0f - d) * 1.5f, 0.0f, 1.0f) * (0.5f + 0.5f * n);
      } else {
        c[0] = c[1] = c[2] = 0.6f + 0.4f * n;
      }
    });
  }
  if (has(id, "vignette")) {
    return paint(64, false, [](float u, float v, float* c) {
      float d = std::hypot(u - 0.5f, v - 0.5f) * 1.5f;
      // Clear within about 0.23 of the centre and practically opaque in the corners.
      float t = std::clamp((d - 0.35f) / 0.7f, 0.0f, 1.0f);
      c[3] = t * t * (3 - 2 * t);
    });
  }
  if (has(id, "ring")) {
    return paint(64, false, [](float u, float v, float* c) {
      float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
      // The band peaks at 0.82 of the radius and vanishes 1/12 to either side, so it ends at about
      // 0.90, inside the image.
      c[3] = std::clamp(1.0f - std::fabs(d - 0.82f) * 12.0f, 0.0f, 1.0f);
    });
  }
  if (has(id, "shadow")) {  // a blob shadow: black, solid in the middle, soft toward the rim
    return paint(64, false, [](float u, float v, float* c) {
      c[0] = c[1] = c[2] = 0.0f;
      float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
      // Solid up to a quarter of the radius.
      float t = std::clamp((1.0f - d) / 0.75f, 0.0f, 1.0f);
      c[3] = t * t * (3 - 2 * t);
    });
  }
  if (has(id, "dot") || has(id, "circle") || has(id, "round") || has(id, "spark") ||
      has(id, "particle") || has(id, "glow")) {
    bool hard = has(id, "circle") || has(id, "round");
    return paint(64, false, [hard](float u, float v, float* c) {
      float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
      // The radius is 32 texels, so the factor 32 fades the hard edge over one texel. The soft
      // form falls off with the square: halfway out, alpha is 0.25.
      c[3] = hard ? std::clamp((1.0f - d) * 32.0f, 0.0f, 1.0f)
                  : std::clamp(1.0f - d, 0.0f, 1.0f) * std::clamp(1.0f - d, 0.0f, 1.0f);
    });
  }
  if (has(id, "gradient") || has(id, "fade")) {
    return paint(64, false, [](float, float v, float* c) { c[3] = v; });
  }
  return TextureImage{};
}

}  // namespace drovan
