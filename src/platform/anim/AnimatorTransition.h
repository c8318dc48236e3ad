#pragma once
// AnimatorTransition: a move from one state (or from any state) to another, taken when its
// conditions hold and, with hasExitTime, once the source has reached its exit time.

#include <string>
#include <vector>

namespace drovan {

enum class ConditionMode {
  /// Bool true or trigger set.
  If,
  /// Bool false or trigger unset.
  IfNot,
  /// Float or int parameter above the threshold.
  Greater,
  /// Float or int parameter below the threshold.
  Less,
  /// Int parameter equal to the threshold.
  Equals,
  /// Int parameter different from the threshold.
  NotEqual,
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
  int parameterIndex = -1;  // filled in by the controller
};

struct AnimatorTransition {
  /// Source state name; empty for an Any State transition.
  std::string from;
  std::string to;
  /// All must hold. Triggers among them are consumed when the transition is taken.
  std::vector<AnimatorCondition> conditions;
  /// Wait for the source's normalized time to reach `exitTime`. Below 1 on a looping state the
  /// transition may go each loop as that point passes; otherwise at or after it.
  bool hasExitTime = false;
  float exitTime = 0.75f;
  /// Cross-fade length: in seconds with hasFixedDuration, else as a fraction of the source's
  /// length.
  float duration = 0.25f;
  bool hasFixedDuration = false;
  /// Normalized time the destination starts at.
  float offset = 0.0f;
  /// Any State only: may it restart the state that is already current.
  bool canTransitionToSelf = false;

  // --- filled in by the controller ---
  int fromIndex = -1;
  int toIndex = -1;
};

}  // namespace drovan
