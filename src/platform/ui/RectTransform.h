#pragma once
// RectTransform: where an interface element sits within its parent's rectangle. It lives beside
// the object's Transform and drives it: from the parent element's rectangle (or the canvas's),
// the anchors, the pivot, the anchored position and the size delta it computes the element's
// rectangle and writes the x and y of the Transform's local position (the pivot's place in the
// parent's local space). Rotation, scale and the hierarchy stay the Transform's, so turning or
// scaling an element is `transform().setLocalScale(...)` (or the shortcuts below) and turns or
// scales its children with it.
//
// The fields are plain data (content sets them, animation curves drive them); the Transform is
// brought up to date whenever the element or one below it is queried (rect, corners,
// containment, draw list) and once per frame by the UiService (late frame). Local x and y set by
// hand on an element's Transform are overwritten then: move elements through anchoredPosition.
//
// Rules, all in canvas units in the parent's local space (P = the parent's rect, an empty rect
// at the parent's origin when the parent is no element):
//   anchor box   A = [P.min + P.size * anchorMin, P.min + P.size * anchorMax]
//   size         = A.size + sizeDelta
//   pivot point  = A.min + A.size * pivot + anchoredPosition   (the Transform's local x, y)
//   rect()       = (-pivot * size, size)                       (own local space)

#include <array>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Canvas;
class Transform;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
 public:
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  /// Lower-left anchor, as a fraction of the parent's rectangle (0..1 per axis).
  Vector2 anchorMin{0.5f, 0.5f};
  /// Upper-right anchor, as a fraction of the parent's rectangle (0..1 per axis).
  Vector2 anchorMax{0.5f, 0.5f};
  /// The point the element is placed by, turns and scales about; a fraction of its own rect.
  Vector2 pivot{0.5f, 0.5f};
  /// The pivot's offset from the anchors' reference point, canvas units.
  Vector2 anchoredPosition{0.0f, 0.0f};
  /// The size minus the anchor box's size, canvas units (the size itself when both anchors
  /// coincide). Negative sizes are kept; such an element contains no point.
  Vector2 sizeDelta{100.0f, 100.0f};

  /// The element's rectangle in its own local space (pivot at the origin), canvas units.
  Rect rect() const;
  /// rect().size().
  Vector2 size() const { return rect().size(); }
  /// The rect's corners in screen pixels (world space below a canvas), through every parent's
  /// position, rotation and scale and the canvas scale: bottom-left, top-left, top-right,
  /// bottom-right (of the unturned rect).
  std::array<Vector2, 4> getWorldCorners() const;
  /// The pivot's position in screen pixels.
  Vector2 screenPosition() const;
  /// Moves the element (through anchoredPosition) so that its pivot lies on a screen point.
  /// Does nothing when a parent's scale is zero.
  void setScreenPosition(Vector2 screenPoint);
  /// Sets sizeDelta on one axis so that the size becomes `size` canvas units with the current
  /// anchors.
  void setSizeWithCurrentAnchors(RectAxis axis, float size);

  /// The Transform's local scale.
  Vector3 localScale() const;
  void setLocalScale(Vector3 scale);
  /// The Transform's local turn about z, degrees in [0, 360) (counter-clockwise on screen).
  float localRotationZ() const;
  /// Turns about z only (x and y turns cleared), degrees.
  void setLocalRotationZ(float degrees);

  /// Re-parents the element (nullptr: to the scene root). With worldPositionStays it keeps its
  /// place, turn, scale and size on screen: the Transform keeps its world placement and the
  /// anchored position and size delta are recomputed for the new parent's rect (a plain
  /// Transform::setParent would be undone by the next layout, which rewrites local x and y
  /// from the old anchored position). Without it the element keeps its layout fields and is
  /// placed anew in its new parent. A parent below the element is refused, as by Transform.
  void setParent(Transform* parent, bool worldPositionStays = true);

  /// The parent object's RectTransform, or nullptr.
  RectTransform* parentRectTransform() const;
  /// The root canvas above (or on) this element, or nullptr outside any canvas.
  Canvas* canvas() const;

  /// Brings the Transforms of this element and of every element above it up to date and
  /// returns rect(). Queries call it themselves.
  Rect applyLayout() const;
  /// Places this element in a known parent rect (no walk up the tree; for whole-tree passes).
  /// Returns its rect.
  Rect placeIn(const Rect& parentRect) const;
};

}  // namespace drovan
