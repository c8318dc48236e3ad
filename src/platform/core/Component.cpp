/*
 * Turns changes of the enabled flag into engine activation calls, and passes accessors and
 * sequence requests on to the engine. The accessors dereference object_ or engine_ unchecked, so
 * they need an attached component.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace drovan {

Component::~Component() = default;

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Without an object, or once destroyed, only the flag changes and no hook runs.
  if (!object_ || destroyed_) return;
  if (on) {
    // No hook runs while a tree is being built; for components registered in that build, endBuild
    // reads this flag later.
    if (object_->activeInHierarchy() && engine_->buildDepth_ == 0)
      engine_->activateComponent(*this);
  } else {
    engine_->deactivateComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

Transform& Component::transform() const {
  return object_->transform();
}
Time& Component::time() const {
  return engine_->time();
}
Input& Component::input() const {
  return engine_->input();
}
Random& Component::random() const {
  return engine_->random();
}
Log& Component::log() const {
  return engine_->log();
}
const ObjectSlots& Component::objectSlots() const {
  return engine_->slots();
}

SequenceHandle Component::startSequence(Sequence sequence) {
  // Only the object's state counts here: a disabled component on an active object can still start
  // a sequence.
  if (!object_ || destroyed_ || object_->destroyed() || !object_->activeInHierarchy()) {
    engine_->log().warning("Sequence couldn't be started because the game object '" +
                           (object_ ? object_->name : std::string("?")) + "' is inactive!");
    return {};
  }
  return engine_->sequences().start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceHandle handle) {
  engine_->sequences().stop(handle);
}

void Component::stopAllSequences() {
  engine_->sequences().stopOwnedBy(*this);
}

}  // namespace drovan
