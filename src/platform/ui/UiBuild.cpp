/*
 * Each helper creates the object, adds its RectTransform and, for a canvas, the Canvas with its
 * sort order, then returns the component rather than the object so callers can go on configuring
 * it.
 */
#include "platform/ui/UiBuild.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

Canvas& createCanvas(Engine& engine, std::string name, int sortOrder) {
  GameObject& object = engine.createObject(std::move(name));
  object.addComponent<RectTransform>();
  Canvas& canvas = object.addComponent<Canvas>();
  canvas.sortOrder = sortOrder;
  return canvas;
}

RectTransform& createElement(GameObject& parent, std::string name) {
  GameObject& object = parent.engine().createObject(std::move(name), &parent.transform());
  return object.addComponent<RectTransform>();
}

}  // namespace drovan
