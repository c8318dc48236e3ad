#pragma once
// The single-instance pattern of persistent objects: the first object of its kind becomes the
// engine's shared instance and survives scene changes; a later duplicate destroys itself.

#include "platform/core/Engine.h"

namespace drovan {

/// Call from awake. True when `self` is (or became) the shared instance; false when another
/// instance exists, in which case self's object has been destroyed.
template <class T>
bool claimSingleInstance(T& self) {
  Engine& engine = self.engine();
  Ref<T>& slot = engine.template shared<T>();
  if (slot && slot.get() != &self) {
    engine.destroy(self.gameObject());
    return false;
  }
  slot.reset(&self);
  engine.dontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace drovan
