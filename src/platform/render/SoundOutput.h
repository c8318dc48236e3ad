#pragma once
// SoundOutput: plays the engine's sound on the default audio device (SDL audio, queued from
// the main thread, so no audio callback shares state with the game). Each frame it takes the
// media service's active voices, places 3D ones around the listener (pan and distance) and
// keeps the device about two frames ahead. Clips that make their own samples (AudioClip::render)
// get them: the quick ones when it opens or on the frame after they are registered, the others
// (the synthesised tunes) one at a time on a worker when they are first played, never before.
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
  /// Voices the mixer is playing.
  int activeVoices() const { return mixer_.activeCount(); }

 private:
  SoundOutput(Engine& engine, unsigned device, int rate);
  void synthesizeNewClips();
  /// Clips made on demand (AudioClip::render, the synthesised tunes) are made on a worker
  /// thread, one at a time and only once they sound; the samples join the clip on the main
  /// thread when ready.
  void makeClipsInBackground(const std::vector<AudioVoice>& active);

  Engine& engine_;
  unsigned device_;
  AudioMixer mixer_;
  size_t clipsSeen_ = 0;
  std::future<std::optional<AudioClip>> pending_;
  AudioClipPtr pendingClip_;
  /// Tells the worker to give up (the output is closing).
  std::atomic<bool> closing_{false};
  std::vector<float> mixBuffer_;
};

}  // namespace drovan
