/*
 * Owns the objects, services and templates, and runs the frame that calls their hooks. The call
 * lists pair each raw component pointer with a slot handle, so an entry is skipped once its handle
 * is released. Destruction has two stages: marking releases handles and stops sequences at once,
 * while flushDestroys later runs the hooks and frees the memory. beginBuild and endBuild bracket
 * the making of a tree and hold activation back until it is complete. step fixes the order in
 * which all this happens within a frame.
 */
#include "platform/core/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/core/CopyMap.h"
#include "platform/core/HeapRelease.h"
#include "platform/persist/AnalyticsSink.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/RealFileSystem.h"

namespace drovan {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      display_(input_, config_.headless),
      random_(config_.seed),
      sequences_(time_),
      scenes_(*this) {
  // Before any worker thread: what scene builds free must go back to one heap (HeapRelease.h).
  shareOneHeap();
  log_.setEcho(config_.echoLog);
  input_.setMobile(config_.mobile);
  input_.setScreenSize(config_.screenWidth, config_.screenHeight);
  display_.setNativeResolution({config_.screenWidth, config_.screenHeight, false});
}

Engine::~Engine() {
  // Objects go first (their onDisable and onDestroy may still use services), then the
  // services. Destroying the roots queues every object, so that their hooks do run.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (!objects_[i]->destroyed_ && !objects_[i]->transform().parent()) destroy(*objects_[i]);
  flushDestroys();
  tagged_.clear();
  objects_.clear();
  // serviceOrder_ holds raw pointers into services_, so it is emptied before the services are
  // freed.
  serviceOrder_.clear();
  servicesSeen_.clear();
  services_.clear();
}

// Creates the store on first use. Without a data directory no file is opened, and a failed open is
// logged while the store is still returned.
PreferenceStore& Engine::prefs() {
  if (!prefs_) {
    prefs_ = std::make_unique<PreferenceStore>();
    if (!config_.dataDir.empty()) {
      std::filesystem::path file =
          std::filesystem::path(config_.dataDir) / std::string(PreferenceStore::kDefaultFileName);
      if (IoResult r = prefs_->open(file); !r) log_.error("preference store: " + r.error);
    }
  }
  return *prefs_;
}

FileSystem& Engine::files() {
  if (!files_) files_ = std::make_unique<RealFileSystem>();
  return *files_;
}

void Engine::setFileSystem(std::unique_ptr<FileSystem> fs) {
  files_ = std::move(fs);
  analytics_.reset();
}

AnalyticsSink& Engine::analytics() {
  if (!analytics_) {
    // The clock captures the engine and runs on unscaled time, so the sink must not outlive the
    // engine.
    auto clock = [this] { return static_cast<double>(time_.unscaledTime()); };
    analytics_ = std::make_unique<AnalyticsSink>(
        config_.dataDir.empty() ? AnalyticsSink::capturing(clock)
                                : AnalyticsSink::toFile(files(),
                                                        std::filesystem::path(config_.dataDir) /
                                                            std::string(AnalyticsSink::kFileName),
                                                        clock));
  }
  return *analytics_;
}

void Engine::addService(std::type_index key, std::unique_ptr<EngineService> s) {
  EngineService* raw = s.get();
  services_.emplace(key, std::move(s));
  // upper_bound places a service behind those of equal order, so ties run in the order they were
  // added: a new 5 in 1, 5, 9 goes just before the 9.
  auto pos =
      std::upper_bound(serviceOrder_.begin(), serviceOrder_.end(), raw,
                       [](EngineService* a, EngineService* b) { return a->order() < b->order(); });
  serviceOrder_.insert(pos, raw);
}

float Engine::globalFloat(std::string_view name, float fallback) const {
  auto it = globals_.find(std::string(name));
  return it == globals_.end() ? fallback : it->second;
}

void Engine::setGlobalFloat(std::string_view name, float value) {
  globals_[std::string(name)] = value;
}

// --- objects ---

GameObject& Engine::createObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  // Serials only grow, which lets retag keep its lists in creation order.
  ref.serial_ = nextSerial_++;
  ref.handle_ = slots_.acquire();
  objects_.push_back(std::move(obj));
  if (parent) ref.transform().setParent(parent, false);
  return ref;
}

void Engine::registerComponent(Component& c) {
  ++componentGeneration_;
  c.handle_ = slots_.acquire();
  c.order_ = nextOrder_++;
  Entry e{&c, c.handle_};
  // Disabled and inactive components join the lists too; runHookList tests their state on each
  // pass, so switching them on or off leaves the lists alone.
  if (c.hooks_ & Hook::Update) updateList_.push_back(e);
  if (c.hooks_ & Hook::FixedUpdate) fixedList_.push_back(e);
  if (c.hooks_ & Hook::LateUpdate) lateList_.push_back(e);
  if (buildDepth_ > 0) {
    pendingActivation_.push_back(e);
  } else if (c.gameObject().activeInHierarchy()) {
    activateComponent(c);
  }
}

// Runs whatever is still due of awake, onEnable and the queueing of start, so repeated calls do no
// harm. A disabled component is awoken as well, but gets no onEnable and no place in the start
// queue until it is enabled.
void Engine::activateComponent(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    // Set before the call, so an awake that leads back here does not run twice.
    c.awoken_ = true;
    if (c.hooks_ & Hook::Awake) c.awake();
    // awake may have destroyed the component or switched its object off, in which case onEnable
    // must not follow.
    if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
  }
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    if (c.hooks_ & Hook::OnEnable) c.onEnable();
    // startQueued_ stops a component that is switched off and on again before its start from being
    // queued twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back({&c, c.handle_});
    }
  }
}

// Pairs each onDisable with an earlier onEnable: a component that was never enabled returns at
// once. The flag falls before the hook runs, so a nested call does nothing.
void Engine::deactivateComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  if (c.hooks_ & Hook::OnDisable) c.onDisable();
}

void Engine::endBuild() {
  // Only the outermost build activates anything, so a builder that instantiates other templates
  // still gets its whole tree first.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Every object of the tree exists now: awake and enable in creation order.
  for (size_t i = 0; i < pendingActivation_.size(); ++i) {
    // Copied and read by index because an awake may instantiate: that inner build appends to this
    // list, and its own endBuild walks it from the front and clears it. This loop then ends, with
    // the remaining entries already handled.
    Entry e = pendingActivation_[i];
    if (!slots_.alive(e.h)) continue;
    if (e.c->gameObject().activeInHierarchy()) activateComponent(*e.c);
  }
  pendingActivation_.clear();
}

void Engine::addTemplate(std::string name, TemplateBuilder builder) {
  templates_[std::move(name)] = std::make_unique<TemplateBuilder>(std::move(builder));
}

bool Engine::hasTemplate(std::string_view name) const {
  return templates_.count(std::string(name)) > 0;
}

GameObject* Engine::instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                                Transform* parent) {
  auto it = templates_.find(std::string(name));
  if (it == templates_.end()) {
    log_.error("instantiate: no template named '" + std::string(name) + "'");
    return nullptr;
  }
  // Keep the builder alive even if a builder re-registers templates while it runs.
  TemplateBuilder builder = *it->second;
  return &instantiate(builder, position, rotation, parent);
}

GameObject& Engine::instantiate(const TemplateBuilder& builder, Vector3 position,
                                Quaternion rotation, Transform* parent) {
  // The root gets its parent and pose inside the build, so awake and onEnable already see the
  // final placement.
  beginBuild();
  GameObject& root = builder(*this);
  if (parent) root.transform().setParent(parent, false);
  root.transform().setPosition(position);
  // The position set by the builder is replaced, but its root rotation is kept beneath the
  // requested one: a root built with a quarter turn keeps that turn when rotation is the identity.
  root.transform().setRotation(rotation * root.transform().localRotation());
  endBuild();
  return root;
}

// Copies parents before children and must run inside a build, or attaching would activate
// components before the tree is complete. Destroyed children and components are left out, as are
// components whose copy() gives null. Persistence and a scheduled destroy do not carry over.
GameObject& Engine::copyTree(const GameObject& src, Transform* parent, CopyMap& map) {
  GameObject& dst = createObject(src.name, parent);
  dst.tag = src.tag;
  dst.layer = src.layer;
  const Transform& st = src.transform();
  dst.transform().setLocalPosition(st.localPosition());
  dst.transform().setLocalRotation(st.localRotation());
  dst.transform().setLocalScale(st.localScale());
  // Before any component is attached, so nothing is enabled and then disabled again.
  if (!src.activeSelf()) dst.setActive(false);
  map.addObject(&src, &dst);
  for (const auto& c : src.components()) {
    if (c->destroyed()) continue;
    std::unique_ptr<Component> copy = c->copy();
    if (!copy) continue;
    // Taken while the pointer is still held here, since attach receives ownership and the map
    // needs the address.
    Component* made = copy.get();
    dst.attach(std::move(copy), c->hooks());
    map.addComponent(c.get(), made);
  }
  // A copy of the child list: copying never changes it, but stay safe against reentry.
  std::vector<Transform*> children = st.children();
  for (Transform* child : children)
    if (!child->gameObject().destroyed()) copyTree(child->gameObject(), &dst.transform(), map);
  return dst;
}

// Starts from the source's world pose and world scale, so the copy matches what is seen: a source
// of local scale 1 under a parent scaled 2 is copied at 2, whereas the overload with an explicit
// position would use 1.
GameObject& Engine::instantiate(const GameObject& source, Transform* parent) {
  const Transform& st = source.transform();
  return instantiate(source, st.position(), st.rotation(), parent, st.lossyScale());
}

GameObject& Engine::instantiate(const GameObject& source, Vector3 position, Quaternion rotation,
                                Transform* parent) {
  return instantiate(source, position, rotation, parent, source.transform().localScale());
}

GameObject& Engine::instantiate(const GameObject& source, Vector3 position, Quaternion rotation,
                                Transform* parent, Vector3 scale) {
  beginBuild();
  CopyMap map;
  GameObject& root = copyTree(source, nullptr, map);
  root.name += "(Clone)";
  // The root has no parent yet, so these local values are world values; the later setParent with
  // true keeps them so under the new parent.
  root.transform().setLocalPosition(position);
  root.transform().setLocalRotation(rotation);
  root.transform().setLocalScale(scale);
  if (parent) root.transform().setParent(parent, true);
  for (const auto& [from, copy] : map.copies()) {
    (void)from;
    copy->afterCopy(map);
  }
  endBuild();
  return root;
}

// Marks the whole subtree at once, so hooks still to come this frame skip it. Parent links and
// memory remain, because finalizeObject needs them to reach the children and run their hooks.
void Engine::markDestroyed(GameObject& o) {
  if (o.destroyed_) return;
  o.destroyed_ = true;
  o.componentsChanged();
  ++componentGeneration_;
  slots_.release(o.handle_);
  sequences_.stopOnObject(o);
  for (auto& c : o.components_) {
    // A component destroyed on its own earlier has already given its handle back.
    if (!c->destroyed_) {
      c->destroyed_ = true;
      slots_.release(c->handle_);
    }
  }
  listsDirty_ = true;
  for (Transform* child : o.transform().children())
    markDestroyed(child->gameObject());
}

void Engine::destroy(GameObject& object, float delaySeconds) {
  if (object.destroyed_) return;
  if (delaySeconds > 0.0f) {
    double at = time_.timeExact() + delaySeconds;
    // The earliest deadline wins: 5 seconds followed by 2 gives 2, while 2 followed by 5 stays at
    // 2. A negative destroyAt_ means nothing is scheduled, so the object enters the list only
    // once.
    if (object.destroyAt_ < 0.0 || at < object.destroyAt_) {
      if (object.destroyAt_ < 0.0) delayedDestroys_.push_back(&object);
      object.destroyAt_ = at;
    }
    return;
  }
  // onDisable runs while the object can still be reached; onDestroy at the end of the frame.
  markDestroyed(object);
  // Only the top object is queued; finalizeObject reaches the children from it.
  pendingDestroyObjects_.push_back(&object);
}

// Single-component counterpart of markDestroyed: the handle and sequences go now, while onDisable,
// onDestroy and the removal from its object wait for flushDestroys.
void Engine::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  component.gameObject().componentsChanged();
  ++componentGeneration_;
  slots_.release(component.handle_);
  sequences_.stopOwnedBy(component);
  listsDirty_ = true;
  pendingDestroyComponents_.push_back(&component);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  // The flag goes on the root because unloadSceneObjects looks only at roots, so the entire tree
  // around the object is kept.
  object.transform().root().gameObject().persistent_ = true;
}

void Engine::finalizeObject(GameObject& o) {
  // Children first, so a parent's onDestroy still sees a whole tree above them.
  std::vector<Transform*> kids = o.transform().children();
  for (Transform* child : kids)
    finalizeObject(child->gameObject());
  // All onDisable hooks of the object run before its first onDestroy, so no component is torn down
  // while a sibling is still enabled.
  for (auto& c : o.components_) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      if (c->hooks_ & Hook::OnDisable) c->onDisable();
    }
  }
  for (auto& c : o.components_)
    if (c->awoken_ && (c->hooks_ & Hook::OnDestroy)) c->onDestroy();
  ++hierarchyChanges_;
  if (Transform* p = o.transform().parent()) std::erase(p->children_, &o.transform());
  // The children copied above have removed themselves, so those left were attached by hooks
  // meanwhile; they become roots rather than keep a pointer to an object about to be freed.
  for (Transform* child : o.transform().children()) {
    child->parent_ = nullptr;
    child->gameObject().cacheActiveBelow();
  }
  o.transform().children_.clear();
  o.transform().parent_ = nullptr;
  o.cacheActiveBelow();
}

void Engine::flushDestroys() {
  // Hooks may destroy more; keep going until nothing is pending.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    std::vector<Component*> comps;
    // Swapping leaves the member empty for whatever the hooks destroy, which the outer loop picks
    // up on its next turn.
    comps.swap(pendingDestroyComponents_);
    for (Component* c : comps) {
      GameObject& o = c->gameObject();
      if (o.destroyed_) continue;  // goes with its object
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        if (c->hooks_ & Hook::OnDisable) c->onDisable();
      }
      if (c->awoken_ && (c->hooks_ & Hook::OnDestroy)) c->onDestroy();
      // The call lists drop the component before its memory is freed.
      compactLists();
      std::erase_if(o.components_,
                    [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
      o.componentsChanged();
    }
    std::vector<GameObject*> objs;
    objs.swap(pendingDestroyObjects_);
    for (GameObject* o : objs)
      finalizeObject(*o);
    if (!objs.empty()) {
      compactLists();
      std::erase_if(delayedDestroys_, [](GameObject* o) { return o->destroyed_; });
      std::erase_if(objects_, [this](const std::unique_ptr<GameObject>& p) {
        const bool gone =
            p->destroyed_ && !p->transform().parent() && p->transform().children().empty();
        // Tag lists hold raw pointers, so the object must leave its list before it is freed.
        if (gone && p->tag != ObjectTag::kUntagged) retag(*p, p->tag.str(), ObjectTag::kUntagged);
        return gone;
      });
    }
  }
}

// Does nothing unless a destroy has set listsDirty_. Erasing shifts later entries forwards, so
// this must not run inside the index loop of runHookList, where it would make a component miss its
// turn.
void Engine::compactLists() {
  if (!listsDirty_) return;
  auto dead = [this](const Entry& e) { return !slots_.alive(e.h); };
  std::erase_if(updateList_, dead);
  std::erase_if(fixedList_, dead);
  std::erase_if(lateList_, dead);
  std::erase_if(startQueue_, dead);
  std::erase_if(pendingActivation_, dead);
  listsDirty_ = false;
}

void Engine::unloadSceneObjects() {
  for (auto& o : objects_) {
    if (o->destroyed_ || o->transform().parent() || o->persistent_) continue;
    // Marking reaches the children, so roots are enough. No onDisable or onDestroy runs before
    // flushDestroys, by which time every root to be unloaded is marked.
    markDestroyed(*o);
    pendingDestroyObjects_.push_back(o.get());
  }
  flushDestroys();
}

std::vector<GameObject*> Engine::allObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->destroyed_) out.push_back(o.get());
  return out;
}

// Includes destroyed components that have not been flushed yet.
size_t Engine::componentCount() const {
  size_t n = 0;
  for (auto& o : objects_)
    n += o->components_.size();
  return n;
}

// Scans in creation order, so with duplicate names the oldest active object is returned.
GameObject* Engine::find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// Moves an object between tag lists; the untagged value has no list, so either side may be
// skipped. A list that becomes empty is removed.
void Engine::retag(GameObject& o, std::string_view from, std::string_view to) {
  if (from != ObjectTag::kUntagged) {
    auto it = tagged_.find(from);
    if (it != tagged_.end()) {
      std::erase(it->second, &o);
      if (it->second.empty()) tagged_.erase(it);
    }
  }
  if (to != ObjectTag::kUntagged) {
    auto it = tagged_.find(to);
    if (it == tagged_.end())
      it = tagged_.emplace(std::string(to), std::vector<GameObject*>{}).first;
    std::vector<GameObject*>& list = it->second;
    // Sorted by serial, so an old object tagged late still takes its place: serial 5 goes between
    // 3 and 9, and lookups return the oldest first.
    auto pos = std::upper_bound(list.begin(), list.end(), o.serial_,
                                [](uint64_t s, const GameObject* g) { return s < g->serial_; });
    list.insert(pos, &o);
  }
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  // Untagged objects are in no list, so this one case scans all objects.
  if (tag == ObjectTag::kUntagged) {
    for (auto& o : objects_)
      if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
  }
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (!o->destroyed_ && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  if (tag == ObjectTag::kUntagged) {
    for (auto& o : objects_)
      if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
  }
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return out;
  for (GameObject* o : it->second)
    if (!o->destroyed_ && o->activeInHierarchy()) out.push_back(o);
  return out;
}

// --- frame ---

void Engine::runStarts() {
  if (startQueue_.empty()) return;
  std::vector<Entry> queue;
  // A component queued by one of these starts waits for the next runStarts call, as the swap fixes
  // the set for this one.
  queue.swap(startQueue_);
  for (const Entry& e : queue) {
    if (!slots_.alive(e.h)) continue;
    Component& c = *e.c;
    // Cleared before the tests below, so a component disabled since it was queued can queue again
    // when next enabled.
    c.startQueued_ = false;
    if (c.started_ || !c.enabledCalled_) continue;
    c.started_ = true;
    if (c.hooks_ & Hook::Start) c.start();
  }
}

void Engine::runHookList(std::vector<Entry>& list, void (Component::*hook)()) {
  if (profiling_) {
    runHookListTimed(list, hook);
    return;
  }
  // Components added during the pass wait for the next one; removed ones are skipped.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    // Copied, because a hook that adds components may make the vector reallocate.
    Entry e = list[i];
    if (!slots_.alive(e.h)) continue;
    // A component enabled after the last runStarts is passed over until its start has run.
    if (!e.c->enabledCalled_ || !e.c->started_) continue;
    (e.c->*hook)();
  }
}

// Follows the same skip rules as runHookList, so profiling does not change which components run.
void Engine::runHookListTimed(std::vector<Entry>& list, void (Component::*hook)()) {
  auto now = [this] {
    if (profileClock_) return profileClock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Entry e = list[i];
    if (!slots_.alive(e.h)) continue;
    if (!e.c->enabledCalled_ || !e.c->started_) continue;
    // typeid of the object itself yields its dynamic type, so calls add up per component class.
    TypeCost& cost = profileFrame_[std::type_index(typeid(*e.c))];
    const double t0 = now();
    (e.c->*hook)();
    cost.seconds += now() - t0;
    ++cost.calls;
  }
}

// Reports profileLast_, the figures set aside at the start of the latest step, in milliseconds and
// highest first.
std::vector<Engine::HookCost> Engine::costliestComponents(size_t n) const {
  std::vector<HookCost> out;
  for (const auto& [type, cost] : profileLast_) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // When demangling fails the raw type name is used. The demangled text is allocated with
    // malloc, hence the free, which accepts null.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (name.rfind("drovan::", 0) == 0) name.erase(0, 8);
    out.push_back({std::move(name), cost.seconds * 1000.0, cost.calls});
  }
  std::sort(out.begin(), out.end(),
            [](const HookCost& a, const HookCost& b) { return a.milliseconds > b.milliseconds; });
  if (out.size() > n) out.resize(n);
  return out;
}

void Engine::run(int frames) {
  for (int i = 0; i < frames && !quitRequested(); ++i)
    step();
}

void Engine::step(float realSeconds) {
  // Also runs after profiling is switched off, until both maps are empty, so old figures disappear
  // after two steps.
  if (profiling_ || !profileFrame_.empty() || !profileLast_.empty()) {
    profileLast_.swap(profileFrame_);
    profileFrame_.clear();
  }
  // 1. time and input
  time_.beginFrame(realSeconds);
  std::vector<InputEvent> events;
  if (inputSource_) inputSource_->poll(time_.frameCount(), events);
  // Polled events come before queued ones, and onRawInput sees the merged list before input_ takes
  // it.
  events.insert(events.end(), queuedInput_.begin(), queuedInput_.end());
  queuedInput_.clear();
  if (onRawInput && !events.empty()) onRawInput(time_.frameCount(), events);
  input_.beginFrame(events, realSeconds);
  scenes_.advance(realSeconds);
  runStarts();

  // 2. fixed steps
  while (time_.nextFixedStep()) {
    time_.setInFixedStep(true);
    runHookList(fixedList_, &Component::fixedUpdate);
    // Service loops go by index because a callback may add a service, and that insertion could
    // invalidate iterators.
    for (size_t i = 0; i < serviceOrder_.size(); ++i)
      serviceOrder_[i]->fixedStep();
    sequences_.afterFixedStep();
    time_.setInFixedStep(false);
  }

  // 3. update
  runStarts();
  // The runStarts just before lets a component that starts now also get its first update in this
  // frame.
  runHookList(updateList_, &Component::update);
  sequences_.afterUpdate();
  for (size_t i = 0; i < serviceOrder_.size(); ++i)
    serviceOrder_[i]->frameUpdate();

  // 4. animation
  for (size_t i = 0; i < serviceOrder_.size(); ++i)
    serviceOrder_[i]->animate();

  // 5. late update, cameras, drawing
  runHookList(lateList_, &Component::lateUpdate);
  for (size_t i = 0; i < serviceOrder_.size(); ++i)
    serviceOrder_[i]->lateFrame();
  // Headless runs skip drawing only; lateFrame has still been called on every service.
  if (!config_.headless)
    for (size_t i = 0; i < serviceOrder_.size(); ++i)
      serviceOrder_[i]->render();

  // 6. deferred destroys, scene switch
  if (!delayedDestroys_.empty()) {
    std::vector<GameObject*> due;
    for (GameObject* o : delayedDestroys_)
      if (!o->destroyed_ && time_.timeExact() + 1e-9 >= o->destroyAt_) due.push_back(o);
    for (GameObject* o : due)
      destroy(*o);
  }
  flushDestroys();
  compactLists();
  for (size_t i = 0; i < serviceOrder_.size(); ++i)
    serviceOrder_[i]->endFrame();
  // Comes last, so a switch requested during the frame takes effect only after the hooks and
  // endFrame calls are done.
  scenes_.applyPendingSwitch();
}

void Engine::applicationQuit() {
  // The hooks and the flush below happen once, however often this is called.
  if (quitHooksRun_) return;
  quitHooksRun_ = true;
  for (auto& o : objects_) {
    if (o->destroyed_) continue;
    o->forEachWithHook(Hook::OnApplicationQuit, [](Component& c) { c.onApplicationQuit(); });
  }
  // Flushed after the hooks so that preferences they write are saved too; prefs_ is tested
  // directly, so a store nobody used is not created here.
  if (prefs_) {
    if (IoResult r = prefs_->flush(); !r) log_.error("preference store: " + r.error);
  }
}

}  // namespace drovan
