#pragma once
// The shapes that make up navigation geometry: boxes, horizontal planes, heightfield grids and
// triangle lists, each in the space of its owner (a NavMeshSource's object, or world space for
// shapes registered directly with the service). A triangle faces the side from which its
// corners run clockwise (normal = cross(b - a, c - a)); only up-facing triangles no steeper than
// the agent's slope limit become walkable, so boxes are walkable on top only.

#include <variant>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

/// A solid box: its top is walkable, its sides block.
struct NavBoxShape {
  /// Centre in the owner's space.
  Vector3 center;
  /// Full size on each axis, metres.
  Vector3 size{1.0f, 1.0f, 1.0f};
};

/// A flat rectangle facing +y (a floor).
struct NavPlaneShape {
  /// Centre in the owner's space.
  Vector3 center;
  /// Full size along x and z, metres.
  Vector2 size{10.0f, 10.0f};
};

/// A terrain grid: `columns` samples along x by `rows` samples along z, heights row by row
/// (heights[row * columns + column]), sample (0, 0) at `origin`.
struct NavHeightfieldShape {
  /// Where sample (0, 0) stands at height 0, in the owner's space.
  Vector3 origin;
  /// Samples along x (>= 2).
  int columns = 0;
  /// Samples along z (>= 2).
  int rows = 0;
  /// Spacing of the samples along x and z, metres (> 0).
  Vector2 spacing{1.0f, 1.0f};
  /// Heights above origin.y, metres; must hold columns * rows values.
  std::vector<float> heights;
};

/// Free triangles: three vertex indices per triangle.
struct NavTriangleShape {
  std::vector<Vector3> vertices;
  /// Three per triangle, each below vertices.size().
  std::vector<int> indices;
};

using NavMeshShape =
    std::variant<NavBoxShape, NavPlaneShape, NavHeightfieldShape, NavTriangleShape>;

/// A world-space triangle soup (three vertex indices per triangle).
struct NavTriangleSoup {
  std::vector<Vector3> vertices;
  /// Three per triangle.
  std::vector<int> indices;
};

/// Appends the triangles of `shape`, carried into world space by `toWorld`, to `out`. A mirroring
/// matrix keeps the facing of every triangle. Returns false (appending nothing) for a malformed
/// shape: a heightfield with too few samples or heights, indices out of range or not in threes.
bool appendShapeTriangles(const NavMeshShape& shape, const Matrix4x4& toWorld,
                          NavTriangleSoup& out);

}  // namespace drovan
