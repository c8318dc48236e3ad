#include "frontend/treeBillboard.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace drovan {

void treeBillboard::update() {
  Camera* cam = Camera::main(engine());
  if (!cam) return;
  const Vector3 at = transform().position();
  Vector3 toward = cam->transform().position() - at;
  toward.y = 0.0f;
  // Straight above or below there is no way to face: keep the last one (turning by the offset
  // again would spin it).
  if (toward.sqrMagnitude() < 1e-8f) return;
  transform().setRotation(Quaternion::lookRotation(toward.normalized()) * Quaternion::euler(t));
}

}  // namespace drovan
