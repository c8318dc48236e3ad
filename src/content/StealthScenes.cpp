#include "content/SceneRegistry.h"
#include "platform/core/SceneManager.h"

namespace drovan {

// The sheriffs' buildings keep their stand-ins until their places are built.
void registerStealthScenes(SceneManager&) {}

}  // namespace drovan
