/*
 * Keeps a list of named scene builders and runs one when a scene change falls due. A direct load
 * only records an index in pendingIndex_, and advance puts the oldest ready background load into
 * the same slot. applyPendingSwitch later empties the slot and calls switchTo, which loadNow calls
 * at once. Entries are never removed or reordered, so an index checked at request time still fits
 * when the switch comes.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/HeapRelease.h"

namespace drovan {

void SceneManager::add(std::string name, SceneBuilder builder) {
  for (Entry& e : scenes_) {
    if (e.name == name) {
      e.builder = std::move(builder);
      return;
    }
  }
  scenes_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::indexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::nameAt(int index) const {
  return index >= 0 && index < sceneCount() ? scenes_[static_cast<size_t>(index)].name : "";
}

int SceneManager::findForLoad(std::string_view name) const {
  int index = indexOf(name);
  if (index < 0)
    engine_.log().error("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build list.");
  return index;
}

bool SceneManager::checkIndexForLoad(int buildIndex) const {
  if (buildIndex >= 0 && buildIndex < sceneCount()) return true;
  engine_.log().error("Scene with build index " + std::to_string(buildIndex) +
                      " couldn't be loaded because it is not in the build list.");
  return false;
}

bool SceneManager::loadScene(std::string_view name) {
  int index = findForLoad(name);
  // An index of -1 stops here, so an unknown name logs one error instead of two.
  return index >= 0 && loadScene(index);
}

bool SceneManager::loadScene(int buildIndex) {
  if (!checkIndexForLoad(buildIndex)) return false;
  pendingIndex_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
  int index = findForLoad(name);
  return index >= 0 ? loadSceneAsync(index) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
  if (!checkIndexForLoad(buildIndex)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = nameAt(buildIndex);
  op->buildIndex = buildIndex;
  loading_.push_back(op);
  return op;
}

void SceneManager::advance(float realSeconds) {
  // Loads finish in the order they were started; a held one holds those behind it.
  for (size_t i = 0; i < loading_.size(); ++i) {
    AsyncOperation& op = *loading_[i];
    op.elapsed += realSeconds;
    // With 0.5 seconds set, 0.25 elapsed gives 0.45; a setting of zero or less gives 0.9 at once.
    // Loads further back gain time too, so one may be ready as soon as it becomes first.
    float prepared = backgroundLoadSeconds > 0.0f
                         ? static_cast<float>(op.elapsed / backgroundLoadSeconds) * 0.9f
                         : 0.9f;
    // The outer max keeps progress from falling if backgroundLoadSeconds is raised midway.
    op.progress = std::max(op.progress, std::min(0.9f, prepared));
    // A switch already pending is not replaced; the load stays queued and tries again on a later
    // advance.
    if (i == 0 && op.progress >= 0.9f && op.allowSceneActivation && pendingIndex_ < 0) {
      pendingIndex_ = op.buildIndex;
      pendingAsync_ = loading_[i];
    }
  }
}

bool SceneManager::applyPendingSwitch() {
  if (pendingIndex_ < 0) return false;
  int index = pendingIndex_;
  // Cleared before switchTo, so a load requested by the builder survives as the next pending
  // switch.
  pendingIndex_ = -1;
  std::shared_ptr<AsyncOperation> done = std::move(pendingAsync_);
  pendingAsync_.reset();
  if (done) std::erase(loading_, done);
  switchTo(index);
  if (done) {
    // Set after switchTo, so holders of the operation see isDone only once the scene is built.
    done->progress = 1.0f;
    done->isDone = true;
  }
  return true;
}

bool SceneManager::loadNow(int buildIndex) {
  if (!checkIndexForLoad(buildIndex)) return false;
  switchTo(buildIndex);
  return true;
}

void SceneManager::switchTo(int index) {
  for (EngineService* s : engine_.serviceList())
    s->sceneUnloading();
  engine_.unloadSceneObjects();
  // Set before the builder runs, so activeScene already names the new scene there.
  active_ = {nameAt(index), index};
  ++loads_;
  // Copy the builder: a builder may register scenes while it runs.
  SceneBuilder builder = scenes_[static_cast<size_t>(index)].builder;
  engine_.beginBuild();
  if (builder) builder(engine_);
  engine_.endBuild();
  // Indexed and re-read each turn, so the list may grow while sceneLoaded runs.
  for (size_t i = 0; i < engine_.serviceList().size(); ++i)
    engine_.serviceList()[i]->sceneLoaded();
  // The old scene is gone and the new one built: what their building freed goes back.
  releaseFreeHeap();
  engine_.log().info("scene loaded: " + active_.name);
}

}  // namespace drovan
