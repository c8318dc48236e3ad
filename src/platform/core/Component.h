#pragma once
// Component: a behaviour on a scene object. The engine calls only the hooks a component type
// overrides (each hook has its own call list), in the frame order of the engine:
//   1. start (before a component's first update)
//   2. fixedUpdate, then physics contacts (onTrigger*/onCollision*), per fixed step
//   3. update
//   4. animation: onAnimEvent, onAnimatorMove, onAnimatorIK
//   5. lateUpdate
//   6. end of frame: onDisable/onDestroy of destroyed objects, scene switches
// awake runs once when the component first becomes part of an active object; onEnable and
// onDisable whenever it starts or stops being active and enabled. Hooks must be public.
// Tuning values are public fields whose initialisers are the documented defaults.
//
// Copies: Engine::instantiate(const GameObject&) copies a live object tree. Each component type
// opts in by overriding copy() (most types: `return copyOf(*this);`, which copies every field
// through the type's own copy constructor; the engine's bookkeeping of the copy starts afresh).
// Types holding engine handles or caches of other objects write their own copy() instead.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ObjectSlots.h"
#include "platform/core/Sequence.h"

namespace drovan {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;
struct AnimationEvent;
class Time;
class Input;
class Random;
class Log;
class CopyMap;

/// Bits naming the hooks a component type overrides.
namespace Hook {
enum : uint32_t {
  Awake = 1u << 0,
  OnEnable = 1u << 1,
  OnDisable = 1u << 2,
  Start = 1u << 3,
  Update = 1u << 4,
  FixedUpdate = 1u << 5,
  LateUpdate = 1u << 6,
  OnAnimatorMove = 1u << 7,
  OnAnimatorIK = 1u << 8,
  OnTriggerEnter = 1u << 9,
  OnTriggerStay = 1u << 10,
  OnTriggerExit = 1u << 11,
  OnCollisionEnter = 1u << 12,
  OnCollisionStay = 1u << 13,
  OnCollisionExit = 1u << 14,
  OnAnimEvent = 1u << 15,
  OnDestroy = 1u << 16,
  OnApplicationQuit = 1u << 17,
};
}

class Component {
 public:
  Component() = default;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  /// A new, unattached component with this one's state, for a copy of its object; nullptr
  /// (the default) leaves this type out of copies.
  virtual std::unique_ptr<Component> copy() const { return nullptr; }
  /// Runs on each copy once the whole copied tree exists, before any awake: point references
  /// into the source tree at their copies (CopyMap::remap).
  virtual void afterCopy(const CopyMap& /*map*/) {}

  // --- hooks (override the ones you need, publicly) ---
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onAnimatorMove() {}
  virtual void onAnimatorIK(int /*layer*/) {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onCollisionStay(const Collision& /*collision*/) {}
  virtual void onCollisionExit(const Collision& /*collision*/) {}
  virtual void onAnimEvent(const AnimationEvent& /*event*/) {}
  virtual void onDestroy() {}
  virtual void onApplicationQuit() {}

  /// Disabled components get no update, fixedUpdate or lateUpdate calls.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const { return *engine_; }
  Time& time() const;
  Input& input() const;
  Random& random() const;
  Log& log() const;

  template <class T>
  T* getComponent() const;

  /// Starts a timed sequence owned by this component's object: it runs at once until its
  /// first wait. Logs a warning and does nothing when the object is inactive.
  SequenceHandle startSequence(Sequence sequence);
  /// Stops one sequence (a stopped or finished one is ignored).
  void stopSequence(SequenceHandle handle);
  /// Stops every sequence this component started.
  void stopAllSequences();

  /// Hooks this component's type overrides (a Hook:: bit set).
  uint32_t hooks() const { return hooks_; }
  bool destroyed() const { return destroyed_; }
  const ObjectSlots& objectSlots() const;
  Handle objectHandle() const { return handle_; }

 protected:
  /// For copy(): takes the enabled flag only; the copy is attached and registered afresh.
  Component(const Component& other) : enabled_(other.enabled_) {}
  /// The usual copy(): a new T copied from `c`.
  template <class T>
  static std::unique_ptr<Component> copyOf(const T& c) {
    return std::make_unique<T>(c);
  }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  Engine* engine_ = nullptr;
  Handle handle_;
  uint32_t hooks_ = 0;
  uint32_t order_ = 0;  // creation order, for stable call lists
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // onEnable has run and onDisable has not
  bool destroyed_ = false;
};

namespace detail {
// A hook is overridden when &T::hook names a member of some class other than Component.
#define DROVAN_HOOK_BIT(name, bit, sig) \
  (std::is_same_v<decltype(&T::name), sig Component::*> ? 0u : static_cast<uint32_t>(bit))
template <class T>
constexpr uint32_t hookMaskOf() {
  using V = void();
  using VI = void(int);
  using VC = void(Collider&);
  using VK = void(const Collision&);
  using VE = void(const AnimationEvent&);
  return DROVAN_HOOK_BIT(awake, Hook::Awake, V) | DROVAN_HOOK_BIT(onEnable, Hook::OnEnable, V) |
         DROVAN_HOOK_BIT(onDisable, Hook::OnDisable, V) | DROVAN_HOOK_BIT(start, Hook::Start, V) |
         DROVAN_HOOK_BIT(update, Hook::Update, V) |
         DROVAN_HOOK_BIT(fixedUpdate, Hook::FixedUpdate, V) |
         DROVAN_HOOK_BIT(lateUpdate, Hook::LateUpdate, V) |
         DROVAN_HOOK_BIT(onAnimatorMove, Hook::OnAnimatorMove, V) |
         DROVAN_HOOK_BIT(onAnimatorIK, Hook::OnAnimatorIK, VI) |
         DROVAN_HOOK_BIT(onTriggerEnter, Hook::OnTriggerEnter, VC) |
         DROVAN_HOOK_BIT(onTriggerStay, Hook::OnTriggerStay, VC) |
         DROVAN_HOOK_BIT(onTriggerExit, Hook::OnTriggerExit, VC) |
         DROVAN_HOOK_BIT(onCollisionEnter, Hook::OnCollisionEnter, VK) |
         DROVAN_HOOK_BIT(onCollisionStay, Hook::OnCollisionStay, VK) |
         DROVAN_HOOK_BIT(onCollisionExit, Hook::OnCollisionExit, VK) |
         DROVAN_HOOK_BIT(onAnimEvent, Hook::OnAnimEvent, VE) |
         DROVAN_HOOK_BIT(onDestroy, Hook::OnDestroy, V) |
         DROVAN_HOOK_BIT(onApplicationQuit, Hook::OnApplicationQuit, V);
}
#undef DROVAN_HOOK_BIT
}  // namespace detail

}  // namespace drovan
