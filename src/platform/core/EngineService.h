#pragma once
// EngineService: a subsystem that lives beside the scene (physics world, navigation, animation,
// cameras, audio, rendering). Created on first use through Engine::service<S>(), which
// constructs S(Engine&). The engine calls each phase once per frame (fixedStep once per fixed
// step), in the frame order documented in Component.h; services of one phase run by order(),
// then by creation.

namespace drovan {

class EngineService {
 public:
  virtual ~EngineService() = default;
  /// Lower runs earlier within a phase.
  virtual int order() const { return 0; }
  /// After the fixedUpdate hooks of a fixed step (physics steps and reports contacts here).
  virtual void fixedStep() {}
  /// After the update hooks and the sequences of the frame (navigation agents move here).
  virtual void frameUpdate() {}
  /// Animation: state machines, events, root motion, inverse kinematics.
  virtual void animate() {}
  /// After the lateUpdate hooks (the camera director picks and blends here).
  virtual void lateFrame() {}
  /// Drawing, windowed runs only.
  virtual void render() {}
  /// After deferred destroys, before a scene switch.
  virtual void endFrame() {}
  /// The scene's objects are about to go.
  virtual void sceneUnloading() {}
  /// A new scene has been built and its components have awoken.
  virtual void sceneLoaded() {}
};

}  // namespace drovan
