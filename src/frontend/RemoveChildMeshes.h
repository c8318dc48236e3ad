#pragma once
// RemoveChildMeshes (development tool, debug builds only): four one-shot switches over
// everything below its object. Each acts once when set and clears itself: switch the mesh
// renderers off or back on, and the sprite renderers off or back on, logging how many.

#include "platform/core/Component.h"

namespace drovan {

class RemoveChildMeshes : public Component {
 public:
  bool removeMeshes = false;
  bool removeSprites = false;
  bool addMeshes = false;
  bool addSprites = false;

  void update() override;
};

}  // namespace drovan
