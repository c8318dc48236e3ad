#pragma once
// Screenshots: PNG files from pixels read back from the GPU (stb_image_write).

#include <cstdint>
#include <string>
#include <vector>

namespace drovan {

/// Writes `rgba` (width x height pixels, four bytes each, rows bottom to top as OpenGL reads
/// them) as a PNG with the top row first; false with `error` set when it cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace drovan
