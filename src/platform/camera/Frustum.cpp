/*
 * Extracts inward-facing planes from a view-projection matrix and tests points and boxes against
 * them, rejecting at the first plane that has the shape wholly behind it.
 */
#include "platform/camera/Frustum.h"

#include <cmath>

namespace drovan {

namespace {

Plane makePlane(float a, float b, float c, float d) {
  // Dividing d by the same length leaves the plane in place and makes signedDistance read in world
  // units: (0, 0, 2, 6) becomes normal (0, 0, 1) with distance 3.
  float len = std::sqrt(a * a + b * b + c * c);
  if (len <= 0.0f) return {Vector3::zero(), 1.0f};  // degenerate: keeps everything
  return {{a / len, b / len, c / len}, d / len};
}

}  // namespace

Frustum Frustum::fromMatrix(const Matrix4x4& m) {
  // Gribb & Hartmann: each clip-space bound -w <= x,y,z <= w is a row combination.
  auto row = [&](int r) { return Vector4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Vector4 a, Vector4 b, float s) {
    return makePlane(a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w);
  };
  Frustum f;
  f.planes[0] = add(r3, r0, 1.0f);   // left
  f.planes[1] = add(r3, r0, -1.0f);  // right
  f.planes[2] = add(r3, r1, 1.0f);   // bottom
  f.planes[3] = add(r3, r1, -1.0f);  // top
  f.planes[4] = add(r3, r2, 1.0f);   // near
  f.planes[5] = add(r3, r2, -1.0f);  // far
  return f;
}

bool Frustum::contains(Vector3 p) const {
  for (const Plane& pl : planes)
    if (pl.signedDistance(p) < 0.0f) return false;
  return true;
}

bool Frustum::intersects(const Bounds& box) const {
  for (const Plane& pl : planes) {
    // How far the box extends from its centre along the normal: extents (1, 2, 3) with normal (0,
    // 1, 0) give 2, so the centre may lie up to 2 behind the plane.
    const float reach = box.extents.x * std::fabs(pl.normal.x) +
                        box.extents.y * std::fabs(pl.normal.y) +
                        box.extents.z * std::fabs(pl.normal.z);
    if (pl.signedDistance(box.center) < -reach) return false;
  }
  return true;
}

}  // namespace drovan
