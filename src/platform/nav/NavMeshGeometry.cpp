/*
 * Turns each kind of navigation shape into world-space triangles appended to a shared soup.
 * appendShapeTriangles picks the function for the shape, and they all write through a SoupWriter,
 * which transforms vertices, shifts indices past what the soup already holds and corrects the
 * winding under mirroring. Shapes that carry caller-supplied counts or indices are checked in full
 * before their first vertex is written, so a refused shape leaves the soup's contents as they
 * were.
 */
#include "platform/nav/NavMeshGeometry.h"

#include <cstddef>

namespace drovan {
namespace {

// Holds references to the matrix and the soup, so both must outlive it. Callers work with indices
// counted from this writer's first vertex; triangle() turns them into soup indices.
class SoupWriter {
 public:
  SoupWriter(const Matrix4x4& toWorld, NavTriangleSoup& out) : m_(toWorld), out_(out) {
    // A mirroring transform turns clockwise corners anticlockwise; swap them back.
    auto c = [&](int r, int k) { return m_.at(r, k); };
    // Determinant of the rotation and scale part: a scale of (-1, 1, 1) gives -1 and counts as
    // mirrored, while (-1, 1, -1) gives +1 and needs no swap.
    float det = c(0, 0) * (c(1, 1) * c(2, 2) - c(1, 2) * c(2, 1)) -
                c(0, 1) * (c(1, 0) * c(2, 2) - c(1, 2) * c(2, 0)) +
                c(0, 2) * (c(1, 0) * c(2, 1) - c(1, 1) * c(2, 0));
    mirrored_ = det < 0.0f;
    // If the soup already holds 8 vertices, the first vertex() call returns 0 and triangle(0, 1,
    // 2) stores 8, 9, 10.
    base_ = static_cast<int>(out_.vertices.size());
  }

  void reserve(size_t vertices, size_t triangles) {
    out_.vertices.reserve(out_.vertices.size() + vertices);
    out_.indices.reserve(out_.indices.size() + triangles * 3);
  }
  int vertex(Vector3 local) {
    out_.vertices.push_back(m_.multiplyPoint3x4(local));
    return static_cast<int>(out_.vertices.size()) - 1 - base_;
  }
  /// A triangle of vertices returned by vertex(), in local winding.
  void triangle(int a, int b, int c) {
    out_.indices.push_back(base_ + a);
    out_.indices.push_back(base_ + (mirrored_ ? c : b));
    out_.indices.push_back(base_ + (mirrored_ ? b : c));
  }
  /// A quad facing `facing` (local space): winding chosen from the corners' own normal.
  void quad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 facing) {
    int a = vertex(p0), b = vertex(p1), c = vertex(p2), d = vertex(p3);
    // The corners must run round the quad, since both triangles share the diagonal p0-p2. For a
    // box top, p1 - p0 = (0, 0, 2) and p2 - p0 = (2, 0, 2) give the normal (0, 4, 0), which agrees
    // with up and keeps the order. A plane of negative width gives a downward normal, and the swap
    // turns it up again.
    if (Vector3::dot(Vector3::cross(p1 - p0, p2 - p0), facing) >= 0.0f) {
      triangle(a, b, c);
      triangle(a, c, d);
    } else {
      triangle(a, c, b);
      triangle(a, d, c);
    }
  }

 private:
  const Matrix4x4& m_;
  NavTriangleSoup& out_;
  bool mirrored_ = false;
  int base_ = 0;
};

void appendBox(const NavBoxShape& box, SoupWriter& w) {
  Vector3 h = box.size * 0.5f;
  Vector3 c = box.center;
  auto p = [&](float sx, float sy, float sz) {
    return Vector3{c.x + sx * h.x, c.y + sy * h.y, c.z + sz * h.z};
  };
  w.quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), Vector3::up());
  w.quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), Vector3::down());
  w.quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), Vector3::right());
  w.quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), Vector3::left());
  w.quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), Vector3::forward());
  w.quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), Vector3::back());
}

void appendPlane(const NavPlaneShape& plane, SoupWriter& w) {
  float hx = plane.size.x * 0.5f, hz = plane.size.y * 0.5f;
  Vector3 c = plane.center;
  w.quad({c.x - hx, c.y, c.z - hz}, {c.x - hx, c.y, c.z + hz}, {c.x + hx, c.y, c.z + hz},
         {c.x + hx, c.y, c.z - hz}, Vector3::up());
}

bool appendHeightfield(const NavHeightfieldShape& hf, SoupWriter& w) {
  if (hf.columns < 2 || hf.rows < 2 || hf.spacing.x <= 0.0f || hf.spacing.y <= 0.0f) return false;
  const size_t cols = static_cast<size_t>(hf.columns), rows = static_cast<size_t>(hf.rows);
  if (hf.heights.size() < cols * rows) return false;
  w.reserve(cols * rows, (cols - 1) * (rows - 1) * 2);
  int first = -1;
  for (size_t r = 0; r < rows; ++r)
    for (size_t col = 0; col < cols; ++col) {
      int v = w.vertex({hf.origin.x + static_cast<float>(col) * hf.spacing.x,
                        hf.origin.y + hf.heights[r * cols + col],
                        hf.origin.z + static_cast<float>(r) * hf.spacing.y});
      if (first < 0) first = v;
    }
  // With 3 columns, sample (1, 2) is vertex 2 * 3 + 1 = 7, matching the row-by-row order in which
  // the vertices were written.
  auto at = [&](size_t col, size_t r) { return first + static_cast<int>(r * cols + col); };
  for (size_t r = 0; r + 1 < rows; ++r)
    for (size_t col = 0; col + 1 < cols; ++col) {
      // Corners (x, z) and (x, z+1), (x+1, z+1) run clockwise seen from above.
      w.triangle(at(col, r), at(col, r + 1), at(col + 1, r + 1));
      w.triangle(at(col, r), at(col + 1, r + 1), at(col + 1, r));
    }
  return true;
}

bool appendTriangles(const NavTriangleShape& tris, SoupWriter& w) {
  if (tris.indices.size() % 3 != 0) return false;
  // Every index is checked before any vertex is written, which keeps a refused shape from leaving
  // stray vertices behind.
  for (int i : tris.indices)
    if (i < 0 || static_cast<size_t>(i) >= tris.vertices.size()) return false;
  int first = -1;
  for (const Vector3& v : tris.vertices) {
    int k = w.vertex(v);
    if (first < 0) first = k;
  }
  for (size_t i = 0; i + 2 < tris.indices.size(); i += 3)
    w.triangle(first + tris.indices[i], first + tris.indices[i + 1], first + tris.indices[i + 2]);
  return true;
}

}  // namespace

bool appendShapeTriangles(const NavMeshShape& shape, const Matrix4x4& toWorld,
                          NavTriangleSoup& out) {
  SoupWriter w(toWorld, out);
  if (const auto* box = std::get_if<NavBoxShape>(&shape)) {
    appendBox(*box, w);
    return true;
  }
  if (const auto* plane = std::get_if<NavPlaneShape>(&shape)) {
    appendPlane(*plane, w);
    return true;
  }
  if (const auto* hf = std::get_if<NavHeightfieldShape>(&shape)) return appendHeightfield(*hf, w);
  // The last alternative is fetched without a test, so a new kind of shape in the variant needs
  // its own branch above; std::get would throw for it.
  return appendTriangles(std::get<NavTriangleShape>(shape), w);
}

}  // namespace drovan
