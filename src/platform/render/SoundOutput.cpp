#include "platform/render/SoundOutput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioListener.h"
#include "platform/media/MediaService.h"

namespace drovan {

SoundOutput::SoundOutput(Engine& engine, unsigned device, int rate)
    : engine_(engine), device_(device), mixer_(rate) {}

std::unique_ptr<SoundOutput> SoundOutput::open(Engine& engine, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SoundOutput> out(new SoundOutput(engine, dev, have.freq));
  SDL_PauseAudioDevice(dev, 0);
  return out;
}

SoundOutput::~SoundOutput() {
  closing_ = true;
  if (pending_.valid()) pending_.wait();  // a tune being made gives up within a few blocks
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::makeQuickClips(const std::vector<AudioVoice>& active) {
  // A quick clip is made the first time it sounds, before it is mixed, so that first one is
  // heard whole; the game's many others (a hunt's animals in a chase) are never made.
  for (const AudioVoice& v : active) {
    AudioClip* clip = v.clip.get();
    if (!clip || !clip->render || !clip->renderAtOnce || clip->hasSamples()) continue;
    auto render = std::move(clip->render);
    clip->render = nullptr;
    if (!render(*clip, mixer_.sampleRate()))
      engine_.log().info("The clip \"" + clip->name + "\" could not be made; it stays silent");
  }
}

void SoundOutput::makeClipsInBackground(const std::vector<AudioVoice>& active) {
  using namespace std::chrono_literals;
  if (pending_.valid()) {
    if (pending_.wait_for(0s) != std::future_status::ready) return;
    std::optional<AudioClip> made = pending_.get();
    if (made && pendingClip_) {
      pendingClip_->pcm = std::move(made->pcm);
      pendingClip_->frequency = made->frequency;
      pendingClip_->channels = made->channels;
      made_.push_back({pendingClip_, std::move(pendingRender_), clock_});
    } else if (pendingClip_) {
      engine_.log().info("The clip \"" + pendingClip_->name +
                         "\" could not be made; it stays silent");
    }
    pendingClip_.reset();
    pendingRender_ = nullptr;
  }
  // One clip at a time, on a worker, and only what is sounding: a tune never played is never
  // made (each costs megabytes).
  AudioClipPtr next;
  for (const AudioVoice& v : active)
    if (v.clip && v.clip->render && !v.clip->hasSamples()) {
      next = v.clip;
      break;
    }
  if (!next) return;
  auto render = std::move(next->render);
  next->render = nullptr;
  pendingClip_ = next;
  pendingRender_ = render;
  pending_ = std::async(std::launch::async,
                        [render = std::move(render), name = next->name, rate = mixer_.sampleRate(),
                         cancel = &closing_]() -> std::optional<AudioClip> {
                          AudioClip c;
                          c.name = name;
                          c.cancel = cancel;
                          if (!render(c, rate)) return std::nullopt;
                          return c;
                        });
}

void SoundOutput::forgetUnheardTunes(const std::vector<AudioVoice>& active, float frameSeconds) {
  clock_ += std::max(0.0f, frameSeconds);
  for (Made& m : made_)
    for (const AudioVoice& v : active)
      if (v.clip == m.clip) m.heard = clock_;
  std::erase_if(made_, [this](Made& m) {
    if (clock_ - m.heard < kForgetSeconds) return false;
    // The mixer no longer plays it (it fades a voice out within one mix of it going quiet).
    m.clip->pcm.clear();
    m.clip->pcm.shrink_to_fit();
    m.clip->render = std::move(m.render);
    return true;
  });
}

void SoundOutput::setMusicVolume(float v) {
  engine_.service<MediaService>().setCategoryVolume(AudioCategory::Music, v);
}
void SoundOutput::setVoiceVolume(float v) {
  engine_.service<MediaService>().setCategoryVolume(AudioCategory::Voice, v);
}
void SoundOutput::setEffectsVolume(float v) {
  engine_.service<MediaService>().setCategoryVolume(AudioCategory::Effects, v);
}

void SoundOutput::update(float frameSeconds) {
  MediaService& media = engine_.service<MediaService>();
  if (media.paused()) return;  // the device runs dry: silence, cursors kept

  // Where the ears are and which way is right for them.
  Vector3 ear = media.listenerPosition();
  Vector3 right = Vector3::right();
  if (!media.listeners().empty()) {
    right = media.listeners().front()->transform().right();
  } else if (Camera* cam = engine_.service<CameraService>().main()) {
    right = cam->transform().right();
  }

  const std::vector<AudioVoice> active = media.activeVoices();
  makeQuickClips(active);
  makeClipsInBackground(active);
  forgetUnheardTunes(active, frameSeconds);
  std::vector<MixerVoice> voices;
  for (const AudioVoice& v : active) {
    MixerVoice m;
    m.id = v.id;
    m.clip = v.clip;
    m.time = v.time;
    m.pitch = v.pitch;
    m.loop = v.loop;
    float blend = Mathf::clamp01(v.spatialBlend);
    float gain = v.volume, pan = 0.0f;
    if (blend > 0.0f) {
      Vector3 d = v.position - ear;
      float dist = d.magnitude();
      float placed = spatialGain(dist, v.minDistance, v.maxDistance);
      gain *= Mathf::lerp(1.0f, placed, blend);
      if (dist > 1e-3f) pan = Vector3::dot(d / dist, right) * blend;
    }
    m.volume = gain;
    m.pan = pan;
    voices.push_back(std::move(m));
  }
  mixer_.setVoices(voices);

  // Keep about two and a half frames queued (at least 50 ms, at most a quarter second).
  const int bytesPerFrame = 2 * static_cast<int>(sizeof(float));
  double ahead = std::clamp(2.5 * static_cast<double>(frameSeconds), 0.05, 0.25);
  int want = static_cast<int>(ahead * mixer_.sampleRate());
  int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_)) / bytesPerFrame;
  int frames = want - queued;
  if (frames <= 0) return;
  mixBuffer_.resize(static_cast<size_t>(frames) * 2);
  mixer_.mix(mixBuffer_.data(), frames);
  SDL_QueueAudio(device_, mixBuffer_.data(),
                 static_cast<Uint32>(mixBuffer_.size() * sizeof(float)));
}

}  // namespace drovan
