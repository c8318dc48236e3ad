#pragma once
// Small scenes for the animation tests: an engine, an object with an Animator, and components
// that record the animation hooks they receive.

#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Core.h"

namespace drovan::animtest {

/// Records events, root-motion calls and IK calls on its object.
struct AnimRecorder : Component {
  std::vector<std::string> events;  // stringParameter, or functionName when it is empty
  std::vector<AnimationEvent> raw;
  int moves = 0;
  std::vector<int> ikLayers;
  void onAnimEvent(const AnimationEvent& e) override {
    raw.push_back(e);
    events.push_back(e.stringParameter.empty() ? e.functionName : e.stringParameter);
  }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& e : events)
      n += e == name;
    return n;
  }
};

/// Takes root motion itself, as the riders do: remembers what the animator offered.
struct MoveTaker : Component {
  Animator* anim = nullptr;
  std::vector<Vector3> deltas;
  void onAnimatorMove() override { deltas.push_back(anim->deltaPosition()); }
};

/// A scene with one animated object.
struct Scene {
  Engine engine;
  GameObject& object;
  Animator& anim;
  explicit Scene(std::shared_ptr<const AnimatorController> c, std::string name = "actor")
      : object(engine.createObject(std::move(name))),
        anim(object.addComponent<Animator>(std::move(c))) {}
  /// Runs frames of `seconds` each.
  void run(int frames, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i)
      engine.step(seconds);
  }
};

}  // namespace drovan::animtest
