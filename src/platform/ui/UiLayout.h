#pragma once
// Layout and placement helpers shared by the interface's own sources (not for game code).

#include <functional>
#include <optional>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Canvas;
class Engine;
class GameObject;
class Transform;

namespace uidetail {

/// The topmost Canvas on the object or above it, or nullptr.
Canvas* topCanvasOf(const GameObject& object);
/// The object's Canvas when it is a root canvas, else nullptr.
const Canvas* rootCanvasOn(const GameObject& object);
/// Brings the object's and its ancestors' placement up to date; the object's rect when it is
/// an element or a root canvas, nullopt for a plain object.
std::optional<Rect> layoutObject(const GameObject& object);
/// A point of `space`'s local space in screen pixels (world space when outside any canvas).
/// `top` is the transform the walk ends with (the root canvas), nullptr for the scene root.
Vector3 localToScreen(const Transform& space, const Transform* top, Vector3 p);
/// A screen point in `space`'s local space; false when a scale on the way is zero.
bool screenToLocal(const Transform& space, const Transform* top, Vector2 screenPoint, Vector3& out);
/// The transform of the object's top canvas, or nullptr.
const Transform* topTransformOf(const GameObject& object);

/// Combined CanvasGroup state of one object (its enabled groups only).
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
/// The state below `object` given the state above it.
GroupState applyGroups(const GameObject& object, const GroupState& above);

/// The state on the object, from every group on it and above it.
GroupState effectiveGroupsOf(const GameObject& object);

/// What the draw-order walk knows about one visited object.
struct Visit {
  GameObject& object;
  /// The object's rect (an empty rect at its origin for a plain object).
  Rect rect;
  /// The CanvasGroup state below the object's own groups.
  GroupState groups;
  /// The root canvas's transform (where screen placement ends).
  const Transform& top;
  /// The screen rectangle the object is clipped to by the Masks above it (pixels), if any.
  std::optional<Rect> clip;
  /// How many Masks by image shape are above the object (its stencil level).
  int stencil = 0;
};
/// The object has an enabled Mask that masks by its image's shape.
bool shapeMaskOn(const GameObject& object);
/// The clip below `object` given the clip on it: narrowed by the object's enabled Mask.
std::optional<Rect> clipBelow(const GameObject& object, const Rect& rect, const Transform& top,
                              const std::optional<Rect>& clip);
/// The overlap of two screen rectangles (empty, at a's corner, when they do not overlap).
Rect intersect(const Rect& a, const Rect& b);
/// Axis-aligned screen bounds of a rect of `space`'s local space.
Rect screenBounds(const Transform& space, const Transform* top, const Rect& local);
/// Visits every active object under the enabled root canvases in draw order, laying each out
/// before it is visited; `after`, when given, is called once an object's subtree is done.
void walkInDrawOrder(Engine& engine, const std::function<void(const Visit&)>& visit,
                     const std::function<void(const Visit&)>& after = {});

}  // namespace uidetail
}  // namespace drovan
