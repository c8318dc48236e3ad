#include "overworld/owCollectible.h"

#include "platform/core/Engine.h"
#include "platform/media/ParticleEffect.h"

namespace drovan {

namespace {

// The idle effect is put out by hiding its object (on the pickup itself, by stopping it).
void showIdle(owCollectible& pickup, ParticleEffect& idle, bool shown) {
  if (&idle.gameObject() != &pickup.gameObject()) idle.gameObject().setActive(shown);
  if (shown)
    idle.play();
  else
    idle.stop();
}

}  // namespace

void owCollectible::update() {
  ParticleEffect* idle = idleParticle.get();
  if (!collected) {
    // A glow that has run out starts again.
    if (idle && idle->gameObject().activeInHierarchy() && !idle->isPlaying()) idle->play();
    return;
  }
  timeSinceCollected += time().deltaTime();
  const GameObject* by = collector.get();
  const bool away = !by || Vector3::distance(by->transform().position(), transform().position()) >=
                               respawnDistance;
  if (timeSinceCollected >= respawnSeconds && away) {
    collected = false;
    if (idle) showIdle(*this, *idle, true);
  }
}

bool owCollectible::available() const {
  const ParticleEffect* idle = idleParticle.get();
  return idle && idle->gameObject().activeInHierarchy() && idle->isPlaying();
}

void owCollectible::collect(GameObject& by) {
  collected = true;
  timeSinceCollected = 0.0f;
  collector = by;
  if (ParticleEffect* idle = idleParticle.get()) showIdle(*this, *idle, false);
  if (ParticleEffect* fx = collectParticle.get()) fx->play();
}

}  // namespace drovan
