#pragma once
// Ref<T>: the way one component keeps another object or component across frames. It reads as
// null from the moment its target is destroyed, so it never dangles. T is GameObject or a
// Component type. A Ref must not outlive the engine its target belonged to.

#include <cstddef>
#include <type_traits>

#include "platform/core/ObjectSlots.h"

namespace drovan {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// Refers to `target` (null stays null).
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }
  /// Converts from a Ref of a derived type.
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { reset(other.get()); }

  /// The target, or nullptr once it is destroyed (or never set).
  T* get() const { return slots_ && slots_->alive(handle_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void reset(T* target = nullptr) {
    ptr_ = target;
    if (target) {
      slots_ = &target->objectSlots();
      handle_ = target->objectHandle();
    } else {
      slots_ = nullptr;
      handle_ = {};
    }
  }

 private:
  T* ptr_ = nullptr;
  const ObjectSlots* slots_ = nullptr;
  Handle handle_;
};

}  // namespace drovan
