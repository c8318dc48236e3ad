#pragma once
// A path over the navigation mesh as a string of corner points.

#include <vector>

#include "platform/math/Vector3.h"

namespace drovan {

enum class NavMeshPathStatus {
  /// The path reaches the requested end.
  Complete,
  /// The end cannot be reached; the path ends at the reachable point nearest to it.
  Partial,
  /// No path: start or end lies on no mesh.
  Invalid,
};

struct NavMeshPath {
  /// Whether the path reaches its end (Invalid: no path, no corners).
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  /// Start, turning points and end, world space (empty when invalid).
  std::vector<Vector3> corners;

  /// Sum of the straight legs between corners, metres.
  float length() const {
    float sum = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i)
      sum += Vector3::distance(corners[i - 1], corners[i]);
    return sum;
  }
};

}  // namespace drovan
