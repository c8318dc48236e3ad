#pragma once
// Spoken dialogue lines: clips named "voice/<language>/<line>" ("voice/english/22"), read from
// the shipped data folder's "voices/<language>/<line>.wav" (rendered from the scripts with
// espeak-ng at build time). Only runs that make sound load them; without them the game shows
// its subtitles alone.

#include <string>

#include "platform/media/AudioClip.h"
#include "state/SaveRecords.h"

namespace drovan {

class Engine;

/// The clip name of a line's voice.
std::string voiceClipName(Lang language, int line);
/// The loaded voice of a line, or null.
AudioClipPtr voiceClip(Engine& engine, Lang language, int line);
/// Loads every voice file found for the dialogue scripts' lines; returns how many. Logs one
/// notice when there are none.
int loadVoiceLines(Engine& engine);

}  // namespace drovan
