#pragma once
// peekAroundCut: the peek camera rig, made at a peek spot for one peek. While its camera is live
// it draws Keld to the spot (across the ground) and turns him to its facing, holding his body
// still; the pivot turns with the player's left and right input within its limits. Once its
// camera's priority is dropped it waits a second and removes itself.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace drovan {

class VirtualCamera;

class peekAroundCut : public Component {
 public:
  /// Where Keld stands while peeking.
  Ref<GameObject> keldPosRef;
  /// Keld's figure.
  Ref<GameObject> ogKeld;
  /// Where his head looks.
  Ref<GameObject> lookP;
  /// The peek camera's pivot.
  Ref<GameObject> pivot;
  /// The rig's camera.
  Ref<VirtualCamera> cam;
  /// Seconds since the peek ended.
  float bye = 0.0f;
  /// Pivot yaw, degrees.
  float Ymov = 0.0f;
  /// Lowest and highest Ymov.
  Vector2 Ylimit{-60.0f, 60.0f};

  void awake() override;
  void update() override;
};

}  // namespace drovan
