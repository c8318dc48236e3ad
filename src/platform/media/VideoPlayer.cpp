/*
 * Moves a playhead by elapsed time and derives frame numbers from it. While enabled, the player is
 * registered with the media service, and tick() advances the time only while it is playing. Length
 * and frame rate are looked up by id on each call, so a changed clip takes effect at once.
 */
#include "platform/media/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {

void VideoPlayer::onEnable() {
  engine().service<MediaService>().add(*this);
  if (playOnAwake && !clip.empty()) play();
}

void VideoPlayer::onDisable() {
  stop();
  // This lookup may return null, so disabling doesn't depend on the service being there.
  if (auto* s = engine().findService<MediaService>()) s->remove(*this);
}

bool VideoPlayer::isPrepared() const {
  return engine().service<MediaService>().video(clip) != nullptr;
}

double VideoPlayer::length() const {
  const VideoInfo* v = engine().service<MediaService>().video(clip);
  return v ? v->length : 0.0;
}

double VideoPlayer::frameRate() const {
  const VideoInfo* v = engine().service<MediaService>().video(clip);
  return v && v->frameRate > 0.0 ? v->frameRate : 30.0;
}

uint64_t VideoPlayer::frameCount() const {
  return static_cast<uint64_t>(std::llround(length() * frameRate()));
}

int64_t VideoPlayer::frame() const {
  const auto count = static_cast<int64_t>(frameCount());
  if (count <= 0) return 0;
  // The small addition stops a time set from a frame number from rounding down to the frame
  // before. At the very end the clamp holds the last frame: 10 seconds at 30 per second gives 299,
  // not 300.
  return std::clamp(static_cast<int64_t>(std::floor(time_ * frameRate() + 1e-9)), int64_t{0},
                    count - 1);
}

void VideoPlayer::setFrame(int64_t f) {
  setTime(static_cast<double>(std::max<int64_t>(0, f)) / frameRate());
}

void VideoPlayer::play() {
  if (!isPrepared()) log().warning("VideoPlayer: no video named '" + clip + "'");
  const double len = length();
  if (time_ >= len) time_ = 0.0;
  playing_ = true;
  paused_ = false;
}

void VideoPlayer::pause() {
  // A stopped player stays stopped; it doesn't become paused.
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
}

void VideoPlayer::setTime(double seconds) {
  time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, length());
}

void VideoPlayer::tick(float scaledSeconds, float realSeconds) {
  if (!playing_) return;
  const double dt = timeUpdateMode == VideoTimeUpdateMode::GameTime ? scaledSeconds : realSeconds;
  time_ += dt * std::clamp(static_cast<double>(playbackSpeed), 0.0, 10.0);
  const double len = length();
  if (time_ < len) return;
  if (isLooping && len > 0.0) {
    // Keeps the overshoot so loops don't drift: in a 10 second video, 9.9 plus 0.3 continues from
    // 0.2.
    time_ = std::fmod(time_, len);
  } else {
    time_ = len;
    playing_ = false;
  }
  // Runs last, once the time and playing state are settled, so the callback can seek or play again
  // without being overwritten. One tick calls it at most once, even if the step spans several
  // loops.
  if (loopPointReached) loopPointReached(*this);
}

}  // namespace drovan
