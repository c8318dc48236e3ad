#pragma once
// The six planes of a camera's view volume, for "is this seen" tests of points and boxes.

#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"

namespace drovan {

/// A plane n·p + d = 0 whose normal points into the kept half-space.
struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0.0f;

  /// Signed distance of p from the plane; positive on the normal's side.
  float signedDistance(Vector3 p) const { return Vector3::dot(normal, p) + distance; }
};

struct Frustum {
  /// Left, right, bottom, top, near, far; normals point inwards.
  std::array<Plane, 6> planes;

  /// From an OpenGL-style projection × view matrix (clip space -w..w on every axis).
  static Frustum fromMatrix(const Matrix4x4& viewProjection);

  /// True when p lies inside or on the volume.
  bool contains(Vector3 p) const;
  /// True when any part of the box may be inside (conservative: a box near a corner outside
  /// all planes' intersection can still pass, as in every engine's culling test).
  bool intersects(const Bounds& box) const;
};

}  // namespace drovan
