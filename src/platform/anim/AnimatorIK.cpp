// Animator: humanoid bones and the look-at pass.

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace drovan {

// Looks the bone up by its configured name and keeps the result. The cached object counts only
// while it is still below this transform, so a bone that was reparented elsewhere is searched for
// again. A failed search leaves the cache empty and is repeated on the next call.
Transform* Animator::getBoneTransform(HumanBodyBones bone) const {
  const int i = static_cast<int>(bone);
  if (i < 0 || i >= kHumanBoneCount) return nullptr;
  Ref<GameObject>& cached = boneCache_[static_cast<size_t>(i)];
  if (GameObject* o = cached.get())
    if (o->transform().isChildOf(transform())) return &o->transform();
  const std::string& name = boneNames_[static_cast<size_t>(i)];
  Transform* t = name.empty() ? nullptr : transform().findDeep(name);
  cached.reset(t ? &t->gameObject() : nullptr);
  return t;
}

void Animator::setBoneName(HumanBodyBones bone, std::string name) {
  const int i = static_cast<int>(bone);
  if (i < 0 || i >= kHumanBoneCount) return;
  boneNames_[static_cast<size_t>(i)] = std::move(name);
  // Dropping the cached object makes the next lookup search by the new name; otherwise the old
  // bone would keep being returned while it stays in the hierarchy.
  boneCache_[static_cast<size_t>(i)].reset();
}

void Animator::setLookAtPosition(Vector3 worldPoint) {
  if (!inIkPass_)
    warnOnce("ik:outside",
             "Animator on '" + gameObject().name + "': setLookAtPosition belongs in onAnimatorIK");
  lookAtPosition_ = worldPoint;
}

void Animator::setLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
  if (!inIkPass_)
    warnOnce("ik:outside",
             "Animator on '" + gameObject().name + "': setLookAtWeight belongs in onAnimatorIK");
  lookWeight_ = Mathf::clamp01(weight);
  lookBody_ = Mathf::clamp01(bodyWeight);
  lookHead_ = Mathf::clamp01(headWeight);
  lookEyes_ = Mathf::clamp01(eyesWeight);
  lookClamp_ = Mathf::clamp01(clampWeight);
}

void Animator::ikPass() {
  // Bones the last look-at turned go back to their pose first, unless something else posed
  // them since; the look-at never accumulates from frame to frame.
  for (IkBone& b : ikBones_) {
    // This restore runs before the controller and hook checks below, so bones return to their pose
    // even when no new look-at follows.
    if (!b.active) continue;
    b.active = false;
    if (GameObject* o = b.object.get())
      if (o->transform().localRotation() == b.written) o->transform().setLocalRotation(b.base);
  }
  if (!controller_) return;
  GameObject& o = gameObject();
  if (!o.hasHook(Hook::OnAnimatorIK)) return;
  for (int l = 0; l < layerCount(); ++l) {
    // A hook run for an earlier layer may have changed the controller, so both it and the layer
    // index are checked again on each turn.
    if (!controller_ || l >= controller_->layerCount()) break;
    if (!controller_->layers[static_cast<size_t>(l)].ikPass) continue;
    // Starting from zero means a layer turns bones only if its own hooks set a weight; the weight
    // of an earlier layer does not carry over.
    lookWeight_ = 0.0f;
    inIkPass_ = true;
    o.forEachWithHook(Hook::OnAnimatorIK, [l](Component& c) { c.onAnimatorIK(l); });
    inIkPass_ = false;
    if (o.destroyed()) return;
    if (lookWeight_ > 0.0f) applyLookAt();
  }
}

void Animator::applyLookAt() {
  // A clamp of 0 allows 180 degrees, 0.5 allows 90, and 1 allows none, which makes turnBone return
  // at once.
  const float maxDegrees = 180.0f * (1.0f - lookClamp_);
  const float body = lookWeight_ * lookBody_;
  const float head = lookWeight_ * lookHead_;
  const float eyes = lookWeight_ * lookEyes_;
  // The body share goes up the spine; each bone turns part of what is left, so the chain
  // bends rather than kinks at one joint.
  turnBone(HumanBodyBones::Spine, lookAtPosition_, body * 0.3f, maxDegrees);
  turnBone(HumanBodyBones::Chest, lookAtPosition_, body * 0.5f, maxDegrees);
  turnBone(HumanBodyBones::Neck, lookAtPosition_, head * 0.3f, maxDegrees);
  turnBone(HumanBodyBones::Head, lookAtPosition_, head, maxDegrees);
  turnBone(HumanBodyBones::LeftEye, lookAtPosition_, eyes, maxDegrees);
  turnBone(HumanBodyBones::RightEye, lookAtPosition_, eyes, maxDegrees);
}

void Animator::turnBone(HumanBodyBones bone, Vector3 target, float weight, float maxDegrees) {
  if (weight <= 0.0f || maxDegrees <= 0.0f) return;
  Transform* t = getBoneTransform(bone);
  if (!t) return;
  const Vector3 facing = t->rotation() * Vector3::forward();
  const Vector3 wanted = (target - t->position()).normalized();
  if (wanted.sqrMagnitude() == 0.0f) return;
  float degrees = 0.0f;
  Vector3 axis = Vector3::up();
  // The rotation is the full turn still needed, measured from the bone's +z axis in world space
  // after earlier bones have turned.
  Quaternion::fromToRotation(facing, wanted).toAngleAxis(degrees, axis);
  if (degrees > 180.0f) degrees -= 360.0f;
  // The limit applies before the weight: 120 degrees with a limit of 90 and a weight of 0.3 gives
  // 27, not 36.
  degrees = Mathf::clamp(degrees, -maxDegrees, maxDegrees) * weight;
  if (std::fabs(degrees) < 1e-4f) return;

  IkBone& rec = ikBones_[static_cast<size_t>(bone)];
  // When several layers turn the same bone in one pass, the base stays the pose from before the
  // first turn, while the written rotation follows the last one. ikPass needs that pair to undo
  // them all.
  if (!rec.active) {
    rec.base = t->localRotation();
    rec.object.reset(&t->gameObject());
  }
  t->setRotation(Quaternion::angleAxis(degrees, axis) * t->rotation());
  rec.written = t->localRotation();
  rec.active = true;
}

}  // namespace drovan
