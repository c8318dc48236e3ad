#pragma once
// AnimationService: the animation phase of the frame (after update, before lateUpdate). Every
// enabled Animator on an active object steps once (state machine, curves, events, root motion)
// in the order the animators were enabled; then every one of them runs its IK pass. Animators
// join in onEnable and leave in onDisable; animators enabled during the phase wait a frame.
// It installs the timeline's animation track driver (unless one is set already): a track
// bound to an object with an Animator plays each clip's state on it at the clip's local time,
// blended by the clip's weight (Animator::playFromTimeline).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

namespace drovan {

class Animator;
class Engine;
class GameObject;

/// A float that property curves can drive by name (AnimProperty::Setter). `get` reads the
/// current value on the curve's object (nullopt when that object does not have it, and the
/// curve then leaves it alone); `set` writes the blended value.
struct PropertySetter {
  std::function<std::optional<float>(GameObject&)> get;
  std::function<void(GameObject&, float)> set;
};

class AnimationService : public EngineService {
 public:
  explicit AnimationService(Engine& engine);

  void animate() override;
  /// Before drawing: poses the figures that came into view since their step skipped it.
  void render() override;

  /// Joins the animation phase (idempotent).
  void add(Animator& animator);
  /// Leaves it (safe during the phase).
  void remove(Animator& animator);
  /// Animators currently taking part.
  size_t animatorCount() const;
  Engine& engine() const { return *engine_; }

  /// Adds (or replaces) a setter; both functions are needed. Returns false without them.
  /// Built in: "PostProcessVolume.weight" (the volume on the curve's object) and, for any
  /// material float, "material:PROPERTY" (for example "material:_injSet": the float of the
  /// first material of the object's renderer, in that renderer's own copy of the material,
  /// so one figure's change stays its own; 0 while the material does not hold it).
  bool registerSetter(std::string name, PropertySetter setter);
  /// The setter of that name (made on first use for "material:" names), or nullptr.
  const PropertySetter* findSetter(std::string_view name);

 private:
  struct Entry {
    Animator* raw;
    Ref<Animator> ref;
  };
  Engine* engine_;
  std::vector<Entry> animators_;
  std::unordered_map<std::string, PropertySetter> setters_;
  bool running_ = false;
};

}  // namespace drovan
