/*
 * Keeps a table of playing voices, keyed by id, and renders them into interleaved stereo floats.
 * setVoices reconciles that table with the caller's current list and sets targets; mix then
 * resamples each clip from its own cursor, ramps gain towards the target and drops voices that are
 * done. Fades and removal therefore advance only when mix runs. spatialGain is a separate distance
 * curve that touches no mixer state.
 */
#include "platform/render/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace drovan {

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

void AudioMixer::setVoices(const std::vector<MixerVoice>& list, float startSlack) {
  for (auto& [id, p] : voices_)
    p.listed = false;
  for (const MixerVoice& v : list) {
    // A skipped entry stays unlisted, so a voice already playing under that id fades out.
    if (!v.clip || !v.clip->hasSamples() || v.clip->frequency <= 0) continue;
    const AudioClip& clip = *v.clip;
    double clipFrames =
        static_cast<double>(clip.sampleCount() / static_cast<size_t>(std::max(1, clip.channels)));
    double engineFrames = static_cast<double>(v.time) * clip.frequency;
    float pitch = std::clamp(v.pitch, -3.0f, 3.0f);
    auto it = voices_.find(v.id);
    if (it == voices_.end()) {
      Playing p;
      p.clip = v.clip;
      // A voice first seen within startSlack seconds begins at its very edge, so its attack is not
      // cut: with a slack of 0.1, a time of 0.04 at 44100 Hz starts at frame 0, not 1764.
      bool fresh = v.time < startSlack;
      if (pitch < 0.0f) {
        p.cursor = fresh ? clipFrames - 1.0 : std::min(engineFrames, clipFrames - 1.0);
      } else {
        p.cursor = fresh ? 0.0 : engineFrames;
      }
      it = voices_.emplace(v.id, std::move(p)).first;
    } else if (!it->second.finished) {
      // Follow a jump: the mixer runs ahead of the engine by its buffering, never by this much.
      double drift = std::fabs(it->second.cursor - engineFrames);
      // Measures the short way round the loop: in 1000 frames, cursor 990 against 10 is 20 apart,
      // not 980.
      if (v.loop && clipFrames > 0.0) drift = std::min(drift, clipFrames - drift);
      if (drift > 0.35 * clip.frequency) it->second.cursor = engineFrames;
    }
    Playing& p = it->second;
    p.listed = true;
    p.targetGain = std::clamp(v.volume, 0.0f, 1.0f);
    p.pitch = pitch;
    p.pan = std::clamp(v.pan, -1.0f, 1.0f);
    p.loop = v.loop;
  }
  for (auto& [id, p] : voices_)
    if (!p.listed) p.targetGain = 0.0f;
}

void AudioMixer::mix(float* out, int frames) {
  std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
  if (frames <= 0) return;
  for (auto& [id, p] : voices_) {
    if (p.finished) continue;
    const AudioClip& clip = *p.clip;
    const int ch = std::max(1, clip.channels);
    const double clipFrames = static_cast<double>(clip.sampleCount() / static_cast<size_t>(ch));
    if (clipFrames < 1.0) {
      p.finished = true;
      continue;
    }
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output advances 0.5.
    const double step = static_cast<double>(p.pitch) * clip.frequency / sampleRate_;
    // Panning only attenuates the far side: pan 0.5 gives left 0.5, right 1.
    const float left = std::min(1.0f, 1.0f - p.pan), right = std::min(1.0f, 1.0f + p.pan);
    // Gain changes ramp over the buffer so volume steps do not click.
    const float g0 = p.gain, g1 = p.targetGain;
    const float gStep = (g1 - g0) / static_cast<float>(frames);
    double cur = p.cursor;
    for (int i = 0; i < frames; ++i) {
      if (cur < 0.0 || cur >= clipFrames) {
        if (!p.loop) {
          p.finished = true;
          break;
        }
        cur = std::fmod(cur, clipFrames);
        if (cur < 0.0) cur += clipFrames;
      }
      size_t i0 = static_cast<size_t>(cur);
      // The last frame blends into frame 0 when looping, otherwise into itself.
      size_t i1 = i0 + 1 < static_cast<size_t>(clipFrames) ? i0 + 1 : (p.loop ? 0 : i0);
      float t = static_cast<float>(cur - static_cast<double>(i0));
      const float a = clip.sample(i0 * ch), b = clip.sample(i1 * ch);
      float sl = a + (b - a) * t;
      float sr = sl;
      if (ch >= 2) {
        const float c = clip.sample(i0 * ch + 1), d = clip.sample(i1 * ch + 1);
        sr = c + (d - c) * t;
      }
      // Using i + 1 lands the last frame on g1, where the next buffer's ramp starts.
      float g = g0 + gStep * static_cast<float>(i + 1);
      out[2 * i] += sl * g * left;
      out[2 * i + 1] += sr * g * right;
      cur += step;
    }
    p.cursor = cur;
    p.gain = g1;
  }
  for (int i = 0; i < frames * 2; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  // Voices that are silent and no longer listed are done.
  std::erase_if(voices_, [](const auto& kv) {
    // A finished voice stays while listed; erasing it would make the next setVoices start it
    // again.
    return (!kv.second.listed && kv.second.gain <= 0.0f) ||
           (kv.second.finished && !kv.second.listed);
  });
}

int AudioMixer::activeCount() const {
  int n = 0;
  for (const auto& [id, p] : voices_)
    if (!p.finished && (p.listed || p.gain > 0.0f)) ++n;
  return n;
}

double AudioMixer::cursorSeconds(uint64_t id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.clip || it->second.clip->frequency <= 0) return -1.0;
  return it->second.cursor / it->second.clip->frequency;
}

// Inverse-distance falloff, faded linearly to zero over the last fifth of the range: with min 1
// and max 10, distance 9 gives 1/9 x 0.5, about 0.056.
float spatialGain(float distance, float minDistance, float maxDistance) {
  minDistance = std::max(minDistance, 0.01f);
  if (distance >= maxDistance) return 0.0f;
  float g = distance <= minDistance ? 1.0f : minDistance / distance;
  float fadeStart = maxDistance * 0.8f;
  if (distance > fadeStart && maxDistance > fadeStart)
    g *= (maxDistance - distance) / (maxDistance - fadeStart);
  return g;
}

}  // namespace drovan
