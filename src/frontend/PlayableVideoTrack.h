#pragma once
// PlayableVideoTrack: keeps the video player bound to a director's video track in step with
// the timeline. While a video clip covers the director's time, the player shows that clip's
// video at the clip time + its offset: in normal playback it runs on its own clock and is only
// nudged back (once a second, when more than 0.1 s apart); when the timeline jumps or is
// scrubbed the player is set to the time and paused. When the timeline pauses, so does the
// player.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class PlayableDirector;

class PlayableVideoTrack : public Component {
 public:
  /// How far apart (seconds) the timeline's step and the real frame time may be for playback to
  /// count as normal.
  static constexpr double kNormalStep = 0.002;
  /// Drift tolerated before the player is nudged, seconds.
  static constexpr double kDrift = 0.1;

  Ref<PlayableDirector> director;
  /// The video track's name on the director's timeline.
  std::string track = "Video";

  void lateUpdate() override;

 private:
  double lastTimelineTime_ = -1.0;
  float lastSceneTime_ = 0.0f;
};

}  // namespace drovan
