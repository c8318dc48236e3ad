#include "frontend/Rotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace drovan {

void Rotate::start() {
  angle = transform().eulerAngles();
}

void Rotate::update() {
  // Kept within a turn so a long run never loses precision.
  angle.y = Mathf::repeat(angle.y + kDegreesPerSecond * time().deltaTime(), 360.0f);
  transform().setEulerAngles(angle);
}

}  // namespace drovan
