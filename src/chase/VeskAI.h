#pragma once
// VeskAI: bare steering. A navigation agent walks toward a node, its velocity taken from the
// horse animation's motion, and the agent's wish becomes the horse's "Turn" parameter. The
// horse is the sibling VeskChaser's (or, without one, the animator on the same object).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Animator;
class NavMeshAgent;

class VeskAI : public Component {
 public:
  Ref<NavMeshAgent> agent;
  /// The node it heads for.
  Ref<GameObject> target;
  /// Steering value, −1 (left) .. 1 (right).
  float turn = 0.0f;
  Ref<Animator> anim;

  void start() override;
  void update() override;
  void onAnimatorMove() override;
};

}  // namespace drovan
