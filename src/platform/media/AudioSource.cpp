/*
 * Keeps the playback clock of a source's own clip and its one-shots; no samples are touched here.
 * Enabling registers the source with MediaService, and advance() then moves every clock by real
 * seconds times the limited pitch until a clip ends or loops. One paused flag covers the clip and
 * the one-shots together.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {

namespace {

float mixPitch(float p) {
  return std::isfinite(p) ? Mathf::clamp(p, -3.0f, 3.0f) : 1.0f;
}

float clipLength(const AudioClipPtr& c) {
  return c ? std::max(0.0f, c->length) : 0.0f;
}

}  // namespace

void AudioSource::onEnable() {
  engine().service<MediaService>().add(*this);
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  // A disabled source falls silent, as in the usual engine; it does not resume by itself.
  stop();
  if (auto* s = engine().findService<MediaService>()) s->remove(*this);
}

uint64_t AudioSource::newVoiceId() {
  return engine().service<MediaService>().nextVoiceId();
}

void AudioSource::play() {
  if (!clip) return;
  const float len = clipLength(clip);
  // A time set while stopped is where playback begins; a restart begins at the start.
  if (playing_) time_ = 0.0f;
  // Backward playback from 0 would end on the first step, so it starts at the end of the clip.
  if (mixPitch(pitch) < 0.0f && time_ <= 0.0f) time_ = len;
  time_ = Mathf::clamp(time_, 0.0f, len);
  playing_ = true;
  paused_ = false;
  // A fresh id marks a restart as a new playback.
  voiceId_ = newVoiceId();
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::pause() {
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() {
  paused_ = false;
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  OneShot s;
  s.id = newVoiceId();
  s.clip = oneShot;
  s.volumeScale = Mathf::clamp01(volumeScale);
  s.time = mixPitch(pitch) < 0.0f ? clipLength(oneShot) : 0.0f;
  oneShots_.push_back(std::move(s));
  // The flag is shared, so starting a one-shot also resumes a paused clip.
  paused_ = false;
}

void AudioSource::setTime(float seconds) {
  // Without a clip the length is 0 and the time becomes 0, so assign the clip first.
  time_ = Mathf::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, clipLength(clip));
}

void AudioSource::advance(float seconds) {
  if (paused_ || seconds <= 0.0f) return;
  const float p = mixPitch(pitch);
  const float step = seconds * p;

  if (playing_) {
    const float len = clipLength(clip);
    if (!clip) {
      playing_ = false;
      time_ = 0.0f;
    } else {
      time_ += step;
      if (time_ >= len || time_ < 0.0f) {
        if (loop && len > 0.0f) {
          // With a length of 2, a time of 2.5 continues at 0.5, keeping the overshoot.
          time_ = Mathf::repeat(time_, len);
          // repeat() returns len for an exact multiple; the clip then starts over.
          if (time_ >= len) time_ = 0.0f;
        } else {
          playing_ = false;
          time_ = 0.0f;
        }
      }
    }
  }

  for (OneShot& s : oneShots_)
    s.time += step;
  // The lower test ends one-shots played backwards.
  std::erase_if(oneShots_,
                [](const OneShot& s) { return s.time >= clipLength(s.clip) || s.time < 0.0f; });
}

}  // namespace drovan
