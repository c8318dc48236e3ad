#include "platform/render/BuiltinAssets.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshCatalog.h"
#include "platform/render/SynthClips.h"

namespace drovan {

void registerBuiltinAssets(Engine& engine) {
  engine.service<MeshCatalog>();  // defines the figures on creation
  registerSynthClips(engine);
}

}  // namespace drovan
