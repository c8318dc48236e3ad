#pragma once
// MusicSynth: plays MusicScores through a General MIDI sound font into clip samples (FluidSynth,
// which no other code sees). Tunes are registered as clips with their lengths, so headless runs
// and tests time them without any sound font; the samples are made only when sound output asks
// (AudioClip::render), once per clip. Without a sound font (or without the synthesiser in the
// build) a clip stays silent and one notice is logged.

#include <memory>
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

  /// Renders `score` (looped: the reverb's tail wraps onto the start) into interleaved stereo
  /// samples at `sampleRate`. False with `error` set when the sound font cannot be read.
  static bool render(const MusicScore& score, const std::string& soundFont, int sampleRate,
                     AudioClip& out, std::string& error);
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
  }
  /// Logs why the music is silent, once per engine.
  void noticeSilence(const std::string& why);

 private:
  Engine& engine_;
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
