#pragma once
// cutsceneActorPath: moves a cutscene actor along keyed places by its director's time, so the
// staging follows the timeline exactly, through skips and scrubbing. Between keys the place is
// interpolated (position linearly, heading along the shorter turn); before the first key and
// after the last the end keys hold. The actor's limbs are the animation track's business.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class PlayableDirector;

class cutsceneActorPath : public Component {
 public:
  struct Key {
    /// Seconds of the timeline.
    double time = 0.0;
    Vector3 position;
    /// Heading, degrees about the up axis (0 faces +z).
    float yaw = 0.0f;
  };
  Ref<PlayableDirector> director;
  /// Sorted by time.
  std::vector<Key> keys;

  void start() override { apply(); }
  void lateUpdate() override { apply(); }

  /// The place at timeline time `t`.
  Key sample(double t) const;

 private:
  void apply();
};

}  // namespace drovan
