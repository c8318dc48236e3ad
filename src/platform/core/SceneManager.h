#pragma once
// SceneManager: the build list (scene names with their builders and indices), the active scene,
// immediate loads (done at the end of the frame), background loads with held activation, and
// reloads. Unknown names are logged and change nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drovan {

class Engine;

/// Builds a scene's objects into the engine (called with awakes held until it returns).
using SceneBuilder = std::function<void(Engine&)>;

/// A background scene load. Progress runs to 0.9 while the scene is prepared; while
/// allowSceneActivation is false it stops there, and once allowed the scene replaces the
/// active one at the end of a frame, progress becomes 1 and isDone true.
struct AsyncOperation {
  std::string sceneName;
  int buildIndex = -1;
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
  double elapsed = 0.0;  // real seconds spent loading
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  bool isValid() const { return buildIndex >= 0; }
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  /// Appends a scene to the build list; its index is its position. A repeated name replaces
  /// the builder and keeps the index.
  void add(std::string name, SceneBuilder builder);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  /// Index of the named scene, or -1.
  int indexOf(std::string_view name) const;
  /// Name at `index`, or "" when out of range.
  std::string nameAt(int index) const;

  /// The scene now loaded (invalid before the first load).
  const SceneInfo& activeScene() const { return active_; }
  /// Scenes loaded so far, the same one loaded again included (a restart is a new load).
  int loadsSoFar() const { return loads_; }

  /// Loads the scene at the end of this frame; false (and an error line) when unknown.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  /// Starts a background load; nullptr (and an error line) when unknown.
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
  /// Loads the active scene again, by its build index.
  bool reloadActiveScene() { return loadScene(active_.buildIndex); }
  /// Seconds of real time a background load takes to reach 0.9 (tunable for tests).
  float backgroundLoadSeconds = 0.5f;
  /// True when a switch will happen at the end of this frame.
  bool switchPending() const { return pendingIndex_ >= 0; }

  // --- engine side ---
  /// Advances background loads by a frame of `realSeconds`.
  void advance(float realSeconds);
  /// Performs a due switch; returns true when the scene changed.
  bool applyPendingSwitch();
  /// Loads the scene right now (used for the first scene of a run and by tests).
  bool loadNow(int buildIndex);

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  void switchTo(int index);
  /// Index of the named scene, or -1 with an error line.
  int findForLoad(std::string_view name) const;
  /// True for an index in the build list; false with an error line.
  bool checkIndexForLoad(int buildIndex) const;

  Engine& engine_;
  std::vector<Entry> scenes_;
  SceneInfo active_;
  int loads_ = 0;
  int pendingIndex_ = -1;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  std::vector<std::shared_ptr<AsyncOperation>> loading_;
};

}  // namespace drovan
