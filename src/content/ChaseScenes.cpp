#include "content/SceneRegistry.h"
#include "platform/core/SceneManager.h"

namespace drovan {

// Still stand-ins: nothing replaces them yet.
void registerChaseScenes(SceneManager&) {}

}  // namespace drovan
