#pragma once
// VirtualCamera: a wanted view that the CameraDirector hands the main camera to. The live
// virtual camera is the enabled one of highest priority (ties: the most recently enabled).
//
// Each director update a virtual camera computes its state:
//   body: with a `follow` target the camera sits at the target + `followOffset`, the offset
//         taken in `followSpace` (default: the target's heading, world up kept); without one
//         its own transform places it;
//   aim:  with a `lookAt` target it turns to look at the target + `lookAtOffset` (world);
//         without one its own rotation is kept;
//   noise: Perlin shake of `noiseAmplitudeGain` × the profile amplitudes at
//         `noiseFrequencyGain` × the profile frequency, applied on top (never written back).
// The body and aim results (without noise) are written to the camera's own transform, so game
// code can read where it is and a camera without targets can be placed by hand.

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace drovan {

/// Frame the follow offset is expressed in.
enum class FollowSpace {
  World,      ///< world axes
  Target,     ///< the target's full rotation
  TargetYaw,  ///< the target's heading only (its yaw), world up kept
};

/// Shape of the shake that the gains scale.
struct NoiseProfile {
  /// Peak position offsets along the camera's own axes, world units.
  Vector3 positionAmplitude{0.05f, 0.05f, 0.0f};
  /// Peak rotation offsets about the camera's own x (pitch), y (yaw) and z (roll), degrees.
  Vector3 rotationAmplitude{0.6f, 0.6f, 0.3f};
  /// Cycles per second at frequency gain 1.
  float frequency = 1.0f;
};

class VirtualCamera : public Component {
 public:
  /// Higher wins; any integer.
  int priority = 10;
  /// Object whose placement the camera follows (null: the camera's own position is used).
  Ref<GameObject> follow;
  /// Object the camera turns to face (null: the camera's own rotation is used).
  Ref<GameObject> lookAt;
  /// Camera position relative to the follow target, in `followSpace`.
  Vector3 followOffset{0.0f, 0.0f, -10.0f};
  FollowSpace followSpace = FollowSpace::TargetYaw;
  /// World offset added to the look-at target's position.
  Vector3 lookAtOffset;
  /// Seconds to close 99 % of a position gap, per axis of the follow space (0 = rigid).
  Vector3 positionDamping;
  /// Seconds to close 99 % of a turn (0 = rigid).
  float rotationDamping = 0.0f;
  /// Shake amplitude multiplier (0 = no shake).
  float noiseAmplitudeGain = 0.0f;
  /// Shake speed multiplier.
  float noiseFrequencyGain = 1.0f;
  NoiseProfile noise;
  /// Lens handed to the camera while this one is live.
  float fieldOfView = 60.0f;
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  void onEnable() override;
  void onDisable() override;

  /// Last computed state, noise included (valid after the first director update).
  const CameraState& state() const { return state_; }
  /// Recomputes the state for a step of `deltaTime` seconds (the director calls this).
  void updateState(float deltaTime);
  /// Forgets the damping history: the next update snaps to the wanted pose.
  void snap() { previousValid_ = false; }
  /// The director currently shows this camera (alone or as one side of a blend).
  bool isLive() const;
  /// Order of the last enable, for priority ties (later = larger).
  uint64_t enableOrder() const { return enableOrder_; }

 private:
  friend class CameraService;
  CameraState state_;
  bool previousValid_ = false;
  float noiseTime_ = 0.0f;
  float noiseSeed_ = 0.0f;
  uint64_t enableOrder_ = 0;
};

}  // namespace drovan
