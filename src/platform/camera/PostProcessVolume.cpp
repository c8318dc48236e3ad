/*
 * Keeps the volume registered with the CameraService between onEnable and onDisable, and works out
 * how strongly it acts at a given point.
 */
#include "platform/camera/PostProcessVolume.h"

#include <cmath>

#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"

namespace drovan {

void PostProcessVolume::onEnable() {
  engine().service<CameraService>().add(*this);
}

void PostProcessVolume::onDisable() {
  // Uses findService rather than service, so disabling does nothing when there is no camera
  // service.
  if (auto* s = engine().findService<CameraService>()) s->remove(*this);
}

float PostProcessVolume::effectiveWeight() const {
  return isActiveAndEnabled() ? Mathf::clamp01(weight) : 0.0f;
}

float PostProcessVolume::weightAt(Vector3 point) const {
  if (isGlobal) return effectiveWeight();
  const Bounds box(transform().position(), size);
  return box.contains(point) ? effectiveWeight() : 0.0f;
}

}  // namespace drovan
