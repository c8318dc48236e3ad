#pragma once
// SoundOutput: plays the engine's sound on the default audio device (SDL audio, queued from
// the main thread, so no audio callback shares state with the game). Each frame it takes the
// media service's active voices, places 3D ones around the listener (pan and distance) and
// keeps the device about two frames ahead. Clips that make their own samples (AudioClip::render)
// get them when they first sound, never before: the quick ones at once (before the frame's
// mix), the others (the synthesised tunes) one at a time on a worker; a tune unheard for
// kForgetSeconds gives its samples back and is made again when it next sounds.
// Closing does not wait for a tune being made: the worker gives up. Windowed runs only:
// headless runs have no sound output.

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/AudioClip.h"
#include "platform/media/AudioVoice.h"
#include "platform/render/AudioMixer.h"

namespace drovan {

class Engine;

class SoundOutput {
 public:
  /// Opens the default device; nullptr with `error` set when there is none.
  static std::unique_ptr<SoundOutput> open(Engine& engine, std::string& error);
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  /// Mixes and queues sound for a frame that took `frameSeconds`.
  void update(float frameSeconds);
  /// Group gains, 0..1, on top of each source's own volume (the media service keeps them, so
  /// headless runs agree). The game scales its music and voice sources by the player's settings
  /// itself; setting those here as well would play them at the setting's square.
  void setMusicVolume(float volume);
  void setVoiceVolume(float volume);
  void setEffectsVolume(float volume);
  int sampleRate() const { return mixer_.sampleRate(); }
  /// Seconds a tune made on the worker stays in memory after it was last heard.
  static constexpr double kForgetSeconds = 20.0;
  /// Voices the mixer is playing.
  int activeVoices() const { return mixer_.activeCount(); }

 private:
  SoundOutput(Engine& engine, unsigned device, int rate);
  /// Makes the quick clips (AudioClip::renderAtOnce) that sound now and have no samples yet.
  void makeQuickClips(const std::vector<AudioVoice>& active);
  /// Drops the samples of tunes unheard for kForgetSeconds, giving them back their renderer.
  void forgetUnheardTunes(const std::vector<AudioVoice>& active, float frameSeconds);
  /// Clips made on demand (AudioClip::render, the synthesised tunes) are made on a worker
  /// thread, one at a time and only once they sound; the samples join the clip on the main
  /// thread when ready.
  void makeClipsInBackground(const std::vector<AudioVoice>& active);

  Engine& engine_;
  unsigned device_;
  AudioMixer mixer_;
  std::future<std::optional<AudioClip>> pending_;
  AudioClipPtr pendingClip_;
  std::function<bool(AudioClip&, int)> pendingRender_;
  // The tunes made on the worker that hold samples: how to make them again, and when they
  // were last heard (seconds of the output's clock).
  struct Made {
    AudioClipPtr clip;
    std::function<bool(AudioClip&, int)> render;
    double heard = 0.0;
  };
  std::vector<Made> made_;
  double clock_ = 0.0;
  /// Tells the worker to give up (the output is closing).
  std::atomic<bool> closing_{false};
  std::vector<float> mixBuffer_;
};

}  // namespace drovan
