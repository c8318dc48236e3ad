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

}  // namespace drovan
