#pragma once
// Axis-aligned rectangle: position of the lower-left corner and size.

#include "platform/math/Vector2.h"

namespace drovan {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Left and bottom edges count as inside, right and top edges do not.
  constexpr bool contains(Vector2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace drovan
