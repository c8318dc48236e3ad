#pragma once
// CameraService: the engine's register of cameras, virtual cameras, directors and
// post-process volumes. It runs the directors (lateFrame for LateUpdate mode, fixedStep for
// FixedUpdate mode; order 100, after physics and navigation) and answers "which is the main
// camera" and "is this seen by any camera". The renderer draws cameras() in depth order.

#include <cstdint>
#include <vector>

#include "platform/camera/PostProcessVolume.h"
#include "platform/core/EngineService.h"
#include "platform/math/Bounds.h"

namespace drovan {

class Engine;
class Camera;
class VirtualCamera;
class CameraDirector;

class CameraService : public EngineService {
 public:
  explicit CameraService(Engine& engine) : engine_(engine) {}
  int order() const override { return 100; }
  void fixedStep() override;
  void lateFrame() override;

  /// The first enabled camera tagged "MainCamera" or flagged isMain, by enable order; nullptr.
  Camera* main() const;
  /// Enabled cameras sorted by depth (ties by enable order).
  std::vector<Camera*> cameras() const;
  /// Enabled virtual cameras in enable order.
  const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }
  /// Enabled post-process volumes.
  const std::vector<PostProcessVolume*>& postProcessVolumes() const { return volumes_; }
  /// The look the volumes give a camera at `eye`: from the neutral look, the values each
  /// volume with some weight there sets laid over what the others gave by that weight, lowest
  /// priority first (ties by enable order).
  PostProcessLook postProcessLookAt(Vector3 eye) const;
  /// The first enabled director, or nullptr.
  CameraDirector* director() const { return directors_.empty() ? nullptr : directors_.front(); }
  /// True when an enabled camera that draws `layer` sees part of the world box.
  bool isVisibleToAnyCamera(const Bounds& bounds, int layer = 0) const;

  // --- component side ---
  void add(Camera& c);
  void remove(Camera& c);
  void add(VirtualCamera& v);
  void remove(VirtualCamera& v);
  void add(CameraDirector& d);
  void remove(CameraDirector& d);
  void add(PostProcessVolume& p);
  void remove(PostProcessVolume& p);
  /// A number that grows with each enable (ties of priority go to the larger).
  uint64_t nextEnableOrder() { return ++enableCounter_; }

 private:
  Engine& engine_;
  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  std::vector<CameraDirector*> directors_;
  std::vector<PostProcessVolume*> volumes_;
  uint64_t enableCounter_ = 0;
};

}  // namespace drovan
