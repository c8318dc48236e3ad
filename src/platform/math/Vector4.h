#pragma once
// Four-component vector, used for shader values and homogeneous points.

#include "platform/math/Vector3.h"

namespace drovan {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vector3 xyz() const { return {x, y, z}; }
  constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace drovan
