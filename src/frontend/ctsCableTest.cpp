#include "frontend/ctsCableTest.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace drovan {

void ctsCableTest::limitRot() {
  Vector3 e = transform().localEulerAngles();
  // Euler angles read back in 0..360; compare them as signed turns.
  auto signedDeg = [](float a) { return a > 180.0f ? a - 360.0f : a; };
  e.x = Mathf::clamp(signedDeg(e.x), minAngle.x, maxAngle.x);
  e.z = Mathf::clamp(signedDeg(e.z), minAngle.z, maxAngle.z);
  transform().setLocalEulerAngles(e);
}

}  // namespace drovan
