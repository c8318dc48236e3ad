#include "platform/media/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {

Bounds MeshRenderer::defaultLocalBounds() const {
  if (mesh.empty()) return Bounds(Vector3::zero(), Vector3::zero());
  return engine().service<MediaService>().meshes().boundsOf(mesh);
}

}  // namespace drovan
