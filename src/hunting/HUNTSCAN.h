#pragma once
// HUNTSCAN: the scan's look on the main camera. While "scan" is on, it fades in over a short
// moment: time slows toward `slowest` (`sloMO`, which the interface multiplies into the time
// scale), the post-processing volume under the camera gains weight (the animals light up by it
// through their "_stealthM" value) and, once it is mostly in, `scanOn` shows the health bars.
// It fades out the same way. The fade runs on real time, so the slow motion cannot slow it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Animator;
class HuntingUIAdditional;
class PostProcessVolume;

class HUNTSCAN : public Component {
 public:
  /// The health bars are visible.
  bool scanOn = false;
  /// Time-scale factor of the scan (1 when off).
  float sloMO = 1.0f;
  /// An animation controller with the bool "scan", when the scene gives one; it mirrors the
  /// scan flag so the scene's own effects can follow it.
  Ref<Animator> anim;
  Ref<HuntingUIAdditional> HUA;
  /// The volume whose weight the scan drives (found under the camera when unset).
  Ref<PostProcessVolume> volume;
  /// Time scale at the full scan.
  float slowest = 0.35f;
  /// Real seconds the look takes to come in or go out.
  float fadeSeconds = 0.35f;

  void start() override;
  void update() override;

  /// Turns the scan on or off (the interface sets it each frame).
  void setScan(bool on);
  bool scan() const { return scan_; }
  /// How far the look has come in, 0..1.
  float blend() const { return blend_; }

 private:
  bool scan_ = false;
  float blend_ = 0.0f;
};

}  // namespace drovan
