#pragma once
// destroyProp: a breakable prop (crates, barrels, fences) that bursts when a rider goes through.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class ParticleEffect;

class destroyProp : public Component {
 public:
  /// Destroyed when the prop breaks.
  Ref<GameObject> prntKill;
  /// Burst effect with its own sound.
  Ref<ParticleEffect> psBurst;

  void onTriggerEnter(Collider& other) override;
};

}  // namespace drovan
