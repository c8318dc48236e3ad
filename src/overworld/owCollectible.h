#pragma once
// owCollectible: an oil pickup. It is available while its idle effect plays; collecting it
// stops that effect, plays the collect effect and makes it available again some time later.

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
  /// Seconds until a collected pickup comes back.
  float respawnSeconds = 60.0f;

  void update() override;
  /// Available: its idle effect plays.
  bool available() const;
  /// Taken by `by`.
  void collect(GameObject& by);
};

}  // namespace drovan
