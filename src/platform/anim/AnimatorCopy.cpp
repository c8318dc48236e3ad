// Animator: copies for Engine::instantiate(const GameObject&). The copy takes what the
// machine is doing; caches of objects under the source (curve targets, bones, IK) are not
// taken: the copy finds its own under its own object on first use.

#include "platform/anim/Animator.h"

namespace drovan {

std::unique_ptr<Component> Animator::copy() const {
  auto a = std::make_unique<Animator>(controller_);
  a->setEnabled(enabled());
  a->speed = speed;
  a->updateMode = updateMode;
  a->cullingMode = cullingMode;
  a->applyRootMotion = applyRootMotion;
  a->keepAnimatorStateOnDisable = keepAnimatorStateOnDisable;
  a->fireEvents = fireEvents;
  a->params_ = params_;
  a->layers_ = layers_;
  a->boneNames_ = boneNames_;
  a->lookAtPosition_ = lookAtPosition_;
  a->lookWeight_ = lookWeight_;
  a->lookBody_ = lookBody_;
  a->lookHead_ = lookHead_;
  a->lookEyes_ = lookEyes_;
  a->lookClamp_ = lookClamp_;
  return a;
}

}  // namespace drovan
