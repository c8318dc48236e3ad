/*
 * Looks the tagged object up afresh each frame and, while it lies in the box, overwrites its x and
 * z as the flags ask, keeping its height.
 */
#include "stealth/stealthAligner.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace drovan {

void stealthAligner::update() {
  GameObject* c = engine().findWithTag("FPGun");
  cutscene = c ? Ref<GameObject>(*c) : Ref<GameObject>();
  if (!c) return;
  Transform& t = transform();
  const Vector3 p = c->transform().position();
  // Measured from the box's centre, so a size of 4 reaches 2 units either way.
  const Vector3 local = t.inverseTransformPoint(p) - center;
  if (std::abs(local.x) > size.x * 0.5f || std::abs(local.y) > size.y * 0.5f ||
      std::abs(local.z) > size.z * 0.5f)
    return;
  const Vector3 mine = t.position();
  c->transform().setPosition({AlignX ? mine.x : p.x, p.y, AlignZ ? mine.z : p.z});
}

}  // namespace drovan
