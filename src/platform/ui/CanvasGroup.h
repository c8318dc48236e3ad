#pragma once
// CanvasGroup: opacity and interactivity for a whole subtree of the interface. The effective
// values multiply (alpha) or combine (flags) down the tree; a group with ignoreParentGroups
// stops the walk up. Disabled groups count as absent.

#include "platform/core/Component.h"

namespace drovan {

class GameObject;

class CanvasGroup : public Component {
 public:
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  /// Opacity of the subtree, 0..1 (clamped when combined).
  float alpha = 1.0f;
  /// Whether buttons below take input (screens consult effectiveInteractable).
  bool interactable = true;
  /// Whether raycastUi can hit elements below.
  bool blocksRaycasts = true;
  /// Ignore the groups above this one.
  bool ignoreParentGroups = false;
};

/// Product of the alphas of the enabled CanvasGroups on the object and above it, 0..1.
float effectiveAlpha(const GameObject& object);
/// False when an enabled CanvasGroup on the object or above it is not interactable.
bool effectiveInteractable(const GameObject& object);
/// False when an enabled CanvasGroup on the object or above it does not block raycasts.
bool effectiveBlocksRaycasts(const GameObject& object);

}  // namespace drovan
