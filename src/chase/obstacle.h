#pragma once
// obstacle: a chaser's drop. Dynamite burns its fuse (blinking faster as it goes) and blows up
// 7.5 s after the drop, or at once when Keld bumps it; spikes lie in wait and vanish once they
// are old and out of sight; a hazard laid with the course (a fallen log) lies for good. Both settle
// onto the default layer 1.5 s after the drop, so that a fresh drop does not touch its chaser at
// once.

#include "chase/VeskChaser.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Animator;
class Collider;
class controlCenter;
class Renderer;

class obstacle : public Component {
 public:
  ObType ObstacleType = ObType::Dynamite;
  Ref<controlCenter> cc;
  uint32_t groundLayer = 0;
  /// Fuse (dynamite, burning at double speed) and age (spikes) timer, seconds.
  float t = 0.0f;
  /// The drop animation on the parent (null: already dropped).
  Ref<Animator> anim;
  bool exploded = false;
  /// The dynamite's collider, switched on once the drop is nearly done.
  Ref<Collider> body;
  /// The blast (an explosion zone), activated when it goes off.
  Ref<GameObject> blast;
  Ref<Renderer> look;
  /// Laid with the course rather than dropped: it never ages away.
  bool laid = false;

  /// Fuse value a bump sets: over the blow-up mark.
  static constexpr float kBumpFuse = 16.0f;
  static constexpr float kBlowUp = 15.0f;

  void start() override;
  void update() override;

 private:
  void blowUp();
  bool tilted_ = false;
};

}  // namespace drovan
