#pragma once
// Engine: the context every component reaches its services through. It owns the objects, the
// frame loop, time, input, random draws, the log, the sequences, the scenes and the engine
// services. There is no global state: two engines can run side by side in one process.
//
// Frame order (Engine::step):
//   1. time and input snapshot; start for components that have not started
//   2. fixed steps (0.02 s of game time each): fixedUpdate, services' fixedStep (physics step
//      and contacts), sequences waiting for a fixed step
//   3. update; sequences waiting on time, conditions or frames; services' frameUpdate
//   4. services' animate (state machines, events, root motion, IK)
//   5. lateUpdate; services' lateFrame (camera director); services' render
//   6. deferred destroys; a pending scene switch

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Display.h"
#include "platform/core/EngineService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectSlots.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace drovan {

class CopyMap;
class PreferenceStore;
class FileSystem;
class AnalyticsSink;

struct EngineConfig {
  /// Take the phone paths (touch input, phone-only behaviour).
  bool mobile = false;
  /// Seed of the random source.
  uint64_t seed = 1;
  /// Persistent data folder; empty keeps everything in memory (tests).
  std::string dataDir;
  /// Folder of the game's shipped read-only data (dialogue scripts, voices); empty: none.
  std::string assetDir;
  /// Real seconds per frame of a headless run.
  float frameSeconds = 1.0f / 60.0f;
  int screenWidth = 1280;
  int screenHeight = 720;
  /// Echo log lines to standard error.
  bool echoLog = false;
  /// No window: nothing is drawn and no sound plays.
  bool headless = true;
};

/// A named factory that builds an object tree (a template); returns its root.
using TemplateBuilder = std::function<GameObject&(Engine&)>;

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  SceneManager& scenes() { return scenes_; }
  /// Screen size, resolution requests and antialiasing quality.
  Display& display() { return display_; }
  /// The device's wall clock (local hour), replaceable for tests and replays.
  DeviceClock& deviceClock() { return deviceClock_; }
  SequenceScheduler& sequences() { return sequences_; }
  const ObjectSlots& slots() const { return slots_; }
  /// The key-value preference store (in memory when no data folder is set).
  PreferenceStore& prefs();
  /// The file layer (replaceable in tests to inject faults).
  FileSystem& files();
  void setFileSystem(std::unique_ptr<FileSystem> fs);
  /// The persistent data folder ("" when the run keeps everything in memory).
  const std::string& dataPath() const { return config_.dataDir; }
  /// The shipped data folder ("" when the run has none).
  const std::string& assetPath() const { return config_.assetDir; }
  /// Local analytics events.
  AnalyticsSink& analytics();

  /// The service of type S, created as S(Engine&) on first use.
  template <class S>
  S& service() {
    if (void* known = recall(servicesSeen_, typeid(S))) return *static_cast<S*>(known);
    auto it = services_.find(std::type_index(typeid(S)));
    if (it != services_.end()) {
      S& found = static_cast<S&>(*it->second);
      remember(servicesSeen_, typeid(S), &found);
      return found;
    }
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    addService(std::type_index(typeid(S)), std::move(s));
    remember(servicesSeen_, typeid(S), &ref);
    return ref;
  }
  /// The service of type S when it exists, else nullptr.
  template <class S>
  S* findService() const {
    if (void* known = recall(servicesSeen_, typeid(S))) return static_cast<S*>(known);
    auto it = services_.find(std::type_index(typeid(S)));
    if (it == services_.end()) return nullptr;
    S* found = static_cast<S*>(it->second.get());
    remember(servicesSeen_, typeid(S), found);
    return found;
  }

  /// The game's shared instance slot for T (GSinstance and the like); reads null when unset.
  template <class T>
  Ref<T>& shared() {
    if (void* known = recall(sharedSeen_, typeid(T))) return *static_cast<Ref<T>*>(known);
    auto& slot = shared_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<SharedSlot<T>>();
    Ref<T>& ref = static_cast<SharedSlot<T>&>(*slot).ref;
    remember(sharedSeen_, typeid(T), &ref);
    return ref;
  }

  // --- objects ---
  /// A new empty object in the active scene (under `parent` when given).
  GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
  /// Destroys the object and its children at the end of the frame, or `delaySeconds` of game
  /// time from now. Its refs read null from the moment it is destroyed.
  void destroy(GameObject& object, float delaySeconds = 0.0f);
  /// Removes one component at the end of the frame.
  void destroy(Component& component);
  /// Keeps the object's root across scene changes.
  void dontDestroyOnLoad(GameObject& object);

  /// Registers a template by name (a later one of the same name replaces it).
  void addTemplate(std::string name, TemplateBuilder builder);
  bool hasTemplate(std::string_view name) const;
  /// Builds the named template at a world placement, under `parent` when given; awakes run
  /// when the whole tree exists. nullptr (and an error line) for an unknown name.
  GameObject* instantiate(std::string_view name, Vector3 position = Vector3::zero(),
                          Quaternion rotation = Quaternion::identity(),
                          Transform* parent = nullptr);
  GameObject& instantiate(const TemplateBuilder& builder, Vector3 position = Vector3::zero(),
                          Quaternion rotation = Quaternion::identity(),
                          Transform* parent = nullptr);

  /// Copies a live object tree, as it is now, at the source's world placement (under
  /// `parent` when given, keeping that placement). Every object of the tree is copied with its
  /// name (the root's gets "(Clone)" appended), tag, layer, active flag and local placement;
  /// of its components, those whose type opts in (Component::copy): the renderers with their
  /// mesh or sprite and their materials (a renderer's own material copies are copied again,
  /// so the copy's material changes stay its own), a figure's skeleton (its bones the copied
  /// bone objects), the animator with its controller, current states, cross-fades, normalized
  /// times, layer weights, culling mode and parameters (so a copy of a walking figure stands in
  /// the same pose and goes on walking from it), and the interface elements. Types
  /// that do not opt in are left out: physics bodies and colliders, navigation agents, sound
  /// sources and game components without a copy(), so the copy stands still and collides
  /// with nothing until it is given such parts. Destroyed objects and components are skipped.
  /// The copies' awake and onEnable run once the whole tree exists, after afterCopy.
  /// The source may be inactive (the copy then is too) and may live in another scene root.
  GameObject& instantiate(const GameObject& source, Transform* parent = nullptr);
  /// The same, the copy's root placed at a world position and rotation (its local scale is
  /// the source's), then put under `parent` (keeping that world placement) when given.
  GameObject& instantiate(const GameObject& source, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);

  /// Holds awake/onEnable of new components until the matching endBuild (nests).
  void beginBuild() { ++buildDepth_; }
  void endBuild();

  /// Counts changes of parent anywhere among the objects: while it reads the same, every
  /// object's parent (and so its root) is the one it had.
  uint64_t hierarchyChanges() const { return hierarchyChanges_; }

  /// Live objects, in creation order (destroyed ones excluded).
  std::vector<GameObject*> allObjects() const;
  size_t objectCount() const { return objects_.size(); }
  size_t componentCount() const;
  /// First active object with that name.
  GameObject* find(std::string_view name) const;
  /// Active objects with that tag, in creation order; cheap every frame (each tag's objects are
  /// kept listed as tags are set).
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  /// First component of type T on an active object (objects in creation order, components in
  /// the order they were added). Cheap when called every frame: the components of each asked
  /// type are listed once and listed again only after a component is added or destroyed.
  template <class T>
  T* findObjectOfType() const {
    for (const TypedComponent& f : componentsOfType<T>())
      if (f.object->activeInHierarchy()) return static_cast<T*>(f.typed);
    return nullptr;
  }
  /// Every component of type T on active objects, in the same order.
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (const TypedComponent& f : componentsOfType<T>())
      if (f.object->activeInHierarchy()) out.push_back(static_cast<T*>(f.typed));
    return out;
  }

  // --- running ---
  /// Feeds each frame's raw input from `source` (nullptr: none). Not owned.
  void setInputSource(InputSource* source) { inputSource_ = source; }
  /// Adds an event for the next frame's snapshot (tests, the window's event pump).
  void queueInput(const InputEvent& e) { queuedInput_.push_back(e); }
  /// Called with each frame's raw events before they are applied (input recording).
  std::function<void(int frame, const std::vector<InputEvent>&)> onRawInput;

  /// Runs one frame that took `realSeconds` of real time.
  void step(float realSeconds);
  /// Runs one frame of the configured headless length.
  void step() { step(config_.frameSeconds); }
  /// Runs `frames` frames of the configured length.
  void run(int frames);
  /// Loads the build list's scene at `index` now (the first scene of a run).
  bool start(int index = 0) { return scenes_.loadNow(index); }

  /// Asks the run to end (the title screen's quit button, a quit event).
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_ || input_.quitRequested(); }
  /// Calls onApplicationQuit on every component that has it, once per engine.
  void applicationQuit();

  // --- engine side ---
  void registerComponent(Component& c);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  /// Destroys every object not marked persistent (scene unload), running their onDestroy.
  void unloadSceneObjects();
  /// Services, in phase order.
  const std::vector<EngineService*>& serviceList() const { return serviceOrder_; }
  /// Times the update, fixedUpdate and lateUpdate hooks per component type while on (two clock
  /// reads per call; off by default, and then the passes pay nothing).
  void setProfiling(bool on) { profiling_ = on; }
  bool profiling() const { return profiling_; }
  /// The clock the profiler reads, in seconds (a steady clock unless replaced; tests give it
  /// a clock they advance themselves, so nothing has to wait).
  void setProfileClock(std::function<double()> clock) { profileClock_ = std::move(clock); }
  struct HookCost {
    std::string type;  // the component type's name
    double milliseconds = 0.0;
    long calls = 0;
  };
  /// The `n` component types whose hooks took the most time in the last profiled frame.
  std::vector<HookCost> costliestComponents(size_t n) const;

  /// Global shader values and other render-wide floats ("_dark"), kept here so every service
  /// and the game see one set.
  float globalFloat(std::string_view name, float fallback = 0.0f) const;
  void setGlobalFloat(std::string_view name, float value);

 private:
  GameObject& instantiate(const GameObject& source, Vector3 position, Quaternion rotation,
                          Transform* parent, Vector3 scale);
  /// Copies `src` and its subtree under `parent` (local placement kept), recording the copies.
  GameObject& copyTree(const GameObject& src, Transform* parent, CopyMap& map);
  friend class GameObject;
  friend class Component;
  friend class ObjectTag;
  friend class Transform;
  struct SharedBase {
    virtual ~SharedBase() = default;
  };
  template <class T>
  struct SharedSlot : SharedBase {
    Ref<T> ref;
  };
  struct Entry {
    Component* c;
    Handle h;
  };
  /// A live component of some asked type, with the object it is on.
  struct TypedComponent {
    const GameObject* object;
    void* typed;  // the component as the asked type
  };
  struct TypeListing {
    uint64_t generation = ~uint64_t{0};
    std::vector<TypedComponent> found;
  };
  /// The live components of type T on live objects (active or not), listed again when
  /// components have been added or destroyed since the last listing.
  template <class T>
  const std::vector<TypedComponent>& componentsOfType() const {
    TypeListing& listing = typeListings_[std::type_index(typeid(T))];
    if (listing.generation != componentGeneration_) {
      listing.found.clear();
      for (auto& o : objects_)
        if (!o->destroyed_)
          for (auto& c : o->components_)
            if (!c->destroyed_)
              if (T* t = dynamic_cast<T*>(c.get())) listing.found.push_back({o.get(), t});
      listing.generation = componentGeneration_;
    }
    return listing.found;
  }

  /// Moves an object from one tag's listing to another's (untagged objects are not listed).
  void retag(GameObject& o, std::string_view from, std::string_view to);
  void addService(std::type_index key, std::unique_ptr<EngineService> s);
  // Services and shared slots asked for every frame are found by their type's identity in a
  // short list before the map (whose key hashes the type's name). Entries never go stale:
  // services and slots live as long as the engine.
  struct Seen {
    const std::type_info* type;
    void* target;
  };
  static void* recall(const std::vector<Seen>& seen, const std::type_info& t) {
    for (const Seen& s : seen)
      if (s.type == &t) return s.target;
    return nullptr;
  }
  static void remember(std::vector<Seen>& seen, const std::type_info& t, void* target) {
    seen.push_back({&t, target});
  }
  mutable std::vector<Seen> servicesSeen_;
  std::vector<Seen> sharedSeen_;
  void runStarts();
  void runHookList(std::vector<Entry>& list, void (Component::*hook)());
  void runHookListTimed(std::vector<Entry>& list, void (Component::*hook)());
  void markDestroyed(GameObject& o);
  void flushDestroys();
  void finalizeObject(GameObject& o);
  void compactLists();

  EngineConfig config_;
  Log log_;
  Time time_;
  Input input_;
  Display display_;
  DeviceClock deviceClock_;
  Random random_;
  ObjectSlots slots_;
  SequenceScheduler sequences_;
  SceneManager scenes_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  uint64_t nextSerial_ = 0;
  uint64_t hierarchyChanges_ = 0;
  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  /// The objects of each tag but "Untagged", in creation order (destroyed ones until they go
  /// from objects_).
  std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
  std::vector<Entry> updateList_;
  std::vector<Entry> fixedList_;
  std::vector<Entry> lateList_;
  std::vector<Entry> startQueue_;
  std::vector<Entry> pendingActivation_;
  std::vector<GameObject*> pendingDestroyObjects_;
  std::vector<Component*> pendingDestroyComponents_;
  std::vector<GameObject*> delayedDestroys_;
  bool listsDirty_ = false;
  /// Bumped whenever a component is added or destroyed (an object's destruction included).
  uint64_t componentGeneration_ = 0;
  mutable std::unordered_map<std::type_index, TypeListing> typeListings_;
  int buildDepth_ = 0;
  uint32_t nextOrder_ = 0;

  std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
  std::vector<EngineService*> serviceOrder_;
  std::unordered_map<std::type_index, std::unique_ptr<SharedBase>> shared_;
  std::unordered_map<std::string, std::unique_ptr<TemplateBuilder>> templates_;
  std::unordered_map<std::string, float> globals_;

  struct TypeCost {
    double seconds = 0.0;
    long calls = 0;
  };
  bool profiling_ = false;
  std::function<double()> profileClock_;
  std::unordered_map<std::type_index, TypeCost> profileFrame_;
  std::unordered_map<std::type_index, TypeCost> profileLast_;

  InputSource* inputSource_ = nullptr;
  std::vector<InputEvent> queuedInput_;
  bool quitRequested_ = false;
  bool quitHooksRun_ = false;

  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<AnalyticsSink> analytics_;
};

}  // namespace drovan
