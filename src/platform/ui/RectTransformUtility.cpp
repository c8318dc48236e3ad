/*
 * Converts between screen pixels and an element's local space, and tests containment there. Each
 * function lays the element out first, because the conversion reads Transforms that may lag behind
 * the layout fields. It then passes the element's topmost Transform to the helper that walks the
 * chain.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace drovan {

bool screenPointToLocalPointInRectangle(const RectTransform& element, Vector2 screenPoint,
                                        Vector2& localPoint) {
  element.applyLayout();
  Vector3 p;
  // The result goes into a temporary, so the caller's point is written only after the conversion
  // succeeded.
  if (!uidetail::screenToLocal(element.transform(), uidetail::topTransformOf(element.gameObject()),
                               screenPoint, p))
    return false;
  localPoint = {p.x, p.y};
  return true;
}

bool containsScreenPoint(const RectTransform& element, Vector2 screenPoint) {
  Rect r = element.applyLayout();
  Vector3 p;
  if (!uidetail::screenToLocal(element.transform(), uidetail::topTransformOf(element.gameObject()),
                               screenPoint, p))
    return false;
  // Testing in local space lets an upright rectangle serve turned and scaled elements too.
  return r.contains({p.x, p.y});
}

Vector2 localPointToScreenPoint(const RectTransform& element, Vector2 localPoint) {
  element.applyLayout();
  Vector3 p =
      uidetail::localToScreen(element.transform(), uidetail::topTransformOf(element.gameObject()),
                              {localPoint.x, localPoint.y, 0.0f});
  return {p.x, p.y};
}

}  // namespace drovan
