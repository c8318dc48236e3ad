#pragma once
// MusicSynth: plays MusicScores through a General MIDI sound font into clip samples (FluidSynth,
// which no other code sees). Tunes are registered as clips with their lengths, so headless runs
// and tests time them without any sound font; the samples are made only when sound output asks
// (AudioClip::render), once per clip, as 16-bit stereo. The sound font is read once per engine
// (on the first tune made) into one kept synthesiser, which loads only the instruments a tune
// plays. Without a sound font (or without the synthesiser in the build) a clip stays silent and
// one notice is logged.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/media/AudioClip.h"
#include "platform/media/MusicScore.h"

namespace drovan {

class Engine;
class Log;

class MusicSynth {
 public:
  /// The first General MIDI sound font found in the usual places ("" when there is none):
  /// $DROVAN_SOUNDFONT, then Debian's FluidR3 fonts and default-GM.
  static std::string findSoundFont();
  /// True when the build has the synthesiser.
  static bool available();

  /// A synthesiser over `soundFont`, read when the first tune is played.
  explicit MusicSynth(std::string soundFont);
  ~MusicSynth();
  MusicSynth(const MusicSynth&) = delete;
  MusicSynth& operator=(const MusicSynth&) = delete;

  /// Renders `score` (looped: the reverb's tail wraps onto the start) into interleaved stereo
  /// samples at `sampleRate`. Any thread; one tune at a time. False with `error` set when the
  /// sound font cannot be read, or when `out.cancel` turns true meanwhile (`out` then holds no
  /// samples).
  bool play(const MusicScore& score, int sampleRate, AudioClip& out, std::string& error);
  /// How many times the sound font has been read.
  int fontReads() const;

  /// One tune through a synthesiser of its own (reads the sound font).
  static bool render(const MusicScore& score, const std::string& soundFont, int sampleRate,
                     AudioClip& out, std::string& error);

 private:
  struct State;
  std::string soundFont_;
  mutable std::mutex mutex_;
  std::unique_ptr<State> state_;
  int fontReads_ = 0;
};

/// The engine's tunes: where the sound font is and whether its absence was told.
class MusicLibrary : public EngineService {
 public:
  explicit MusicLibrary(Engine& engine) : engine_(engine) {}
  /// The sound font used ("" when none); looked up on first use unless set.
  const std::string& soundFont();
  void setSoundFont(std::string path) {
    soundFont_ = std::move(path);
    looked_ = true;
    synth_.reset();
  }
  /// Logs why the music is silent, once per engine.
  void noticeSilence(const std::string& why);
  /// The synthesiser every tune of this engine plays through (made on first use; its sound font
  /// is read when the first tune is made).
  std::shared_ptr<MusicSynth> synth();

 private:
  Engine& engine_;
  std::shared_ptr<MusicSynth> synth_;
  std::string soundFont_;
  bool looked_ = false;
  bool noticed_ = false;
};

/// Registers `score` as a music clip of its length in the engine's clip library and gives the
/// clip a renderer that plays the score through the sound font when sound output asks for the
/// samples. Without a sound font the clip has no renderer (one notice per engine). Returns the
/// clip.
AudioClipPtr registerScore(Engine& engine, MusicScore score);

}  // namespace drovan
