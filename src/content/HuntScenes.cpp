#include "content/SceneRegistry.h"
#include "platform/core/SceneManager.h"

namespace drovan {

// The hunting grounds keep their stand-ins until their places are built.
void registerHuntScenes(SceneManager&) {}

}  // namespace drovan
