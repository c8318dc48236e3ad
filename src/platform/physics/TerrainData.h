#pragma once
// TerrainData: a height grid for a TerrainCollider. The grid covers `sizeX` by `sizeZ` units from
// the terrain object's origin along +x and +z (before the object's scale); sample (x, z) sits at
// (x * sizeX / (samplesX - 1), height, z * sizeZ / (samplesZ - 1)). Heights are in units above
// the object's origin. Assign a new TerrainData to change a collider's terrain.

#include <cstddef>
#include <vector>

namespace drovan {

struct TerrainData {
  /// Grid points along x and along z; at least 2 each for a usable terrain.
  int samplesX = 0;
  int samplesZ = 0;
  /// Extent of the grid in units along x and z.
  float sizeX = 0.0f;
  float sizeZ = 0.0f;
  /// samplesX * samplesZ heights, row by row along z: heights[z * samplesX + x].
  std::vector<float> heights;

  /// A flat grid of `samplesX` by `samplesZ` points at `height`.
  static TerrainData flat(int samplesX, int samplesZ, float sizeX, float sizeZ,
                          float height = 0.0f);

  /// Samples, extent and heights agree and there are at least 2 x 2 samples.
  bool valid() const;
  float height(int x, int z) const { return heights[static_cast<size_t>(z * samplesX + x)]; }
  void setHeight(int x, int z, float h) { heights[static_cast<size_t>(z * samplesX + x)] = h; }
  float minHeight() const;
  float maxHeight() const;
  /// Height of the surface at a point of the grid's plane (local units), by the same two
  /// triangles per cell that collisions use; clamped to the grid's edge.
  float sampleHeight(float localX, float localZ) const;
};

}  // namespace drovan
