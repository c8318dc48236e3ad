#pragma once
// Which interface element is under a screen point: the topmost (last drawn) object with an
// enabled Image or Text marked raycastTarget that contains the point, among active objects
// of enabled root canvases whose CanvasGroups block raycasts, and not clipped away at the
// point by a Mask above it. Colour transparency does not matter (an invisible image still
// catches the point); an Image with an alpha hit-test threshold lets points through where its
// sprite's own alpha is below the threshold.

#include "platform/math/Vector2.h"

namespace drovan {

class Engine;
class GameObject;

/// The topmost raycast target under the screen point (pixels), or nullptr.
GameObject* raycastUi(Engine& engine, Vector2 screenPoint);

}  // namespace drovan
