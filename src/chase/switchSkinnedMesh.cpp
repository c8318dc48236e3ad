/*
 * Copies meshes and materials from the chase's figures in one SwapOut call, and holds the listed
 * bones small on each late update while shrink is set.
 */
#include "chase/switchSkinnedMesh.h"

#include "platform/core/Engine.h"
#include "platform/media/MeshRenderer.h"
#include "state/GlobalSave.h"

namespace drovan {

void switchSkinnedMesh::SwapOut(MeshRenderer* rider, MeshRenderer* horse, MeshRenderer* chaser,
                                MeshRenderer* chaserHorse) {
  GlobalSave* gs = GlobalSave::GSinstance(engine());
  auto take = [](Ref<MeshRenderer>& into, MeshRenderer* from, bool mesh) {
    if (!into || !from) return;
    if (mesh) into->mesh = from->mesh;
    if (MaterialPtr m = from->sharedMaterial()) into->setSharedMaterial(m);
  };
  // Without an outfit the caught rider keeps the sequence's own look. The caught horse below takes
  // only the material, never the mesh.
  if (gs && gs->outfit_current > 0) take(riderCaught, rider, true);
  take(riderCatcher, chaser, true);
  take(horseCatcher, chaserHorse, true);
  take(horseCaught, horse, false);
}

void switchSkinnedMesh::lateUpdate() {
  if (!shrink) return;
  for (Ref<GameObject>& b : chaserBonesToShrink)
    if (b) b->transform().setLocalScale({0.73f, 0.73f, 0.73f});
}

}  // namespace drovan
