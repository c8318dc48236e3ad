/*
 * Computes element rectangles from anchors, pivot and size delta, and writes the pivot's place
 * into the Transform. placeIn() does this for one element in a given parent rectangle;
 * applyLayout() hands the whole chain to the layout helpers. Screen queries lay out first and then
 * convert through the Transforms, since these may be stale after a field changed. The setters work
 * backwards, deriving layout fields from a wanted screen point, size or parent.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace drovan {

Rect RectTransform::placeIn(const Rect& parentRect) const {
  // A root canvas ignores the parent rectangle and its own layout fields; the screen alone decides
  // its place.
  if (const Canvas* c = getComponent<Canvas>(); c && c->isRootCanvas()) {
    c->placeOnScreen();
    return c->rect();
  }
  Vector2 boxMin = parentRect.position() + Vector2::scale(parentRect.size(), anchorMin);
  Vector2 boxMax = parentRect.position() + Vector2::scale(parentRect.size(), anchorMax);
  Vector2 box = boxMax - boxMin;
  // With anchors 0 and 1 the element stretches: a parent 1280 wide and a sizeDelta.x of -20 give a
  // width of 1260. With coinciding anchors the box is zero and sizeDelta is the size.
  Vector2 sz = box + sizeDelta;
  Vector2 pivotPoint = boxMin + Vector2::scale(box, pivot) + anchoredPosition;

  Transform& t = transform();
  Vector3 lp = t.localPosition();
  // Compare first: a write marks every Transform below stale.
  if (lp.x != pivotPoint.x || lp.y != pivotPoint.y)
    t.setLocalPosition({pivotPoint.x, pivotPoint.y, lp.z});
  return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

Rect RectTransform::applyLayout() const {
  return uidetail::layoutObject(gameObject()).value_or(Rect{});
}

Rect RectTransform::rect() const {
  return applyLayout();
}

std::array<Vector2, 4> RectTransform::getWorldCorners() const {
  Rect r = applyLayout();
  const Transform* top = uidetail::topTransformOf(gameObject());
  auto at = [&](float x, float y) {
    Vector3 p = uidetail::localToScreen(transform(), top, {x, y, 0.0f});
    return Vector2{p.x, p.y};
  };
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()),
          at(r.xMax(), r.yMin())};
}

Vector2 RectTransform::screenPosition() const {
  applyLayout();
  Vector3 p =
      uidetail::localToScreen(transform(), uidetail::topTransformOf(gameObject()), Vector3::zero());
  return {p.x, p.y};
}

void RectTransform::setScreenPosition(Vector2 screenPoint) {
  // The local position must be current before the difference to the target is taken, or a pending
  // layout change would be counted into the offset.
  applyLayout();
  const Transform* parent = transform().parent();
  Vector3 target{screenPoint.x, screenPoint.y, 0.0f};
  if (parent) {
    const Transform* top = uidetail::topTransformOf(gameObject());
    if (top == &transform()) return;  // a root canvas is placed by the screen
    if (!uidetail::screenToLocal(*parent, top, screenPoint, target)) return;
  }
  Vector3 lp = transform().localPosition();
  // The pivot point is anchoredPosition plus terms that do not depend on it, so shifting it by the
  // local difference moves the pivot by exactly that much.
  anchoredPosition += Vector2{target.x - lp.x, target.y - lp.y};
  applyLayout();
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float size) {
  Rect parentRect;
  // Without a parent a default Rect stands in for the anchor box, as when the parent has no layout
  // rectangle.
  if (const Transform* p = transform().parent())
    parentRect = uidetail::layoutObject(p->gameObject()).value_or(Rect{});
  // Solves size = anchor box + sizeDelta for sizeDelta. For a width of 200 in a parent 1000 wide
  // with anchors 0.25 and 0.75, the box is 500 and sizeDelta.x becomes -300. Only the field
  // changes here; the next layout uses it.
  if (axis == RectAxis::Horizontal)
    sizeDelta.x = size - parentRect.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parentRect.height * (anchorMax.y - anchorMin.y);
}

Vector3 RectTransform::localScale() const {
  return transform().localScale();
}

void RectTransform::setLocalScale(Vector3 scale) {
  transform().setLocalScale(scale);
}

float RectTransform::localRotationZ() const {
  return transform().localEulerAngles().z;
}

void RectTransform::setLocalRotationZ(float degrees) {
  transform().setLocalRotation(Quaternion::euler(0.0f, 0.0f, degrees));
}

void RectTransform::setParent(Transform* parent, bool worldPositionStays) {
  Transform& t = transform();
  if (!worldPositionStays) {
    t.setParent(parent, false);
    return;
  }
  // Bring both placements up to date first: the Transform keeps what it holds now.
  Vector2 size = applyLayout().size();
  if (parent) uidetail::layoutObject(parent->gameObject());
  t.setParent(parent, true);
  // When the Transform refused the new parent, the layout fields must stay as they were, since
  // they still describe the old one.
  if (t.parent() != parent) return;
  Rect parentRect;
  if (parent) parentRect = uidetail::layoutObject(parent->gameObject()).value_or(Rect{});
  Vector2 boxMin = parentRect.position() + Vector2::scale(parentRect.size(), anchorMin);
  Vector2 box = Vector2::scale(parentRect.size(), anchorMax - anchorMin);
  // Inverts placeIn(): the old size minus the new anchor box, then the kept local position minus
  // the anchor reference point. The next layout therefore arrives at the same local x and y
  // instead of moving the element.
  sizeDelta = size - box;
  Vector3 lp = t.localPosition();
  anchoredPosition = Vector2{lp.x, lp.y} - (boxMin + Vector2::scale(box, pivot));
}

RectTransform* RectTransform::parentRectTransform() const {
  const Transform* p = transform().parent();
  return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  return uidetail::topCanvasOf(gameObject());
}

}  // namespace drovan
