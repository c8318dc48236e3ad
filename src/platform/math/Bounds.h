#pragma once
// Axis-aligned box in world space, by centre and half-size.

#include "platform/math/Vector3.h"

namespace drovan {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size on each axis, never negative

  constexpr Bounds() = default;
  /// From the centre and the full size.
  constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  bool contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
  }
  /// The point of the box nearest to p (p itself when inside).
  Vector3 closestPoint(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return {Mathf::clamp(p.x, lo.x, hi.x), Mathf::clamp(p.y, lo.y, hi.y),
            Mathf::clamp(p.z, lo.z, hi.z)};
  }
  /// Grows the box to take in p.
  void encapsulate(Vector3 p) { setMinMax(Vector3::min(min(), p), Vector3::max(max(), p)); }
  void encapsulate(const Bounds& b) {
    encapsulate(b.min());
    encapsulate(b.max());
  }
  void setMinMax(Vector3 lo, Vector3 hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
  float sqrDistance(Vector3 p) const { return (closestPoint(p) - p).sqrMagnitude(); }
};

}  // namespace drovan
