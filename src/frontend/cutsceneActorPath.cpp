/*
 * Samples the key list at the director's time and writes the result straight to the transform,
 * keeping no state between frames. Without a director or keys the actor stays where it is.
 */
#include "frontend/cutsceneActorPath.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/media/PlayableDirector.h"

namespace drovan {

cutsceneActorPath::Key cutsceneActorPath::sample(double t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t > b.time) continue;
    const double span = b.time - a.time;
    // Keys at 2 s and 4 s give 0.5 at 3 s. Two keys sharing a time make a cut: the earlier holds
    // at that instant, the later takes over just after.
    const float f = span > 0.0 ? static_cast<float>((t - a.time) / span) : 1.0f;
    Key k;
    k.time = t;
    k.position = Vector3::lerp(a.position, b.position, f);
    k.yaw = Mathf::lerpAngle(a.yaw, b.yaw, f);
    return k;
  }
  return keys.back();
}

void cutsceneActorPath::apply() {
  if (!director || keys.empty()) return;
  const Key k = sample(director->time());
  transform().setPosition(k.position);
  transform().setRotation(Quaternion::euler(0.0f, k.yaw, 0.0f));
}

}  // namespace drovan
