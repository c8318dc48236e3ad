/*
 * Each list entry is laid out once at start through place, and RespawnThisDeck later brings one
 * entry back through the same method after a timed sequence.
 */
#include "chase/ObjectPlacerDisplay.h"

#include "chase/controlCenter.h"
#include "platform/core/Engine.h"

namespace drovan {

void ObjectPlacerDisplay::start() {
  if (!cc) cc = engine().findObjectOfType<controlCenter>();
  if (!parentFolderCollectibles) parentFolderCollectibles = &gameObject();
  // The pickup appears 10 units above its mark, so a mark at y 2 gives y 12. A respawn adds no
  // lift and uses its position as given.
  for (const objectList& entry : _objects)
    for (Vector3 p : entry._markedPos)
      place(entry, p + Vector3{0, 10.0f, 0});
}

void ObjectPlacerDisplay::place(const objectList& entry, Vector3 pos) {
  if (entry._template.empty()) return;
  Transform* holder = parentFolderCollectibles ? &parentFolderCollectibles->transform() : nullptr;
  engine().instantiate(entry._template, pos, Quaternion::identity(), holder);
}

bool ObjectPlacerDisplay::paused() const {
  return cc && cc->pauseTime <= 0.0f;
}

void ObjectPlacerDisplay::RespawnThisDeck(int deck, Vector3 pos) {
  // The index is checked here because respawn uses it unchecked after its waits, so _objects must
  // not shrink in between.
  if (deck < 0 || deck >= static_cast<int>(_objects.size())) return;
  startSequence(respawn(deck, pos));
}

Sequence ObjectPlacerDisplay::respawn(int deck, Vector3 pos) {
  co_await waitUntil([this] { return !paused(); });
  co_await waitSeconds(kRespawnDelay);
  if (cc) cc->playEffect(5, pos);
  co_await waitSeconds(kRespawnEffect);
  log().info("respawning a deck");
  place(_objects[static_cast<size_t>(deck)], pos);
}

}  // namespace drovan
