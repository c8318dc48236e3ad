/*
 * Gives a line's points checked access and computes its box by enclosing them and padding by half
 * the wider end, in world or object space.
 */
#include "platform/media/LineRenderer.h"

#include <algorithm>

namespace drovan {

namespace {

Bounds around(const std::vector<Vector3>& points, float halfWidth) {
  if (points.empty()) return Bounds(Vector3::zero(), Vector3::zero());
  Bounds b(points.front(), Vector3::zero());
  for (const Vector3& p : points)
    b.encapsulate(p);
  // Extents are half sizes, so this pads both sides: a width of 0.1 adds 0.05 each way.
  b.extents += Vector3::one() * halfWidth;
  return b;
}

}  // namespace

void LineRenderer::setPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::getPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)]
                                               : Vector3::zero();
}

Bounds LineRenderer::defaultLocalBounds() const {
  return around(positions, std::max(startWidth, endWidth) * 0.5f);
}

Bounds LineRenderer::bounds() const {
  // World points need no object transform.
  if (useWorldSpace) return around(positions, std::max(startWidth, endWidth) * 0.5f);
  return Renderer::bounds();
}

}  // namespace drovan
