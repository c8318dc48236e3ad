/*
 * Casts two rays each frame, the first to set the height and the second, from the corrected
 * position, to tilt the prop. If the first misses, nothing changes; if only the second misses, the
 * new height stays.
 */
#include "frontend/ctsAlignGround.h"

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsWorld.h"

namespace drovan {

void ctsAlignGround::update() {
  Transform& t = transform();
  const PhysicsWorld& physics = engine().service<PhysicsWorld>();
  const Vector3 down = -t.up();
  auto hit = physics.raycast(t.position() + t.up() * 22.0f, down, Mathf::Infinity, groundLayer);
  if (!hit) return;
  Vector3 p = t.position();
  p.y = hit->point.y + 0.002f;
  t.setPosition(p);
  auto slope = physics.raycast(t.position() + t.up() * 22.0f, down, 42.0f, groundLayer);
  if (!slope) return;
  // Multiplying the up-to-normal turn onto the current rotation tilts the prop without resetting
  // its heading.
  const Quaternion target = Quaternion::fromToRotation(t.up(), slope->normal) * t.rotation();
  t.setRotation(Quaternion::slerp(t.rotation(), target, 10.0f * time().deltaTime()));
}

}  // namespace drovan
