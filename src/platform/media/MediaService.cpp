/*
 * Moves the registered media components forward once a frame and answers, on request, what should
 * be heard and from where. No sound is output here: activeVoices turns the sources, their
 * one-shots and the clips started by playClipAtPoint into a flat list with final gains, built
 * afresh on each call. frameUpdate advances the times that list reports, and both heed paused_.
 * Global colors, vectors and textures live in maps of this service, while global floats and
 * integers go through to the engine.
 */
#include "platform/media/MediaService.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/media/VideoPlayer.h"

namespace drovan {

namespace {

// Members may enable, disable or create others from callbacks (signals, loop points), so
// each pass walks a copy and skips whoever left meanwhile.
template <class T, class F>
void forEachLive(const std::vector<T*>& list, F&& f) {
  // Each Ref is tested again right before its call, so a member disabled by an earlier callback
  // gets no tick, and one that joins during the pass waits for the next pass.
  std::vector<Ref<T>> copy(list.begin(), list.end());
  for (auto& r : copy)
    if (r && r->isActiveAndEnabled()) f(*r);
}

// The value indexes categoryVolumes_, which has three entries, with no range check: a new category
// needs a larger array.
size_t slot(AudioCategory c) {
  return static_cast<size_t>(c);
}

}  // namespace

void MediaService::frameUpdate() {
  Time& t = engine_.time();
  const float scaled = t.deltaTime();
  const float real = t.unscaledDeltaTime();
  forEachLive(directors_, [&](PlayableDirector& d) { d.tick(scaled, real); });
  forEachLive(videos_, [&](VideoPlayer& v) { v.tick(scaled, real); });
  forEachLive(particles_, [&](ParticleEffect& p) { p.tick(scaled, real); });
  // Pausing halts sound alone; directors, videos and particles have already ticked by now.
  if (paused_) return;
  forEachLive(sources_, [&](AudioSource& s) { s.advance(real); });
  // Times move before the sweep, so a 1.0 s clip at 0.99 s is dropped after a 0.02 s frame and is
  // not reported past its end.
  for (PointVoice& v : pointVoices_)
    v.time += real;
  std::erase_if(pointVoices_,
                [](const PointVoice& v) { return !v.clip || v.time >= v.clip->length; });
}

void MediaService::sceneUnloading() {
  // Point voices belong to no component, so nothing else would stop them before their clip ends.
  pointVoices_.clear();
}

void MediaService::registerVideo(std::string id, double lengthSeconds, double frameRate) {
  VideoInfo info;
  // Copied, not moved, because id is still needed as the map key below.
  info.id = id;
  info.length = std::max(0.0, lengthSeconds);
  info.frameRate = frameRate > 0.0 ? frameRate : 30.0;
  videoInfo_[std::move(id)] = std::move(info);
}

const VideoInfo* MediaService::video(std::string_view id) const {
  auto it = videoInfo_.find(std::string(id));
  // The pointer leads into the map, whose entries are not erased: it survives later registrations,
  // and registering the same id again changes the entry it points to.
  return it == videoInfo_.end() ? nullptr : &it->second;
}

void MediaService::setCategoryVolume(AudioCategory category, float volume) {
  categoryVolumes_[slot(category)] = Mathf::clamp01(volume);
}

float MediaService::categoryVolume(AudioCategory category) const {
  return categoryVolumes_[slot(category)];
}

void MediaService::setMasterVolume(float volume) {
  masterVolume_ = Mathf::clamp01(volume);
}

float MediaService::voiceGain(AudioCategory category, float volume, bool mute) const {
  if (mute) return 0.0f;
  // Three factors of 0..1, so the gain cannot exceed 1: volume 0.5 in a group at 0.8 under a
  // master of 0.5 gives 0.2.
  return Mathf::clamp01(volume) * categoryVolumes_[slot(category)] * masterVolume_;
}

void MediaService::playClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume,
                                   AudioCategory category) {
  if (!clip) return;
  // Group and master volumes are left out here and applied in activeVoices, so later changes reach
  // clips already playing. A clip added during a pause waits at time 0.
  pointVoices_.push_back({nextVoiceId(), clip, position, Mathf::clamp01(volume), category, 0.0f});
}

std::vector<AudioVoice> MediaService::activeVoices() const {
  std::vector<AudioVoice> out;
  if (paused_) return out;
  for (AudioSource* s : sources_) {
    // A paused source drops out whole, its one-shots included.
    if (!s->isActiveAndEnabled() || s->isPaused()) continue;
    AudioVoice base;
    base.source = s;
    base.pitch = Mathf::clamp(s->pitch, -3.0f, 3.0f);
    base.spatialBlend = Mathf::clamp01(s->spatialBlend);
    base.position = s->transform().position();
    base.minDistance = s->minDistance;
    base.maxDistance = s->maxDistance;
    base.category = s->category;
    // The main clip and the one-shots are independent: a source whose clip has stopped can still
    // report one-shots.
    if (s->isPlaying()) {
      AudioVoice v = base;
      v.id = s->voiceId();
      v.clip = s->clip;
      v.time = s->time();
      v.loop = s->loop;
      v.volume = voiceGain(s->category, s->volume, s->mute);
      out.push_back(std::move(v));
    }
    for (const AudioSource::OneShot& o : s->oneShots()) {
      AudioVoice v = base;
      v.id = o.id;
      v.clip = o.clip;
      v.time = o.time;
      v.oneShot = true;
      // The scale is applied before voiceGain clamps, so volume 0.5 with scale 3 counts as 1, not
      // 1.5.
      v.volume = voiceGain(s->category, s->volume * o.volumeScale, s->mute);
      out.push_back(std::move(v));
    }
  }
  for (const PointVoice& p : pointVoices_) {
    AudioVoice v;
    v.id = p.id;
    v.clip = p.clip;
    v.time = p.time;
    v.oneShot = true;
    // Source, pitch and distance range are not set for a point voice and keep AudioVoice's
    // defaults.
    v.spatialBlend = 1.0f;
    v.position = p.position;
    v.category = p.category;
    v.volume = voiceGain(p.category, p.volume, false);
    out.push_back(std::move(v));
  }
  return out;
}

Vector3 MediaService::listenerPosition() const {
  for (AudioListener* l : listeners_)
    if (l->isActiveAndEnabled()) return l->transform().position();
  // Either the camera service or its main camera may be absent; both cases end at the origin.
  if (auto* cams = engine_.findService<CameraService>())
    if (Camera* main = cams->main()) return main->transform().position();
  return Vector3::zero();
}

void MediaService::setGlobalFloat(std::string_view name, float value) {
  engine_.setGlobalFloat(name, value);
}

float MediaService::globalFloat(std::string_view name, float fallback) const {
  return engine_.globalFloat(name, fallback);
}

void MediaService::setGlobalInt(std::string_view name, int value) {
  // Shares one value with the float of that name. Floats hold integers exactly only up to 16777216
  // in size; 16777217 reads back as 16777216.
  engine_.setGlobalFloat(name, static_cast<float>(value));
}

int MediaService::globalInt(std::string_view name, int fallback) const {
  // Rounds instead of truncating, so a global set as the float 2.6 reads as 3.
  return Mathf::roundToInt(engine_.globalFloat(name, static_cast<float>(fallback)));
}

void MediaService::setGlobalColor(std::string_view name, Color value) {
  globalColors_[std::string(name)] = value;
}

Color MediaService::globalColor(std::string_view name, Color fallback) const {
  auto it = globalColors_.find(std::string(name));
  return it == globalColors_.end() ? fallback : it->second;
}

void MediaService::setGlobalVector(std::string_view name, Vector4 value) {
  globalVectors_[std::string(name)] = value;
}

Vector4 MediaService::globalVector(std::string_view name, Vector4 fallback) const {
  auto it = globalVectors_.find(std::string(name));
  return it == globalVectors_.end() ? fallback : it->second;
}

void MediaService::setGlobalTexture(std::string_view name, std::string textureId) {
  globalTextures_[std::string(name)] = std::move(textureId);
}

std::string MediaService::globalTexture(std::string_view name) const {
  auto it = globalTextures_.find(std::string(name));
  return it == globalTextures_.end() ? std::string() : it->second;
}

float MediaService::resolveFloat(const Material& m, std::string_view name, float fallback) const {
  // Presence is tested, not the value, so a material's own 0 still wins over the global.
  if (auto v = m.findFloat(name)) return *v;
  return engine_.globalFloat(name, fallback);
}

Color MediaService::resolveColor(const Material& m, std::string_view name, Color fallback) const {
  if (auto v = m.findColor(name)) return *v;
  return globalColor(name, fallback);
}

}  // namespace drovan
