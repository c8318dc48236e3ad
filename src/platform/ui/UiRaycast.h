#pragma once
// Which interface element is under a screen point: the topmost (last drawn) object with an
// enabled Image or Text marked raycastTarget that contains the point, among active objects
// of enabled root canvases whose CanvasGroups block raycasts. Transparency does not matter:
// an invisible image still catches the point.

#include "platform/math/Vector2.h"

namespace drovan {

class Engine;
class GameObject;

/// The topmost raycast target under the screen point (pixels), or nullptr.
GameObject* raycastUi(Engine& engine, Vector2 screenPoint);

}  // namespace drovan
