/*
 * Keeps an object's cached active state, tag and component list in step with the engine. A change
 * of the own flag recomputes the cached flag down the whole subtree first, and only then walks it
 * again to run the enable or disable work where the result differs from before.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace drovan {

ObjectTag& ObjectTag::operator=(std::string_view tag) {
  if (value_ == tag) return *this;
  std::string old = std::move(value_);
  value_ = std::string(tag);
  owner_->engine_->retag(*owner_, old, value_);
  return *this;
}

GameObject::GameObject(Engine& engine, std::string n)
    : name(std::move(n)), engine_(&engine), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::cacheActiveBelow() {
  const Transform* p = transform_.parent();
  // Reads the parent's cached flag, so parents must be settled before their children; the
  // recursion goes top down for that reason.
  activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  for (Transform* child : transform_.children())
    child->gameObject().cacheActiveBelow();
}

bool GameObject::isPersistent() const {
  const Transform* t = &transform_;
  while (t->parent())
    t = t->parent();
  // Only the root's flag counts, so a child moved under a persistent root becomes persistent with
  // it.
  return t->gameObject().persistent_;
}

const ObjectSlots& GameObject::objectSlots() const {
  return engine_->slots();
}

bool GameObject::hasHook(uint32_t hookBit) const {
  for (auto& c : components_)
    if ((c->hooks_ & hookBit) && !c->destroyed_ && c->enabled_) return true;
  return false;
}

void GameObject::attach(std::unique_ptr<Component> c, uint32_t hooks) {
  Component& ref = *c;
  // The back pointers and hook mask are set before the engine hears of the component.
  ref.object_ = this;
  ref.engine_ = engine_;
  ref.hooks_ = hooks;
  components_.push_back(std::move(c));
  componentsChanged();
  engine_->registerComponent(ref);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  cacheActiveBelow();
  refreshActive(was);
}

void GameObject::onParentChanged(bool wasActive) {
  refreshActive(wasActive);
}

void GameObject::refreshActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive || destroyed_) return;
  if (now) {
    if (engine_->buildDepth_ == 0) {
      for (size_t i = 0; i < components_.size(); ++i)
        engine_->activateComponent(*components_[i]);
    }
  } else {
    engine_->sequences().stopOnObject(*this);
    for (size_t i = 0; i < components_.size(); ++i)
      engine_->deactivateComponent(*components_[i]);
  }
  // Children whose own flag is on change with this object.
  std::vector<Transform*> kids = transform_.children();
  // Walks a copy, since hooks may reparent children. A child whose own flag is off was inactive
  // before and stays so, which lets its subtree be skipped.
  for (Transform* child : kids) {
    GameObject& g = child->gameObject();
    if (g.activeSelf_) g.refreshActive(wasActive);
  }
}

}  // namespace drovan
