/*
 * Eases Keld into place while the rig's camera has a positive priority and otherwise counts up to
 * its own removal, with the pivot's yaw clamped and applied in both cases.
 */
#include "stealth/peekAroundCut.h"

#include <algorithm>

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

namespace drovan {

void peekAroundCut::awake() {
  if (!cam) cam = gameObject().getComponentInChildren<VirtualCamera>();
}

void peekAroundCut::update() {
  const float dt = time().deltaTime();
  VirtualCamera* c = cam.get();
  if (c && c->priority > 0) {
    if (GameObject* k = ogKeld.get()) {
      Transform& kt = k->transform();
      // At 60 frames a second this is about 0.17, so each frame closes a sixth of the remaining
      // gap; the cap at 1 keeps a long frame from carrying him past the spot.
      const float f = std::min(1.0f, 10.0f * dt);
      if (GameObject* ref = keldPosRef.get()) {
        const Vector3 to = ref->transform().position();
        const Vector3 at = kt.position();
        kt.setPosition({Mathf::lerp(at.x, to.x, f), at.y, Mathf::lerp(at.z, to.z, f)});
        kt.setRotation(Quaternion::slerp(kt.rotation(), ref->transform().rotation(), 10.0f * dt));
      }
      if (Rigidbody* rb = k->getComponent<Rigidbody>()) rb->isKinematic = true;
    }
  } else {
    bye += dt;
    if (bye >= 1.0f) engine().destroy(gameObject());
  }
  Ymov = std::clamp(Ymov, Ylimit.x, Ylimit.y);
  if (GameObject* p = pivot.get()) {
    const Vector3 e = p->transform().localEulerAngles();
    p->transform().setLocalEulerAngles({e.x, Ymov, e.z});
  }
}

}  // namespace drovan
