#pragma once
// PostProcessVolume: a weighted set of screen effects (colour grading, vignette, the hunt's
// scan look) that the renderer applies to cameras with renderPostProcessing. A global volume
// applies everywhere; a local one only to cameras inside its box (the object's position ±
// size/2, axis aligned). The game drives `weight` and reads it back as it wrote it.

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace drovan {

class PostProcessVolume : public Component {
 public:
  /// Strength of the volume, meant to be 0..1; stored as written (effectiveWeight clamps).
  float weight = 1.0f;
  bool isGlobal = true;
  /// Size of a local volume's box, world units.
  Vector3 size{10.0f, 10.0f, 10.0f};
  /// Higher-priority volumes are applied over lower ones.
  float priority = 0.0f;
  /// Names the effect set the renderer applies ("" = the renderer's default look).
  std::string profile;

  void onEnable() override;
  void onDisable() override;

  /// weight clamped into 0..1, or 0 when the volume is disabled or inactive.
  float effectiveWeight() const;
  /// effectiveWeight() for a camera at `point` (0 outside a local volume's box).
  float weightAt(Vector3 point) const;
};

}  // namespace drovan
