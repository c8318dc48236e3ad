/*
 * Works out where interface objects sit on screen and what they inherit on the way down: group
 * state, clip rectangle and stencil level. walkInDrawOrder takes the canvases from UiService,
 * places each one and hands its children to walkTree, which places, visits and descends, passing
 * the inherited values as arguments so that siblings do not affect each other. The point
 * conversions read the placement stored in the transforms, so an object must have been laid out,
 * by this walk or by layoutObject, before they give current results.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace drovan::uidetail {

// Keeps climbing to the scene root after a match, so the last canvas found, the highest, wins over
// nested ones.
Canvas* topCanvasOf(const GameObject& object) {
  Canvas* top = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().getComponent<Canvas>()) top = c;
  return top;
}

const Canvas* rootCanvasOn(const GameObject& object) {
  const Canvas* c = object.getComponent<Canvas>();
  return c && c->isRootCanvas() ? c : nullptr;
}

const Transform* topTransformOf(const GameObject& object) {
  Canvas* c = topCanvasOf(object);
  return c ? &c->transform() : nullptr;
}

// Recurses upwards first, so ancestors are placed from the top down before the object itself. It
// stops at a root canvas, whose rect comes from the screen and not from a parent.
std::optional<Rect> layoutObject(const GameObject& object) {
  if (const Canvas* canvas = rootCanvasOn(object)) {
    canvas->placeOnScreen();
    return canvas->rect();
  }
  const Transform* parent = object.transform().parent();
  std::optional<Rect> parentRect;
  if (parent) parentRect = layoutObject(parent->gameObject());
  const RectTransform* rt = object.getComponent<RectTransform>();
  if (!rt) return std::nullopt;
  // A parent without a rect of its own counts as an empty one at the origin.
  return rt->placeIn(parentRect.value_or(Rect{}));
}

// Applies scale, then rotation, then position at each level. With scale 2, no turn and position
// (100, 50), the point (10, 0) becomes (120, 50).
Vector3 localToScreen(const Transform& space, const Transform* top, Vector3 p) {
  for (const Transform* t = &space; t; t = t->parent()) {
    p = t->localPosition() + t->localRotation() * Vector3::scale(t->localScale(), p);
    // Checked after the step, so the placement of `top` itself is included.
    if (t == top) break;
  }
  return p;
}

bool screenToLocal(const Transform& space, const Transform* top, Vector2 screenPoint,
                   Vector3& out) {
  // Undo each placement from the canvas down, one step at a time: exact for unturned layouts.
  std::vector<const Transform*> chain;
  for (const Transform* t = &space; t; t = t->parent()) {
    chain.push_back(t);
    if (t == top) break;
  }
  Vector3 p{screenPoint.x, screenPoint.y, 0.0f};
  // The chain was gathered from the object upwards, so it is read backwards to undo the outermost
  // placement first. Undoing scale 2 at (100, 50) takes (120, 50) back to (10, 0).
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform& t = **it;
    Vector3 s = t.localScale();
    // A zero scale flattens every point onto a line or a dot and cannot be undone; `out` is left
    // untouched.
    if (s.x == 0.0f || s.y == 0.0f) return false;
    p = Quaternion::inverse(t.localRotation()) * (p - t.localPosition());
    // A flat element may have no depth scale; its depth then carries no information.
    p = {p.x / s.x, p.y / s.y, s.z == 0.0f ? 0.0f : p.z / s.z};
  }
  out = p;
  return true;
}

// Several groups on one object multiply their alphas, and one that refuses input refuses for all.
// With 0.5 above and 0.5 here the result is 0.25, or 0.5 when any enabled group here ignores its
// parents.
GroupState applyGroups(const GameObject& object, const GroupState& above) {
  GroupState own;
  bool ignoreAbove = false;
  bool any = false;
  for (const CanvasGroup* g : object.getComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    any = true;
    own.alpha *= Mathf::clamp01(g->alpha);
    own.interactable = own.interactable && g->interactable;
    own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
    ignoreAbove = ignoreAbove || g->ignoreParentGroups;
  }
  if (!any) return above;
  if (ignoreAbove) return own;
  return {above.alpha * own.alpha, above.interactable && own.interactable,
          above.blocksRaycasts && own.blocksRaycasts};
}

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // A miss on either axis empties both, so the size is never negative: spans 0..10 and 20..30 give
  // width 0 at 20. An empty clip still counts as a clip; it does not mean unclipped.
  if (!(x1 > x0) || !(y1 > y0)) return {x0, y0, 0.0f, 0.0f};
  return {x0, y0, x1 - x0, y1 - y0};
}

// All four corners are needed, since a turn can make any of them the outermost.
Rect screenBounds(const Transform& space, const Transform* top, const Rect& r) {
  const Vector3 c[4] = {localToScreen(space, top, {r.xMin(), r.yMin(), 0.0f}),
                        localToScreen(space, top, {r.xMin(), r.yMax(), 0.0f}),
                        localToScreen(space, top, {r.xMax(), r.yMax(), 0.0f}),
                        localToScreen(space, top, {r.xMax(), r.yMin(), 0.0f})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool shapeMaskOn(const GameObject& object) {
  const Mask* mask = object.getComponent<Mask>();
  return mask && mask->enabled() && mask->shape == MaskShape::Image;
}

std::optional<Rect> clipBelow(const GameObject& object, const Rect& rect, const Transform& top,
                              const std::optional<Rect>& clip) {
  const Mask* mask = object.getComponent<Mask>();
  if (!mask || !mask->enabled()) return clip;
  // Not limited to rectangular masks: a mask by image shape narrows the clip too, and the stencil
  // then cuts the finer shape.
  Rect own = screenBounds(object.transform(), &top, rect);
  return clip ? intersect(*clip, own) : own;
}

namespace {

void walkTree(GameObject& object, const Rect& parentRect, const GroupState& above,
              const Transform& top, const std::optional<Rect>& clip, int stencil,
              const std::function<void(const Visit&)>& visit,
              const std::function<void(const Visit&)>& after) {
  // Returns before either callback, so `visit` and `after` stay paired for each object.
  if (!object.activeSelf() || object.destroyed()) return;
  Rect own;
  // A plain object keeps the empty rect, and its children are placed within that.
  if (const auto* rt = object.getComponent<RectTransform>()) own = rt->placeIn(parentRect);
  GroupState groups = applyGroups(object, above);
  const Visit here{object, own, groups, top, clip, stencil};
  visit(here);
  // The object's own mask affects its children only; `here` keeps the clip and stencil from above,
  // and `after` receives that same record.
  const std::optional<Rect> inner = clipBelow(object, own, top, clip);
  const int innerStencil = stencil + (shapeMaskOn(object) ? 1 : 0);
  for (const Transform* child : object.transform().children())
    walkTree(child->gameObject(), own, groups, top, inner, innerStencil, visit, after);
  if (after) after(here);
}

}  // namespace

void walkInDrawOrder(Engine& engine, const std::function<void(const Visit&)>& visit,
                     const std::function<void(const Visit&)>& after) {
  auto* ui = engine.findService<UiService>();
  // The service exists once a canvas has been enabled; before that there is nothing to visit.
  if (!ui) return;
  for (Canvas* canvas : ui->canvasesInDrawOrder()) {
    GameObject& root = canvas->gameObject();
    canvas->placeOnScreen();
    Rect rect = canvas->rect();
    // Groups above a canvas still count (a canvas may sit under a plain root object).
    GroupState above;
    if (const Transform* p = root.transform().parent()) above = effectiveGroupsOf(p->gameObject());
    GroupState groups = applyGroups(root, above);
    const Visit here{root, rect, groups, canvas->transform(), std::nullopt, 0};
    visit(here);
    const std::optional<Rect> inner = clipBelow(root, rect, canvas->transform(), std::nullopt);
    const int stencil = shapeMaskOn(root) ? 1 : 0;
    for (const Transform* child : root.transform().children())
      walkTree(child->gameObject(), rect, groups, canvas->transform(), inner, stencil, visit,
               after);
    if (after) after(here);
  }
}

GroupState effectiveGroupsOf(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    chain.push_back(&t->gameObject());
  GroupState state;
  // From the root downwards, because a group that ignores its parents must discard what is above
  // it and still pass its own state to those below.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    state = applyGroups(**it, state);
  return state;
}

}  // namespace drovan::uidetail
