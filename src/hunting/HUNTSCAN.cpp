// HUNTSCAN: the scan's fade of slow motion, volume weight and health bars.

#include "hunting/HUNTSCAN.h"

#include <algorithm>

#include "hunting/HuntingUIAdditional.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace drovan {

// The volume is looked up on this object only when none was assigned, and its weight starts at 0
// to match `blend_`.
void HUNTSCAN::start() {
  if (!HUA) HUA = engine().findObjectOfType<HuntingUIAdditional>();
  // The look rides the main camera, at its eye.
  if (Camera* cam = Camera::main(engine()); cam && &cam->gameObject() != &gameObject()) {
    transform().setParent(&cam->transform(), false);
    transform().setLocalPosition({});
    transform().setLocalEulerAngles({});
    cam->renderPostProcessing = true;
  }
  if (!volume) volume = getComponent<PostProcessVolume>();
  if (volume) volume->weight = 0.0f;
}

// Only the target changes here. `update` does the fading, so a switch in mid-fade turns back from
// the current blend without a jump.
void HUNTSCAN::setScan(bool on) {
  scan_ = on;
  if (anim) anim->setBool("scan", on);
}

void HUNTSCAN::update() {
  // A `fadeSeconds` of 0 or less makes the switch in one frame. At 0.35, a frame of 0.035 s moves
  // the blend by 0.1.
  const float step = fadeSeconds > 0.0f ? time().unscaledDeltaTime() / fadeSeconds : 1.0f;
  blend_ = Mathf::clamp01(blend_ + (scan_ ? step : -step));
  sloMO = Mathf::lerp(1.0f, slowest, blend_);
  scanOn = blend_ >= 0.5f;
  if (volume) volume->weight = blend_;
}

}  // namespace drovan
