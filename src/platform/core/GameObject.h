#pragma once
// GameObject: a named scene object with a tag, a layer (0..31), an active flag, a Transform
// and components. Objects belong to the loaded scene, or to the persistent set that survives
// scene changes. Create them through the Engine (createObject, instantiate).

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectSlots.h"
#include "platform/core/Transform.h"

namespace drovan {

class Engine;
class GameObject;

/// An object's tag: reads and compares as a string; setting it tells the engine, which keeps
/// the objects of each tag listed for findGameObjectsWithTag.
class ObjectTag {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  explicit ObjectTag(GameObject& owner) : owner_(&owner) {}
  ObjectTag(const ObjectTag&) = delete;
  ObjectTag& operator=(const ObjectTag& other) { return *this = std::string_view(other.value_); }
  ObjectTag& operator=(std::string_view tag);

  const std::string& str() const { return value_; }
  operator const std::string&() const { return value_; }
  bool empty() const { return value_.empty(); }
  size_t size() const { return value_.size(); }
  const char* c_str() const { return value_.c_str(); }

  friend bool operator==(const ObjectTag& a, std::string_view b) { return a.value_ == b; }
  friend bool operator==(const ObjectTag& a, const ObjectTag& b) { return a.value_ == b.value_; }

 private:
  GameObject* owner_;
  std::string value_{kUntagged};
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  ObjectTag tag{*this};
  /// Physics and camera layer, 0..31.
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every parent is active (kept as flags and parents change).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; children follow (their own flags stay).
  void setActive(bool active);
  bool compareTag(std::string_view t) const { return tag == t; }
  /// Survives scene changes (set by Engine::dontDestroyOnLoad on the root).
  bool isPersistent() const;
  /// Destroy has been asked for (the object goes at the end of the frame).
  bool destroyed() const { return destroyed_; }

  /// Adds a component; its awake/onEnable run now, or when the object first becomes active,
  /// or after the scene or template being built is complete.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), detail::hookMaskOf<T>());
    return ref;
  }

  /// The first component of type T (or derived from it) on this object. Cheap when asked
  /// again: the answer for each asked type is kept until a component is added or destroyed.
  template <class T>
  T* getComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) {
          found = t;
          break;
        }
    lookups_.push_back({type, found});
    return found;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// On this object or the nearest parent that has one.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  /// On this object or any descendant, depth first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* c = getComponent<T>()) return c;
    for (Transform* child : transform_.children())
      if (T* c = child->gameObject().getComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }

  /// Components in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls `f` on every live, enabled component that overrides `hookBit`, in order. Safe
  /// when `f` adds or destroys components.
  template <class F>
  void forEachWithHook(uint32_t hookBit, F&& f) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if ((c->hooks_ & hookBit) && !c->destroyed_ && c->enabled_ && c->awoken_) f(*c);
    }
  }
  /// True when some enabled component overrides `hookBit`.
  bool hasHook(uint32_t hookBit) const;

  const ObjectSlots& objectSlots() const;
  Handle objectHandle() const { return handle_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class ObjectTag;

  void attach(std::unique_ptr<Component> c, uint32_t hooks);
  void onParentChanged(bool wasActive);
  /// Runs the enable and disable hooks after a change of this object's or a parent's flag.
  void refreshActive(bool wasActive);
  /// Works out activeInHierarchy again for this object and everything below it.
  void cacheActiveBelow();

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* c : getComponents<T>())
      out.push_back(c);
    for (Transform* child : transform_.children())
      child->gameObject().collectInChildren(out, includeInactive);
  }

  /// Forgets the kept getComponent answers (a component was added or destroyed).
  void componentsChanged() { lookups_.clear(); }

  Engine* engine_;
  /// Creation order among the engine's objects.
  uint64_t serial_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  /// getComponent's answers by asked type (null when none), while the components stay.
  struct Lookup {
    const std::type_info* type;
    void* found;
  };
  mutable std::vector<Lookup> lookups_;
  Handle handle_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  double destroyAt_ = -1.0;  // game time of a delayed destroy, or negative
};

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace drovan
