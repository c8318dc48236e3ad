/*
 * Computes a camera's wanted view on each update: follow moves the body, look-at turns it from the
 * moved position, and shake is added last, to state_ alone. The unshaken pose is kept in the
 * transform, so damping continues from what the previous update wrote there. previousValid_ tells
 * whether that pose may be damped from; enabling and snap() clear it.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"

namespace drovan {

namespace {

// Share of a gap closed in `dt` when `seconds` close 99 % of it (0 seconds: all of it).
float dampShare(float seconds, float dt) {
  if (seconds <= 0.0f || dt <= 0.0f) return 1.0f;
  // The share left open is 0.01^(dt / seconds), which multiplies across steps, so the frame rate
  // does not change the result: with seconds 1, a step of 0.5 leaves 0.1 of the gap and a second
  // one leaves 0.01.
  return 1.0f - std::pow(0.01f, dt / seconds);
}

Quaternion yawOf(Quaternion q) {
  Vector3 f = q * Vector3::forward();
  f.y = 0.0f;
  // A target facing straight up or down has no horizontal heading to normalise, so world axes are
  // used.
  if (f.sqrMagnitude() < 1e-10f) return Quaternion::identity();
  return Quaternion::lookRotation(f.normalized(), Vector3::up());
}

// Perlin value around 0 in -1..1 for one shake channel.
float shake(float t, float seed, int channel) {
  // Channels sample the noise 17.31 apart so that the axes do not move in step; a sample of 0.75
  // becomes 0.5.
  return (Mathf::perlinNoise(t, seed + static_cast<float>(channel) * 17.31f) - 0.5f) * 2.0f;
}

}  // namespace

void VirtualCamera::onEnable() {
  CameraService& s = engine().service<CameraService>();
  enableOrder_ = s.nextEnableOrder();
  // A seed per camera so two shaking cameras do not shake in step.
  noiseSeed_ = static_cast<float>(objectHandle().index % 997) * 3.37f + 0.5f;
  previousValid_ = false;
  s.add(*this);
}

void VirtualCamera::onDisable() {
  if (auto* s = engine().findService<CameraService>()) s->remove(*this);
}

bool VirtualCamera::isLive() const {
  auto* s = engine().findService<CameraService>();
  if (!s) return false;
  CameraDirector* d = s->director();
  if (!d) return false;
  return d->activeVirtualCamera() == this || (d->isBlending() && d->blendingFrom() == this);
}

void VirtualCamera::updateState(float deltaTime) {
  Transform& t = transform();
  Vector3 pos = t.position();
  Quaternion rot = t.rotation();

  if (GameObject* target = follow.get()) {
    const Transform& ft = target->transform();
    Quaternion frame = Quaternion::identity();
    if (followSpace == FollowSpace::Target) frame = ft.rotation();
    if (followSpace == FollowSpace::TargetYaw) frame = yawOf(ft.rotation());
    const Vector3 wanted = ft.position() + frame * followOffset;
    if (previousValid_) {
      // The gap is expressed in the follow frame so that each damping value acts along its own
      // axis there, then it is turned back to world axes when added.
      Vector3 gap = Quaternion::inverse(frame) * (wanted - pos);
      gap.x *= dampShare(positionDamping.x, deltaTime);
      gap.y *= dampShare(positionDamping.y, deltaTime);
      gap.z *= dampShare(positionDamping.z, deltaTime);
      pos = pos + frame * gap;
    } else {
      pos = wanted;
    }
    t.setPosition(pos);
  }

  if (GameObject* target = lookAt.get()) {
    const Vector3 dir = target->transform().position() + lookAtOffset - pos;
    // With the camera on top of its aim point there is no direction to face, so the current
    // rotation stays.
    if (dir.sqrMagnitude() > 1e-10f) {
      const Quaternion wanted = Quaternion::lookRotation(dir.normalized(), Vector3::up());
      rot = previousValid_ ? Quaternion::slerp(rot, wanted, dampShare(rotationDamping, deltaTime))
                           : wanted;
      t.setRotation(rot);
    }
  }
  previousValid_ = true;

  state_.position = pos;
  state_.rotation = rot;
  state_.fieldOfView = fieldOfView;
  state_.orthographicSize = orthographicSize;
  state_.nearClipPlane = nearClipPlane;
  state_.farClipPlane = farClipPlane;

  if (noiseAmplitudeGain != 0.0f) {
    // The absolute value keeps noise time moving forwards even with a negative gain, and it stands
    // still while the amplitude gain is 0.
    noiseTime_ += std::fabs(deltaTime * noise.frequency * noiseFrequencyGain);
    const float g = noiseAmplitudeGain;
    const Vector3 turn{shake(noiseTime_, noiseSeed_, 0) * noise.rotationAmplitude.x * g,
                       shake(noiseTime_, noiseSeed_, 1) * noise.rotationAmplitude.y * g,
                       shake(noiseTime_, noiseSeed_, 2) * noise.rotationAmplitude.z * g};
    const Vector3 move{shake(noiseTime_, noiseSeed_, 3) * noise.positionAmplitude.x * g,
                       shake(noiseTime_, noiseSeed_, 4) * noise.positionAmplitude.y * g,
                       shake(noiseTime_, noiseSeed_, 5) * noise.positionAmplitude.z * g};
    // Built from the local pos and rot and not stored in the transform, so the shake never enters
    // the next update's damping.
    state_.position = pos + rot * move;
    state_.rotation = rot * Quaternion::euler(turn);
  }
}

}  // namespace drovan
