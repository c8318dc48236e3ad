#include "frontend/cutsceneHorsePos.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace drovan {

void cutsceneHorsePos::lateUpdate() {
  Transform& t = transform();
  const Vector3 origin = t.position() + t.up() * 7.0f;
  auto hit =
      engine().service<PhysicsWorld>().raycast(origin, -t.up(), Mathf::Infinity, groundLayer);
  if (!hit) return;
  const float y = hit->point.y;
  // The carrier first: moving it afterwards would carry this object off the ground again.
  if (controlParent)
    if (Transform* parent = t.parent()) {
      Vector3 q = parent->position();
      q.y = y;
      parent->setPosition(q);
    }
  Vector3 p = t.position();
  p.y = y;
  t.setPosition(p);
}

}  // namespace drovan
