#pragma once
// The line a chase course follows: straight north from the start, turning through its bends.
// A course is described in its own frame (x across, z along the course); the spine carries each
// course point into the world, so the ground, rails, walls, pickups and nav mesh all bend with it.

#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace drovan {

/// A bend of the course: between `from` and `to` (course distance) the heading turns by
/// `degrees`, evenly; positive turns east (to the rider's right).
struct CourseBend {
  float from = 0.0f, to = 0.0f, degrees = 0.0f;
};

class CourseSpine {
 public:
  /// The spine through `bends`, tabulated from course distance `first` to `last`.
  explicit CourseSpine(std::vector<CourseBend> bends, float first = -300.0f, float last = 2100.0f);

  /// The heading at course distance `s`, degrees of yaw (0 north, 90 east).
  float heading(float s) const;
  /// The course's centre at distance `s`, on the ground.
  Vector3 centre(float s) const;
  /// The world point `x` across (positive to the right), `y` up, at distance `s`.
  Vector3 at(float s, float x, float y = 0.0f) const;
  /// A course point (x across, y up, z along) in the world.
  Vector3 at(Vector3 local) const { return at(local.z, local.x, local.y); }
  /// The course's own frame at `s`, turned by `yaw` more.
  Quaternion rotation(float s, float yaw = 0.0f) const;
  Vector3 forward(float s) const;
  Vector3 right(float s) const;
  /// The course distance of the centre point nearest to `p` (on the ground plane).
  float distanceAlong(Vector3 p) const;
  /// The course point (x across, y, z along) of a world point near the course.
  Vector3 local(Vector3 p) const;
  /// Spans of [s0, s1] no longer than `maxLength` within which the heading turns at most
  /// `maxTurn` degrees, in order.
  std::vector<std::pair<float, float>> pieces(float s0, float s1, float maxLength,
                                              float maxTurn = 2.5f) const;
  /// True when the course turns somewhere.
  bool bends() const { return !bends_.empty(); }

 private:
  std::vector<CourseBend> bends_;
  float first_, last_;
  std::vector<Vector3> table_;  // centre every unit from first_
};

}  // namespace drovan
