#pragma once
// Screen points and interface elements: the containment test every tap, hold and swipe rule
// relies on, and conversions between screen pixels and an element's local space.
//
// A screen point (x, y, 0) is taken into the element's local space by the inverse of its full
// placement: the canvas's screen placement and scale, then every parent's position, rotation
// and scale down to the element. The local (x, y) is then tested against the element's rect.
// The inverse is applied step by step (not through a composed matrix) so that axis-aligned
// layouts with exact numbers give exact edges.

#include "platform/math/Vector2.h"

namespace drovan {

class RectTransform;

/// True when the screen point (pixels, origin bottom left) lies in the element's rect: left
/// and bottom edges inside, right and top edges outside. False when some scale on the way is
/// zero (a collapsed element contains nothing). Ignores activity and CanvasGroups.
bool containsScreenPoint(const RectTransform& element, Vector2 screenPoint);

/// The screen point in the element's local space (canvas units, pivot at the origin). False,
/// leaving `localPoint` unchanged, when some scale on the way is zero.
bool screenPointToLocalPointInRectangle(const RectTransform& element, Vector2 screenPoint,
                                        Vector2& localPoint);

/// A point of the element's local space (canvas units) in screen pixels.
Vector2 localPointToScreenPoint(const RectTransform& element, Vector2 localPoint);

}  // namespace drovan
