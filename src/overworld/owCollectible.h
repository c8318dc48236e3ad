#pragma once
// owCollectible: an oil pickup. It is available while its idle effect plays (the effect is kept
// playing); collecting it puts the effect out and plays the collect effect, and it comes back
// once some time has passed and its collector has ridden off.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class ParticleEffect;
class GameObject;

class owCollectible : public Component {
 public:
  Ref<ParticleEffect> collectParticle;
  Ref<ParticleEffect> idleParticle;
  float timeSinceCollected = 0.0f;
  bool collected = false;
  /// Who collected it last.
  Ref<GameObject> collector;
  /// A collected pickup comes back after this many seconds, once its collector is at least
  /// `respawnDistance` away.
  float respawnSeconds = 10.0f;
  float respawnDistance = 50.0f;

  void update() override;
  /// Available: its idle effect is shown and plays.
  bool available() const;
  /// Taken by `by`.
  void collect(GameObject& by);
};

}  // namespace drovan
