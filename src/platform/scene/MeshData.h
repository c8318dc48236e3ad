#pragma once
// MeshData: a triangle mesh on the CPU side (what the procedural builders make and the
// renderer uploads). Triangles wind so that (b - a) x (c - a) points out of the surface.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;  // unit length
  Vector2 uv;      // 0..1 over the surface (terrain: one unit per grid cell)
  /// Colour of the part (rgb) and how much the material's "_Color" tints it (a, 0..1).
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  /// Articulated figures: the skeleton bone whose matrix places the vertex (-1: the object's).
  float bone = -1.0f;
  /// The second UV set, for lightmaps: 0..1 over the mesh with no two surfaces overlapping
  /// (a box's faces as tiles of three by two).
  Vector2 uv2{};
};

/// A run of a mesh's triangles that can be culled on its own (a block of a terrain).
struct MeshChunk {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  /// Object-space box around the chunk's vertices.
  Bounds bounds;
  /// For an articulated figure: the skeleton bone the chunk is drawn with (-1: the object).
  int bone = -1;
  /// Level of detail of a levelled mesh's chunk (MeshData::levelPixels): 0 starts a block,
  /// the chunks after it up to the next 0 are the same block ever coarser. 0 elsewhere.
  int level = 0;
};

/// A blend shape: per vertex, how far the shape at full weight (100) moves the position and
/// turns the normal.
struct MeshBlendShape {
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  /// Empty for meshes drawn whole; else runs covering every index in order.
  std::vector<MeshChunk> chunks;
  /// Blend shapes, each with one delta per vertex.
  std::vector<MeshBlendShape> blendShapes;
  /// A levelled mesh (terrain, a wide figure) draws each block (its chunks of level 0, 1, ...)
  /// at one level picked by distance: level i while `detailSize` metres at the block's nearest
  /// point span at least levelPixels[i] pixels on screen, else the next; the coarsest when
  /// none does. Empty: every chunk is drawn.
  std::vector<float> levelPixels;
  /// The size of the mesh's detail, metres (a terrain's cell, a figure's height).
  float detailSize = 1.0f;

  size_t triangleCount() const { return indices.size() / 3; }
  /// The box around every vertex (a zero box at the origin for an empty mesh).
  Bounds bounds() const;
  /// Appends `other`'s triangles, its vertices first transformed by `place` (normals by its
  /// rotation and scale, renormalised).
  void append(const MeshData& other, const Matrix4x4& place);
  /// The vertices with each shape applied at its weight (0..100; missing weights are 0),
  /// normals renormalised.
  void blended(const std::vector<float>& weights, std::vector<MeshVertex>& out) const;
};

}  // namespace drovan
