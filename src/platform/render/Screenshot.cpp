/*
 * Turns an RGBA buffer upside down and writes it as a PNG; the define must precede the stb include
 * to compile that library's function bodies here.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include <cstring>

namespace drovan {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  // Extra bytes past width * height * 4 are accepted and ignored.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no pixels to write";
    return false;
  }
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> flipped(row * static_cast<size_t>(height));
  // PNG stores the top row first, so input is taken bottom row first: with height 3, output row 0
  // copies input row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                rgba.data() + static_cast<size_t>(height - 1 - y) * row, row);
  if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace drovan
