#pragma once
// Procedural textures for texture and sprite ids (the game ships no image files). An id
// names a pattern by keyword ("grass", "sand", "dirt", "road", "wood", "stone", "rock",
// "brick", "water", "snow", "checker", "noise", "dot", "circle", "ring", "gradient", "vignette",
// "smoke", "shadow" (a soft black blob); ids without a keyword are plain white, so the material
// or image colour shows as it is.

#include <cstdint>
#include <string_view>
#include <vector>

namespace drovan {

struct TextureImage {
  int width = 1;
  int height = 1;
  /// Rows bottom to top, four bytes per pixel (straight alpha).
  std::vector<uint8_t> rgba{255, 255, 255, 255};
  /// Tiles (world textures) rather than clamping at the edges (shapes, sprites).
  bool repeat = true;
};

/// The pattern for a texture id (plain white for "" and unknown ids).
TextureImage makeTexture(std::string_view id);

}  // namespace drovan
