/*
 * Blends two camera states field by field with one shared t, clamped once up front, so a t of 1.5
 * gives b's values and pose and lens arrive together.
 */
#include "platform/camera/CameraState.h"

namespace drovan {

CameraState CameraState::lerp(const CameraState& a, const CameraState& b, float t) {
  t = Mathf::clamp01(t);
  CameraState s;
  s.position = Vector3::lerp(a.position, b.position, t);
  s.rotation = Quaternion::slerp(a.rotation, b.rotation, t);
  s.fieldOfView = Mathf::lerp(a.fieldOfView, b.fieldOfView, t);
  s.orthographicSize = Mathf::lerp(a.orthographicSize, b.orthographicSize, t);
  s.nearClipPlane = Mathf::lerp(a.nearClipPlane, b.nearClipPlane, t);
  s.farClipPlane = Mathf::lerp(a.farClipPlane, b.farClipPlane, t);
  return s;
}

}  // namespace drovan
