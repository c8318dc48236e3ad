#pragma once
// CameraDirector: sits on the object of the main camera (beside its Camera) and hands that
// camera to the live virtual camera: the enabled VirtualCamera of highest priority, ties going
// to the most recently enabled. A change of live camera starts a blend from what the camera
// showed to the new one over `defaultBlendTime` seconds (0 = a cut), eased in and out, unless
// `customBlends` names that pair of cameras (by their objects' names): then that blend's time
// and style. A blend interrupted by another change starts from the pose shown at that moment.
//
// When it updates (`updateMode`): LateUpdate, once per frame after the lateUpdate hooks
// (CameraService::lateFrame); FixedUpdate, once per fixed step after physics
// (CameraService::fixedStep); Manual, only through manualUpdate(). Blends advance by game time
// (frozen at time scale 0) unless `ignoreTimeScale` is set.

#include <string>
#include <vector>

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Camera;
class VirtualCamera;

enum class CameraUpdateMode { LateUpdate, FixedUpdate, Manual };
/// Easing of a blend.
enum class CameraBlendStyle { Cut, EaseInOut, Linear };

/// The blend of one pair of virtual cameras, by the names of their objects.
struct CameraBlend {
  /// The camera blended away from; "" for any camera.
  std::string from;
  /// The camera blended to; "" for any camera.
  std::string to;
  /// Seconds; 0 cuts.
  float time = 2.0f;
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
};

class CameraDirector : public Component {
 public:
  /// Seconds a change of live camera takes; 0 cuts.
  float defaultBlendTime = 2.0f;
  CameraBlendStyle defaultBlendStyle = CameraBlendStyle::EaseInOut;
  /// Blends for particular pairs, beside the default: a pair naming both cameras wins over one
  /// naming only the camera blended to, which wins over one naming only the camera left; among
  /// equals the first listed. Pairs that match nothing leave the default.
  std::vector<CameraBlend> customBlends;
  CameraUpdateMode updateMode = CameraUpdateMode::LateUpdate;
  /// Blend with real time instead of game time.
  bool ignoreTimeScale = false;

  void onEnable() override;
  void onDisable() override;

  /// One update of `deltaTime` seconds (negative: this frame's game or real time, by
  /// `ignoreTimeScale`). Works in any update mode.
  void manualUpdate(float deltaTime = -1.0f);
  /// The camera this director drives (the Camera on its object), or nullptr.
  Camera* outputCamera() const;

  /// The live virtual camera (the blend's destination while blending), or nullptr.
  VirtualCamera* activeVirtualCamera() const { return active_.get(); }
  /// The camera being blended away from, or nullptr (also after a snapshot start).
  VirtualCamera* blendingFrom() const { return from_.get(); }
  /// A blend is under way (one whose last 0.1 ms is left counts as done, so frame times that
  /// add up to the blend time in float arithmetic end it).
  bool isBlending() const {
    return blendDuration_ > 0.0f && blendElapsed_ + 1e-4f < blendDuration_;
  }
  /// Seconds of the current blend left (0 when not blending).
  float blendTimeRemaining() const;
  /// Length of the current blend in seconds (0 when not blending).
  float blendDuration() const { return isBlending() ? blendDuration_ : 0.0f; }
  /// 0..1 through the current blend, eased (1 when not blending).
  float blendWeight() const;
  /// The blend a change from `from` (the camera that was live, or the destination of a blend
  /// cut short; null for none) to `to` takes: the best matching customBlends entry, else the
  /// default.
  CameraBlend blendFor(const VirtualCamera* from, const VirtualCamera& to) const;
  /// What the output camera was given at the last update.
  const CameraState& outputState() const { return output_; }

 private:
  void step(float deltaTime);
  VirtualCamera* pickLive() const;

  Ref<VirtualCamera> active_;
  Ref<VirtualCamera> from_;
  CameraState fromSnapshot_;
  CameraState output_;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  CameraBlendStyle blendStyle_ = CameraBlendStyle::EaseInOut;
  bool hasOutput_ = false;
  bool hadActive_ = false;
};

}  // namespace drovan
