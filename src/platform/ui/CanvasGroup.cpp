/*
 * Answers opacity, interactivity and raycast questions for an object by running one shared group
 * walk per call and picking a single field of its result.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/ui/UiLayout.h"

namespace drovan {

float effectiveAlpha(const GameObject& object) {
  return uidetail::effectiveGroupsOf(object).alpha;
}

bool effectiveInteractable(const GameObject& object) {
  return uidetail::effectiveGroupsOf(object).interactable;
}

bool effectiveBlocksRaycasts(const GameObject& object) {
  return uidetail::effectiveGroupsOf(object).blocksRaycasts;
}

}  // namespace drovan
