#pragma once
// PostProcessVolume: a weighted look laid over the picture of cameras with renderPostProcessing
// (a colour wash, a vignette, a change of saturation: the hunt's scan, a night, a whiteout). A
// global volume applies everywhere; a local one only to cameras inside its box (the object's
// position ± size/2, axis aligned). Volumes apply in priority order, each laying the values it
// sets over what the lower ones made, by its weight at the camera
// (CameraService::postProcessLookAt): one of higher priority at full weight decides the values
// it sets, and leaves the others as they were. The game drives `weight` and reads it back
// as it wrote it.

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

/// What post-processing does to a camera's picture.
struct PostProcessLook {
  /// A colour laid over the picture; its alpha is how strongly (0: none).
  Color wash = Color::clear();
  /// Darkening toward the edges, 0 none .. 1 strongest.
  float vignette = 0.0f;
  /// 1 the colours as drawn, 0 grey, above 1 richer (up to 2).
  float saturation = 1.0f;

  /// True when the look leaves the picture as it is.
  bool isNeutral() const { return wash.a <= 0.0f && vignette <= 0.0f && saturation == 1.0f; }
};

/// The values one volume sets; those it leaves unset keep what the volumes under it gave.
struct PostProcessOverrides {
  std::optional<Color> wash;
  std::optional<float> vignette;
  std::optional<float> saturation;

  /// `under` with these values laid over it by `weight` (clamped to 0..1); a wash fades in and
  /// out through its alpha, keeping its colour.
  PostProcessLook over(const PostProcessLook& under, float weight) const;
};

class PostProcessVolume : public Component {
 public:
  /// Strength of the volume, meant to be 0..1; stored as written (effectiveWeight clamps).
  float weight = 1.0f;
  bool isGlobal = true;
  /// Size of a local volume's box, world units.
  Vector3 size{10.0f, 10.0f, 10.0f};
  /// Higher-priority volumes are applied over lower ones.
  float priority = 0.0f;
  /// The values this volume sets, as they are at full weight.
  PostProcessOverrides look;
  /// A name for tools and logs; the look is `look`.
  std::string profile;

  void onEnable() override;
  void onDisable() override;

  /// weight clamped into 0..1, or 0 when the volume is disabled or inactive.
  float effectiveWeight() const;
  /// effectiveWeight() for a camera at `point` (0 outside a local volume's box).
  float weightAt(Vector3 point) const;

 private:
  friend class CameraService;
  uint64_t enableOrder_ = 0;
};

}  // namespace drovan
