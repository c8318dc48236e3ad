#pragma once
// A half-line in world space: an origin and a unit direction. Cameras make them from screen
// points; ray casts take them.

#include "platform/math/Vector3.h"

namespace drovan {

struct Ray {
  Vector3 origin;
  /// Unit length (normalised by the constructor).
  Vector3 direction = Vector3::forward();

  constexpr Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}

  /// The point `distance` world units along the ray.
  Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace drovan
