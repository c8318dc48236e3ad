#include "frontend/RemoveChildMeshes.h"

#include <string>

#include "frontend/DevelopmentTools.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/SpriteRenderer.h"

namespace drovan {

namespace {

template <class R>
int switchAll(GameObject& root, bool on) {
  int n = 0;
  for (R* r : root.getComponentsInChildren<R>(true)) {
    r->setEnabled(on);
    ++n;
  }
  return n;
}

}  // namespace

void RemoveChildMeshes::update() {
  if constexpr (!kDevelopmentTools) return;
  GameObject& root = gameObject();
  if (removeMeshes) {
    removeMeshes = false;
    log().info("Removed the Mesh Renderer(s) from " +
               std::to_string(switchAll<MeshRenderer>(root, false)) + " objects.");
  }
  if (removeSprites) {
    removeSprites = false;
    log().info("Removed the Sprite Renderer(s) from " +
               std::to_string(switchAll<SpriteRenderer>(root, false)) + " objects.");
  }
  if (addMeshes) {
    addMeshes = false;
    log().info("Added the Mesh Renderer(s) back on " +
               std::to_string(switchAll<MeshRenderer>(root, true)) + " objects.");
  }
  if (addSprites) {
    addSprites = false;
    log().info("Added the Sprite Renderer(s) back on " +
               std::to_string(switchAll<SpriteRenderer>(root, true)) + " objects.");
  }
}

}  // namespace drovan
