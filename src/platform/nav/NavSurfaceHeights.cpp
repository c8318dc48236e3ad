/*
 * Answers height queries on the walkable triangles through a uniform grid over x and z. index()
 * builds it in passes: bounds and cell size, a count of triangles per cell, packed corners, then
 * running totals that give each cell its slice of one shared list. sample() finds the cell under a
 * point and tests only that slice. A cell count of zero, as clear() leaves it, marks the index as
 * empty.
 */
#include "platform/nav/NavSurfaceHeights.h"

#include <algorithm>
#include <cmath>

namespace drovan {

void NavSurfaceHeights::clear() {
  corners_.clear();
  start_.clear();
  tris_.clear();
  cellsX_ = cellsZ_ = 0;
}

void NavSurfaceHeights::index(const NavTriangleSoup& soup, const std::vector<uint8_t>& walkable) {
  clear();
  // Triangles without a walkable flag and a trailing incomplete index triple are ignored.
  const size_t triCount = std::min(soup.indices.size() / 3, walkable.size());
  auto corner = [&](size_t t, size_t k) -> const Vector3& {
    return soup.vertices[static_cast<size_t>(soup.indices[t * 3 + k])];
  };
  float lo[2] = {0, 0}, hi[2] = {0, 0};
  bool any = false;
  for (size_t t = 0; t < triCount; ++t) {
    if (!walkable[t]) continue;
    for (size_t k = 0; k < 3; ++k) {
      const Vector3& v = corner(t, k);
      if (!any) {
        lo[0] = hi[0] = v.x;
        lo[1] = hi[1] = v.z;
        any = true;
      }
      lo[0] = std::min(lo[0], v.x);
      lo[1] = std::min(lo[1], v.z);
      hi[0] = std::max(hi[0], v.x);
      hi[1] = std::max(hi[1], v.z);
    }
  }
  if (!any) return;
  // Cells of 2 m, coarser for large worlds so that the grid stays within 512 x 512.
  cell_ = std::max({2.0f, (hi[0] - lo[0]) / 511.0f, (hi[1] - lo[1]) / 511.0f});
  originX_ = lo[0];
  originZ_ = lo[1];
  // The extra cell holds the far edge: a 10 m span with 2 m cells gives 6 columns, so x = 10 m
  // lands in column 5. A span of zero still gets one cell.
  cellsX_ = static_cast<int>((hi[0] - lo[0]) / cell_) + 1;
  cellsZ_ = static_cast<int>((hi[1] - lo[1]) / cell_) + 1;

  // Cell range of each walkable triangle: x0, x1, z0, z1.
  struct Range {
    uint16_t x0, x1, z0, z1;
  };
  std::vector<Range> ranges(triCount);
  const size_t cells = static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsZ_);
  std::vector<uint32_t> count(cells, 0);
  auto cellOf = [&](float v, float origin, int n) {
    return static_cast<uint16_t>(std::clamp(static_cast<int>((v - origin) / cell_), 0, n - 1));
  };
  for (size_t t = 0; t < triCount; ++t) {
    if (!walkable[t]) continue;
    const Vector3 &a = corner(t, 0), &b = corner(t, 1), &c = corner(t, 2);
    Range& r = ranges[t];
    r.x0 = cellOf(std::min({a.x, b.x, c.x}), originX_, cellsX_);
    r.x1 = cellOf(std::max({a.x, b.x, c.x}), originX_, cellsX_);
    r.z0 = cellOf(std::min({a.z, b.z, c.z}), originZ_, cellsZ_);
    r.z1 = cellOf(std::max({a.z, b.z, c.z}), originZ_, cellsZ_);
    // A triangle counts in each cell its bounding rectangle touches, even those it doesn't cover;
    // sample() rejects such misses.
    for (size_t z = r.z0; z <= r.z1; ++z)
      for (size_t x = r.x0; x <= r.x1; ++x)
        ++count[z * static_cast<size_t>(cellsX_) + x];
  }
  // The corners of the walkable triangles side by side, so that a sample reads one triangle's
  // from one place.
  std::vector<uint32_t> packed(triCount, 0);
  for (size_t t = 0; t < triCount; ++t) {
    if (!walkable[t]) continue;
    packed[t] = static_cast<uint32_t>(corners_.size() / 3);
    corners_.insert(corners_.end(), {corner(t, 0), corner(t, 1), corner(t, 2)});
  }
  // Running totals: counts 2, 0, 3 give starts 0, 2, 2, 5, so cell 1 is empty and the last entry
  // is the list's length.
  start_.assign(cells + 1, 0);
  for (size_t c = 0; c < cells; ++c)
    start_[c + 1] = start_[c] + count[c];
  tris_.resize(start_[cells]);
  // Write positions are a copy because they advance while filling, and start_ must keep the slice
  // bounds. The loops must visit the same cells as the counting pass, or slices would overrun.
  std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
  for (size_t t = 0; t < triCount; ++t) {
    if (!walkable[t]) continue;
    const Range& r = ranges[t];
    for (size_t z = r.z0; z <= r.z1; ++z)
      for (size_t x = r.x0; x <= r.x1; ++x)
        tris_[fill[z * static_cast<size_t>(cellsX_) + x]++] = packed[t];
  }
}

std::optional<NavSurfaceHeights::Sample> NavSurfaceHeights::sample(Vector3 p,
                                                                   float tolerance) const {
  if (cellsX_ == 0 || !std::isfinite(p.x) || !std::isfinite(p.z)) return std::nullopt;
  // floor rather than a plain cast, which would round -0.5 up to cell 0 and accept points outside
  // the grid.
  const int x = static_cast<int>(std::floor((p.x - originX_) / cell_));
  const int z = static_cast<int>(std::floor((p.z - originZ_) / cell_));
  if (x < 0 || z < 0 || x >= cellsX_ || z >= cellsZ_) return std::nullopt;
  const size_t c = static_cast<size_t>(z) * static_cast<size_t>(cellsX_) + static_cast<size_t>(x);
  std::optional<Sample> best;
  float bestGap = tolerance;
  for (uint32_t i = start_[c]; i < start_[c + 1]; ++i) {
    const Vector3* tri = &corners_[static_cast<size_t>(tris_[i]) * 3];
    const Vector3& a = tri[0];
    const Vector3& b = tri[1];
    const Vector3& d = tri[2];
    // Barycentric coordinates in the ground plane.
    const float det = (b.z - d.z) * (a.x - d.x) + (d.x - b.x) * (a.z - d.z);
    // A triangle seen edge-on from above, such as a vertical one, has no area here and would
    // divide by zero.
    if (std::fabs(det) < 1e-12f) continue;
    const float u = ((b.z - d.z) * (p.x - d.x) + (d.x - b.x) * (p.z - d.z)) / det;
    const float v = ((d.z - a.z) * (p.x - d.x) + (a.x - d.x) * (p.z - d.z)) / det;
    const float w = 1.0f - u - v;
    // The slight slack keeps a point on a shared edge from being missed by both triangles through
    // rounding.
    const float eps = -1e-4f;
    if (u < eps || v < eps || w < eps) continue;
    const float h = u * a.y + v * b.y + w * d.y;
    const float gap = std::fabs(h - p.y);
    if (gap > bestGap) continue;
    bestGap = gap;
    Vector3 n = Vector3::cross(b - a, d - a).normalized();
    // Input winding may point the normal down, so it is flipped to face up.
    if (n.y < 0.0f) n = -n;
    best = Sample{h, n};
  }
  return best;
}

}  // namespace drovan
