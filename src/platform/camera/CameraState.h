#pragma once
// A camera pose and lens at one moment: what a virtual camera wants and what the director
// blends between.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace drovan {

struct CameraState {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  /// Vertical field of view, degrees (perspective cameras).
  float fieldOfView = 60.0f;
  /// Half the view height in world units (orthographic cameras).
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  /// Interpolates pose and lens: positions and lens linearly, rotations spherically; t clamped.
  static CameraState lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace drovan
