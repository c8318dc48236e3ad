#pragma once
// CopyMap: what Engine::instantiate(const GameObject&) copied, source to copy, for components
// that point at objects of the copied tree (Component::afterCopy). Objects and components
// outside the copied tree map to themselves.

#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace drovan {

class Component;
class GameObject;

class CopyMap {
 public:
  /// The copy of `source` when it was copied, else `source` itself.
  GameObject* object(const GameObject* source) const {
    auto it = objects_.find(source);
    return it != objects_.end() ? it->second : const_cast<GameObject*>(source);
  }
  /// The copy of a component when it was copied; null when its object was copied but the
  /// component was not (its type does not opt in); the component itself when outside the tree.
  template <class T>
  T* component(const T* source) const {
    if (!source) return nullptr;
    auto it = components_.find(source);
    if (it != components_.end()) return static_cast<T*>(it->second);
    if (objects_.count(&source->gameObject())) return nullptr;
    return const_cast<T*>(source);
  }
  /// Points a Ref at the copy of what it points at (see component()).
  template <class T>
  void remap(Ref<T>& ref) const {
    if constexpr (std::is_same_v<T, GameObject>)
      ref.reset(object(ref.get()));
    else
      ref.reset(component(ref.get()));
  }

  /// Copied components, source and copy, in the order they were made.
  const std::vector<std::pair<const Component*, Component*>>& copies() const { return order_; }

  // --- filled by the engine ---
  void addObject(const GameObject* source, GameObject* copy) { objects_[source] = copy; }
  void addComponent(const Component* source, Component* copy) {
    components_[source] = copy;
    order_.emplace_back(source, copy);
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
  std::vector<std::pair<const Component*, Component*>> order_;
};

}  // namespace drovan
