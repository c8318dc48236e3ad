/*
 * Supplies a mesh's local bounds from the library, cached per renderer.
 */
#include "platform/media/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {

Bounds MeshRenderer::defaultLocalBounds() const {
  if (mesh.empty()) return Bounds(Vector3::zero(), Vector3::zero());
  const MeshLibrary& library = engine().service<MediaService>().meshes();
  // The stored count starts at the largest uint64_t, which forces a lookup on the first call.
  if (boundsDefinitions_ != library.definitions() || boundsMesh_ != mesh) {
    boundsLocal_ = library.boundsOf(mesh);
    boundsMesh_ = mesh;
    boundsDefinitions_ = library.definitions();
  }
  return boundsLocal_;
}

}  // namespace drovan
