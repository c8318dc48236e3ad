#pragma once
// The riders a horse catalogue can hand its breed's speed to: the overworld rider, the chase
// rider and the chasers each take it in their own way.

namespace drovan {

class HorseSpeedTaker {
 public:
  virtual ~HorseSpeedTaker() = default;
  /// The dressed breed's general speed factor.
  virtual void takeBreedSpeed(float generalSpeed) = 0;
};

}  // namespace drovan
