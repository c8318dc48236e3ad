/*
 * Registers volumes with the CameraService while they are enabled and works out how one volume's
 * values blend over a look. The service asks weightAt() for the strength at the eye and passes it
 * to over(), volume by volume.
 */
#include "platform/camera/PostProcessVolume.h"

#include <cmath>

#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"

namespace drovan {

void PostProcessVolume::onEnable() {
  CameraService& cams = engine().service<CameraService>();
  // A fresh number on each enable puts a re-enabled volume above others of equal priority.
  enableOrder_ = cams.nextEnableOrder();
  cams.add(*this);
}

void PostProcessVolume::onDisable() {
  if (auto* s = engine().findService<CameraService>()) s->remove(*this);
}

PostProcessLook PostProcessOverrides::over(const PostProcessLook& under, float weight) const {
  const float t = Mathf::clamp01(weight);
  PostProcessLook out = under;
  if (wash) {
    // A wash fading in keeps its colour and grows its alpha (no grey half-way colour).
    const float a0 = under.wash.a, a1 = wash->a;
    // Colours mix only when both sides have some alpha. Red with alpha 0.8 over a clear wash at
    // weight 0.5 gives pure red with alpha 0.4.
    const Color rgb = a0 <= 0.0f   ? *wash
                      : a1 <= 0.0f ? under.wash
                                   : Color::lerp(under.wash, *wash, t);
    out.wash = {rgb.r, rgb.g, rgb.b, a0 + (a1 - a0) * t};
  }
  if (vignette) out.vignette = Mathf::lerp(under.vignette, *vignette, t);
  if (saturation) out.saturation = Mathf::lerp(under.saturation, *saturation, t);
  return out;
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
