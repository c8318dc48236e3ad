#pragma once
// Building interface trees in code (scene builders, tests): a canvas at the scene root and
// elements below it, each with its RectTransform.

#include <string>

namespace drovan {

class Engine;
class Canvas;
class RectTransform;
class GameObject;

/// A new root object with a Canvas and a RectTransform.
Canvas& createCanvas(Engine& engine, std::string name = "Canvas", int sortOrder = 0);
/// A new object with a RectTransform under `parent` (a canvas or element object). Defaults:
/// anchors and pivot centred, size 100 x 100, anchored position 0.
RectTransform& createElement(GameObject& parent, std::string name);

}  // namespace drovan
