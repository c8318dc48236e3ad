#pragma once
// AnimationService: the animation phase of the frame (after update, before lateUpdate). Every
// enabled Animator on an active object steps once (state machine, curves, events, root motion)
// in the order the animators were enabled; then every one of them runs its IK pass. Animators
// join in onEnable and leave in onDisable; animators enabled during the phase wait a frame.
// It installs the timeline's animation track driver (unless one is set already): a track
// bound to an object with an Animator plays each clip's state on it at the clip's local time,
// blended by the clip's weight (Animator::playFromTimeline).

#include <cstddef>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

namespace drovan {

class Animator;
class Engine;

class AnimationService : public EngineService {
 public:
  explicit AnimationService(Engine& engine);

  void animate() override;

  /// Joins the animation phase (idempotent).
  void add(Animator& animator);
  /// Leaves it (safe during the phase).
  void remove(Animator& animator);
  /// Animators currently taking part.
  size_t animatorCount() const;
  Engine& engine() const { return *engine_; }

 private:
  struct Entry {
    Animator* raw;
    Ref<Animator> ref;
  };
  Engine* engine_;
  std::vector<Entry> animators_;
  bool running_ = false;
};

}  // namespace drovan
