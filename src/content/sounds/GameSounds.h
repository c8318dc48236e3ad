#pragma once
// The game's sounds, made by synthesis (the game ships no sound files). Registering the clip
// names and lengths needs no sound device, so headless runs and scene builders use the same
// clips; each clip carries its own maker (AudioClip::render), which the sound output calls
// when it opens, so the samples are made only where there is something to hear them.
//
// Clips: "gunshot", "rifle", "hoof", "footstep", "click", "chime", "coin", "whoosh", "slam",
// "explosion", "notice", "blow", and the looping themes "theme_title", "theme_overworld",
// "theme_chase", "theme_boss", "theme_hunt", "theme_stealth", and the weather loops
// "rain_loop" and "wind_loop".

#include <string_view>
#include <vector>

#include "platform/media/AudioClip.h"

namespace drovan {

class Engine;
class ClipLibrary;

/// Names of every synthesised clip, in registration order.
std::vector<std::string_view> gameSoundNames();
/// Length in seconds of a synthesised clip; 0 for an unknown name.
float gameSoundLength(std::string_view name);
/// Registers every synthesised clip (name, length and maker, no samples) in the engine's clip
/// library; returns how many it registered. Calling it again changes nothing.
int registerGameSounds(Engine& engine);
/// Same, on a clip library directly.
int registerGameSounds(ClipLibrary& clips);
/// Fills the clip's samples (mono, at `sampleRate`) when its name is a synthesised one and it
/// has none yet; the clip's length is kept. False for other clips.
bool synthesizeGameSound(AudioClip& clip, int sampleRate);

}  // namespace drovan
