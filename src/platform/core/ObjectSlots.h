#pragma once
// Generational slots for scene objects and components. A handle names a slot and the
// generation it was issued for; once the slot is released, old handles no longer resolve.

#include <cstdint>
#include <vector>

namespace drovan {

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live slot
  constexpr bool operator==(const Handle&) const = default;
};

class ObjectSlots {
 public:
  /// A new live handle.
  Handle acquire();
  /// Ends the handle's life; later lookups of it fail.
  void release(Handle h);
  bool alive(Handle h) const {
    return h.generation != 0 && h.index < generations_.size() &&
           generations_[h.index] == h.generation;
  }

 private:
  std::vector<uint32_t> generations_;
  std::vector<uint32_t> free_;
};

}  // namespace drovan
