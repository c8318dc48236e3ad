#pragma once
// Procedural meshes for the mesh ids scenes use: the engine's primitive shapes (with their
// usual sizes) and heightfield terrain. Everything is built at start-up or on first use; the
// game ships no model files.

#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/MeshData.h"

namespace drovan {

/// Heights of a terrain on a regular grid: `columns` x `rows` samples, sample (c, r) at
/// x = c * spacingX, z = r * spacingZ; heights in metres.
struct HeightGrid {
  int columns = 0;
  int rows = 0;
  float spacingX = 1.0f;
  float spacingZ = 1.0f;
  std::vector<float> heights;  // row by row, columns * rows values
  /// Optional colour of each sample (same order); when it holds columns * rows values the
  /// terrain is drawn in these colours, each alpha saying how much the material's "_Color"
  /// tints it (0 keeps the sample's own colour). Empty: plain white, fully tinted.
  std::vector<Color> colors;

  float at(int column, int row) const {
    return heights[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                   static_cast<size_t>(column)];
  }
};

namespace ProceduralMesh {

/// Unit cube centred on the origin (1 x 1 x 1), 24 vertices with flat normals.
MeshData box();
/// Sphere of diameter 1; `segments` around (>= 3) and `rings` from pole to pole (>= 2).
MeshData sphere(int segments = 24, int rings = 16);
/// Upright capsule 2 high and 1 wide (a cylinder of height 1 capped by two half spheres).
MeshData capsule(int segments = 20, int capRings = 6);
/// Upright cylinder 2 high and 1 wide, with flat caps.
MeshData cylinder(int segments = 24);
/// Flat 10 x 10 square in the xz plane, facing up, split into 10 x 10 cells.
MeshData plane();
/// 1 x 1 square in the xy plane facing -z (towards a camera looking along +z).
MeshData quad();
/// Terrain surface over the grid, normals from the neighbouring heights, in chunks of
/// 32 x 32 cells. Empty for a grid with fewer than 2 x 2 samples or too few heights. With
/// `levels` above 1 the mesh is levelled (MeshData::levelPixels): each chunk is followed by
/// coarser ones over the same vertices, taking every 2nd, 4th, ... sample inside while keeping
/// every sample of its rim, so neighbouring chunks at any levels meet without a gap.
MeshData heightfield(const HeightGrid& grid, int levels = 1);
/// The primitive of that name ("box" or "cube", "sphere", "capsule", "cylinder", "plane",
/// "quad"); false for any other name.
bool byName(std::string_view name, MeshData& out);

}  // namespace ProceduralMesh

}  // namespace drovan
