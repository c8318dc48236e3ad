/*
 * Runs the cycle of a pickup: collect() swaps the idle effect for the collect effect and zeroes a
 * timer, and update() counts it up to respawnSeconds before the idle effect plays again.
 */
#include "overworld/owCollectible.h"

#include "platform/core/Engine.h"
#include "platform/media/ParticleEffect.h"

namespace drovan {

void owCollectible::update() {
  if (!collected) return;
  timeSinceCollected += time().deltaTime();
  if (timeSinceCollected >= respawnSeconds) {
    collected = false;
    if (ParticleEffect* idle = idleParticle.get()) idle->play();
  }
}

// Without an idle effect the pickup is not available, whatever the collected flag says.
bool owCollectible::available() const {
  const ParticleEffect* idle = idleParticle.get();
  return idle && idle->isPlaying();
}

void owCollectible::collect(GameObject& by) {
  collected = true;
  timeSinceCollected = 0.0f;
  collector = by;
  if (ParticleEffect* idle = idleParticle.get()) idle->stop();
  if (ParticleEffect* fx = collectParticle.get()) fx->play();
}

}  // namespace drovan
