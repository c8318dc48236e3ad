/*
 * Picks one live virtual camera per step and writes its pose and lens to the Camera found on the
 * director, fading between poses when the choice changes. A step first updates the virtual cameras
 * and the blend clock, then picks, starts or ends a blend, and applies the result. The last result
 * is kept in output_, so a blend that is cut short can start from what is on screen.
 */
#include "platform/camera/CameraDirector.h"

#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"

namespace drovan {

void CameraDirector::onEnable() {
  engine().service<CameraService>().add(*this);
}

void CameraDirector::onDisable() {
  if (auto* s = engine().findService<CameraService>()) s->remove(*this);
}

Camera* CameraDirector::outputCamera() const {
  return getComponent<Camera>();
}

float CameraDirector::blendTimeRemaining() const {
  return isBlending() ? blendDuration_ - blendElapsed_ : 0.0f;
}

float CameraDirector::blendWeight() const {
  if (!isBlending()) return 1.0f;
  const float t = Mathf::clamp01(blendElapsed_ / blendDuration_);
  return blendStyle_ == CameraBlendStyle::Linear ? t : Mathf::smoothStep(0.0f, 1.0f, t);
}

// With no source camera, only entries that leave the source empty can match. Among entries of
// equal rank the earliest in the list wins, and without a match the defaults apply.
CameraBlend CameraDirector::blendFor(const VirtualCamera* from, const VirtualCamera& to) const {
  const std::string* fromName = from ? &from->gameObject().name : nullptr;
  const std::string& toName = to.gameObject().name;
  const CameraBlend* best = nullptr;
  int bestRank = 0;
  for (const CameraBlend& b : customBlends) {
    const bool fromAny = b.from.empty(), toAny = b.to.empty();
    if (!fromAny && (!fromName || b.from != *fromName)) continue;
    if (!toAny && b.to != toName) continue;
    // Both named 3, the destination named 2, the source named 1, neither 0.
    const int rank = (!fromAny && !toAny) ? 3 : !toAny ? 2 : !fromAny ? 1 : 0;
    if (!best || rank > bestRank) {
      best = &b;
      bestRank = rank;
    }
  }
  if (best) return *best;
  CameraBlend d;
  d.time = defaultBlendTime;
  d.style = defaultBlendStyle;
  return d;
}

VirtualCamera* CameraDirector::pickLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : engine().service<CameraService>().virtualCameras()) {
    if (!v->isActiveAndEnabled()) continue;
    // At equal priority the camera enabled last wins.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->enableOrder() > best->enableOrder()))
      best = v;
  }
  return best;
}

void CameraDirector::manualUpdate(float deltaTime) {
  if (deltaTime < 0.0f)
    deltaTime = ignoreTimeScale ? time().unscaledDeltaTime() : time().deltaTime();
  step(deltaTime);
}

void CameraDirector::step(float deltaTime) {
  // Every virtual camera moves, live or not, so one that goes live is already in place.
  std::vector<Ref<VirtualCamera>> cams;
  // The list is copied into references before anything is updated, and each one is tested again
  // below, so a camera lost during the updates is skipped.
  for (VirtualCamera* v : engine().service<CameraService>().virtualCameras())
    cams.emplace_back(v);
  for (auto& v : cams)
    if (v && v->isActiveAndEnabled()) v->updateState(deltaTime);

  if (isBlending()) blendElapsed_ += deltaTime;

  VirtualCamera* live = pickLive();
  if (live != active_.get()) {
    if (!live) {
      active_.reset();
      from_.reset();
      blendDuration_ = 0.0f;
      // Clearing this makes the next live camera cut in at once instead of blending from the pose
      // left behind.
      hadActive_ = false;
      return;  // nothing live: the camera stays where it was left
    }
    // The pair's blend, from the camera that was live (the destination of a blend cut short).
    const CameraBlend how = blendFor(active_.get(), *live);
    const bool blend =
        hadActive_ && hasOutput_ && how.time > 0.0f && how.style != CameraBlendStyle::Cut;
    if (blend) {
      // From the pose on screen when a blend is cut short or the old camera is gone.
      if (isBlending() || !active_) {
        from_.reset();
        fromSnapshot_ = output_;
      } else {
        from_ = active_;
        fromSnapshot_ = active_->state();
      }
      // The clock was advanced before the pick, so a new blend starts at exactly 0 and its first
      // step still shows the old pose.
      blendElapsed_ = 0.0f;
      blendDuration_ = how.time;
      blendStyle_ = how.style;
    } else {
      from_.reset();
      blendDuration_ = 0.0f;
    }
    active_ = live;
    hadActive_ = true;
  }
  if (!live) return;

  if (isBlending()) {
    // The source keeps moving while it is active. Once it is disabled or gone, the blend goes on
    // from its last snapshot.
    if (from_ && from_->isActiveAndEnabled()) fromSnapshot_ = from_->state();
    output_ = CameraState::lerp(fromSnapshot_, live->state(), blendWeight());
  } else {
    blendDuration_ = 0.0f;
    from_.reset();
    output_ = live->state();
  }
  hasOutput_ = true;
  if (Camera* cam = outputCamera()) cam->applyState(output_);
}

}  // namespace drovan
