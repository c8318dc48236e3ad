#pragma once
// riderThrown: on the rider figure; throws the rider clear of the horse when it trips: the
// figure is detached, flies up and falls back to the horse's height.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class riderThrown : public Component {
 public:
  /// Upward speed, units per second; 15 until thrown, 26 when thrown, falling by 1 a step.
  float grav = 15.0f;

  void fixedUpdate() override;
  /// Detaches the figure from `og` (the horse), lifts it 1.5 units and throws it.
  void setFree(GameObject& og);
  bool thrown() const { return static_cast<bool>(horse_) || landed_; }

 private:
  Ref<GameObject> horse_;
  bool landed_ = false;
};

}  // namespace drovan
