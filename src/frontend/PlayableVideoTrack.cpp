/*
 * Compares how far the timeline moved since the last frame with the real frame time, and from that
 * decides whether the bound video plays freely or is placed by hand. The clocks of the previous
 * frame are kept in two fields that must be refreshed even on frames where no clip is active.
 */
#include "frontend/PlayableVideoTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/media/PlayableDirector.h"
#include "platform/media/VideoPlayer.h"

namespace drovan {

void PlayableVideoTrack::lateUpdate() {
  PlayableDirector* d = director.get();
  if (!d || !d->playableAsset) return;
  const int index = d->playableAsset->trackIndex(track);
  GameObject* bound = d->binding(index);
  VideoPlayer* player = bound ? bound->getComponent<VideoPlayer>() : nullptr;
  const float sceneTime = time().time();
  // True on the frame where the whole second changes, for example from 1.99 to 2.01; it limits
  // both the nudge and the log line.
  const bool secondCrossed = std::floor(sceneTime) != std::floor(lastSceneTime_);
  lastSceneTime_ = sceneTime;
  const double timelineTime = d->time();
  const double step = timelineTime - lastTimelineTime_;
  // Stored ahead of the later returns, so the first frame after a pause or a gap between clips
  // measures one frame's step and not the whole gap.
  lastTimelineTime_ = timelineTime;
  if (!player || index < 0) return;

  if (d->state() == PlayState::Paused) {
    if (player->isPlaying()) player->pause();
    return;
  }
  const auto clips = d->activeClips(index);
  if (clips.empty()) return;
  const TimelineClip& clip = *clips.front().clip;
  if (player->clip != clip.videoId) player->clip = clip.videoId;
  player->timeUpdateMode = VideoTimeUpdateMode::UnscaledGameTime;
  const double seek = std::max(clips.front().localTime + clip.videoOffset, 0.0);
  const double difference = player->time() - seek;
  // With a frame of 0.016 s, a step of 0.016 counts as playback, while a skip of 5 s or a
  // standstill lands in the other branch. That branch leaves the player paused until a normal step
  // starts it again.
  if (std::abs(step - time().unscaledDeltaTime()) < kNormalStep) {
    if (std::abs(difference) > kDrift && secondCrossed) player->setTime(seek + 0.05);
    if (!player->isPlaying()) player->play();
  } else {
    player->setTime(seek);
    player->pause();
  }
  if (secondCrossed)
    log().info("Video seek difference: " + std::to_string(difference) +
               " Playback Speed: " + std::to_string(player->playbackSpeed));
}

}  // namespace drovan
