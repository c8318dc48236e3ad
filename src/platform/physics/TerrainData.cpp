/*
 * Builds, checks and samples a grid of heights. valid() is the gate for interpolation: once it
 * passes, there is at least one cell, the divisions by the extents are defined and the height
 * lookups stay inside the vector.
 */
#include "platform/physics/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace drovan {

TerrainData TerrainData::flat(int samplesX, int samplesZ, float sizeX, float sizeZ, float height) {
  TerrainData t;
  t.samplesX = samplesX;
  t.samplesZ = samplesZ;
  t.sizeX = sizeX;
  t.sizeZ = sizeZ;
  if (samplesX > 0 && samplesZ > 0)
    t.heights.assign(static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ), height);
  return t;
}

bool TerrainData::valid() const {
  if (samplesX < 2 || samplesZ < 2) return false;
  // Written as !(size > 0) so that NaN fails too.
  if (!(sizeX > 0.0f) || !(sizeZ > 0.0f) || !std::isfinite(sizeX) || !std::isfinite(sizeZ))
    return false;
  if (heights.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ)) return false;
  return std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
}

float TerrainData::minHeight() const {
  return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end());
}

float TerrainData::maxHeight() const {
  return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end());
}

float TerrainData::sampleHeight(float localX, float localZ) const {
  if (!valid()) return 0.0f;
  float gx = std::clamp(localX / sizeX * static_cast<float>(samplesX - 1), 0.0f,
                        static_cast<float>(samplesX - 1));
  float gz = std::clamp(localZ / sizeZ * static_cast<float>(samplesZ - 1), 0.0f,
                        static_cast<float>(samplesZ - 1));
  // The far edge belongs to the last cell: with 5 samples, gx = 4 gives x = 3 and fx = 1, so x + 1
  // stays in range.
  int x = std::min(static_cast<int>(gx), samplesX - 2);
  int z = std::min(static_cast<int>(gz), samplesZ - 2);
  float fx = gx - static_cast<float>(x);
  float fz = gz - static_cast<float>(z);
  float h00 = height(x, z), h10 = height(x + 1, z), h01 = height(x, z + 1),
        h11 = height(x + 1, z + 1);
  // Each cell is cut along the diagonal from (x + 1, z) to (x, z + 1).
  if (fx + fz <= 1.0f) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
  // The far triangle is measured back from h11: fx = 0.75, fz = 0.5 gives h11 + 0.25 * (h01 - h11)
  // + 0.5 * (h10 - h11).
  return h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
}

}  // namespace drovan
