/*
 * Writes the camera's rotation each frame, or leaves the sky unturned without a camera.
 */
#include "frontend/ctsSkyboxStay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace drovan {

void ctsSkyboxStay::update() {
  if (GameObject* cam = cammy.get()) transform().setRotation(cam->transform().rotation());
}

}  // namespace drovan
