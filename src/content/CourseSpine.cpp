/*
 * Turns a list of bends into a curved course and converts between distance along it and world
 * positions. The constructor walks the heading once into a table of centre points one unit apart,
 * and centre() interpolates in that table. at() and rotation() build on it to place things, while
 * local() goes the other way through distanceAlong(). The table does not change afterwards, so
 * queries can come in any order.
 */
#include "content/CourseSpine.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace drovan {

namespace {
Vector3 along(float headingDeg) {
  const float r = headingDeg * Mathf::Deg2Rad;
  return {std::sin(r), 0.0f, std::cos(r)};
}
}  // namespace

// Flooring first makes -first_ a whole index: -30.5 becomes -31 and the origin is entry 31.
// Raising last to at least 1 guarantees two entries.
CourseSpine::CourseSpine(std::vector<CourseBend> bends, float first, float last)
    : bends_(std::move(bends)),
      first_(std::floor(std::min(first, 0.0f))),
      last_(std::max(last, 1.0f)) {
  const size_t n = static_cast<size_t>(std::ceil(last_ - first_)) + 1;
  table_.assign(n, Vector3::zero());
  // The course starts straight north through the origin: integrate out both ways from it.
  const size_t origin = static_cast<size_t>(-first_);
  // Each step uses the heading at its middle, so entry s = 5 is entry 4 plus the direction at 4.5.
  for (size_t i = origin + 1; i < n; ++i)
    table_[i] = table_[i - 1] + along(heading(first_ + static_cast<float>(i) - 0.5f));
  for (size_t i = origin; i-- > 0;)
    table_[i] = table_[i + 1] - along(heading(first_ + static_cast<float>(i) + 0.5f));
}

// Bends add up. A 30-degree bend from 100 to 140 gives 15 at 120 and stays at 30 beyond 140; one
// without length turns at once.
float CourseSpine::heading(float s) const {
  float h = 0.0f;
  for (const CourseBend& b : bends_) {
    const float span = b.to - b.from;
    h += span > 0.0f ? b.degrees * Mathf::clamp01((s - b.from) / span)
                     : (s >= b.from ? b.degrees : 0.0f);
  }
  return h;
}

Vector3 CourseSpine::centre(float s) const {
  // Past either end the course runs on straight.
  if (s <= first_) return table_.front() - along(heading(first_)) * (first_ - s);
  const float last = first_ + static_cast<float>(table_.size() - 1);
  if (s >= last) return table_.back() + along(heading(last)) * (s - last);
  const float f = s - first_;
  const size_t i = static_cast<size_t>(f);
  const float t = f - static_cast<float>(i);
  return table_[i] + (table_[i + 1] - table_[i]) * t;
}

Vector3 CourseSpine::forward(float s) const {
  return along(heading(s));
}

Vector3 CourseSpine::right(float s) const {
  const Vector3 f = forward(s);
  return {f.z, 0.0f, -f.x};
}

Vector3 CourseSpine::at(float s, float x, float y) const {
  return centre(s) + right(s) * x + Vector3{0.0f, y, 0.0f};
}

Quaternion CourseSpine::rotation(float s, float yaw) const {
  return Quaternion::euler(0.0f, heading(s) + yaw, 0.0f);
}

// Scans the whole table and ignores height, so the cost grows with course length.
float CourseSpine::distanceAlong(Vector3 p) const {
  size_t best = 0;
  float bestD = 1e30f;
  for (size_t i = 0; i < table_.size(); ++i) {
    const float dx = table_[i].x - p.x, dz = table_[i].z - p.z;
    const float d = dx * dx + dz * dz;
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  // Refine within the unit either side along the local direction.
  const float s = first_ + static_cast<float>(best);
  const Vector3 off = p - centre(s);
  const float along_ = std::clamp(Vector3::dot(off, forward(s)), -1.0f, 1.0f);
  return s + along_;
}

Vector3 CourseSpine::local(Vector3 p) const {
  const float s = distanceAlong(p);
  const Vector3 off = p - centre(s);
  return {Vector3::dot(off, right(s)), p.y, s};
}

std::vector<std::pair<float, float>> CourseSpine::pieces(float s0, float s1, float maxLength,
                                                         float maxTurn) const {
  std::vector<std::pair<float, float>> out;
  float a = s0;
  while (a < s1 - 1e-3f) {
    // With maxTurn 15, an even 50-degree turn over 40 units is halved to 20 (25 degrees), then 10
    // (12.5).
    float b = std::min(s1, a + maxLength);
    // Shorten the piece until its turn is small enough (at least a unit long).
    while (b - a > 1.0f && std::fabs(heading(b) - heading(a)) > maxTurn)
      b = a + std::max(1.0f, (b - a) * 0.5f);
    out.emplace_back(a, b);
    a = b;
  }
  return out;
}

}  // namespace drovan
