/*
 * Issues slot indices paired with generations, reusing the last freed slot first; a release raises
 * the generation, so older handles stop matching.
 */
#include "platform/core/ObjectSlots.h"

namespace drovan {

Handle ObjectSlots::acquire() {
  if (!free_.empty()) {
    uint32_t i = free_.back();
    free_.pop_back();
    return {i, generations_[i]};
  }
  generations_.push_back(1);
  return {static_cast<uint32_t>(generations_.size() - 1), 1};
}

void ObjectSlots::release(Handle h) {
  if (!alive(h)) return;
  uint32_t& g = generations_[h.index];
  // Wrapping skips 0, which marks a null handle.
  g = g + 1 == 0 ? 1 : g + 1;
  free_.push_back(h.index);
}

}  // namespace drovan
