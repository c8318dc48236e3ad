#pragma once
// The overworld's music, written for the game as note data: a theme for each of the nine towns,
// the field music for the open range and the pursuit theme. Each has a melody, a bass and a
// rhythm on western instruments (guitar, banjo, harmonica, fiddle and their kin).

#include <string>
#include <vector>

#include "platform/media/AudioClip.h"
#include "platform/media/MusicScore.h"

namespace drovan {

class Engine;

/// Every overworld tune: "theme_<town>" for the nine towns, "theme_field", "theme_pursuit".
std::vector<MusicScore> overworldTunes();

struct OverworldTuneClips {
  /// By town member name, in town order (Ines .. Cadena).
  std::vector<std::pair<std::string, AudioClipPtr>> towns;
  AudioClipPtr field;
  AudioClipPtr pursuit;
};
/// Registers the tunes as clips (timed headless; played through the synthesiser with sound).
OverworldTuneClips registerOverworldTunes(Engine& engine);

/// The chase's two short pieces, played once: "tune_gameover" (a slow lament on the harmonica)
/// and "tune_victory" (a bright fanfare on the trumpet).
struct ChaseTuneClips {
  AudioClipPtr gameOver;
  AudioClipPtr victory;
};
ChaseTuneClips registerChaseTunes(Engine& engine);

/// Franny's tune, "tune_helper", for her first meeting with Keld (harp and nylon guitar).
AudioClipPtr registerHelperTune(Engine& engine);

}  // namespace drovan
