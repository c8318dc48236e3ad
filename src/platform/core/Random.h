#pragma once
// The engine's one seeded random source. Whole-number ranges include both ends (1..9 has nine
// outcomes); real ranges are uniform over the closed range. Tests can queue the next draws.

#include <cstdint>
#include <deque>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);

  /// Whole number in [lo, hi], both ends included (arguments in either order).
  int range(int lo, int hi);
  /// Real number in [lo, hi] (arguments in either order).
  float range(float lo, float hi);
  /// Real number in [0, 1].
  float value();
  /// Point inside the unit circle / sphere.
  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();

  /// The next whole-number draw returns `v` (clamped into the range asked for).
  void queueInt(int v) { queuedInts_.push_back(v); }
  /// The next real draw returns `v` (clamped into the range asked for).
  void queueFloat(float v) { queuedFloats_.push_back(v); }
  void clearQueue() {
    queuedInts_.clear();
    queuedFloats_.clear();
  }

 private:
  uint64_t next();
  uint64_t s_[2] = {0, 0};
  std::deque<int> queuedInts_;
  std::deque<float> queuedFloats_;
};

}  // namespace drovan
