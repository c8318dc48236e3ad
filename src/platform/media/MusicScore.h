#pragma once
// MusicScore: a tune as note data, for the synthesiser to play (MusicSynth). A score has a
// tempo and parts; each part is one General MIDI instrument (or the percussion kit) with its
// notes in beats. Parts are usually written in a small text notation (parseNotes):
//
//   "G4:1 A4:0.5 B4:0.5 | D5:2 r:1 G4+B4+D5:1"
//
// Tokens are separated by spaces; "|" (bar lines) is ignored. A token is a pitch, a chord of
// pitches joined by "+", or "r" (a rest), optionally followed by ":beats" (the length; the last
// length given carries over, 1 at the start). Pitches are a letter A..G, an optional "#" or
// "b", and an octave 0..9 (C4 is MIDI key 60), or "n" and a MIDI key number ("n42").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drovan {

struct MusicNote {
  /// Beats from the start of the score.
  float start = 0.0f;
  /// Beats held.
  float length = 1.0f;
  /// MIDI key 0..127.
  int key = 60;
  /// MIDI velocity 1..127.
  int velocity = 96;
};

struct MusicPart {
  std::string name;
  /// General MIDI program 0..127 (24 nylon guitar, 25 steel guitar, 105 banjo, 22 harmonica,
  /// 110 fiddle, 32 acoustic bass, ...); ignored for percussion.
  int program = 24;
  /// Plays on the percussion channel (keys name drums: 36 kick, 42 hat, 76 wood block, ...).
  bool percussion = false;
  /// Stereo position -1 (left) .. 1 (right).
  float pan = 0.0f;
  std::vector<MusicNote> notes;
};

struct MusicScore {
  std::string name;
  /// Beats per minute (> 0).
  float tempo = 120.0f;
  /// Length in beats; the tune loops after it (0: up to the last note's end).
  float beats = 0.0f;
  std::vector<MusicPart> parts;

  /// Seconds per beat.
  float beatSeconds() const { return tempo > 0.0f ? 60.0f / tempo : 0.5f; }
  /// Length in beats (the given one, or up to the last note's end).
  float lengthBeats() const;
  /// Length in seconds.
  float lengthSeconds() const { return lengthBeats() * beatSeconds(); }
};

/// A MIDI key from a pitch name ("C4" 60, "F#3" 54, "Bb2" 46, "n42" 42); nullopt when invalid.
std::optional<int> parseKey(std::string_view pitch);

/// Notes of the notation above, starting at `startBeat`, each at `velocity`. Returns nullopt
/// and sets `error` (naming the bad token) when a token cannot be read. `endBeat` receives the
/// beat after the last token.
std::optional<std::vector<MusicNote>> parseNotes(std::string_view text, float startBeat = 0.0f,
                                                 int velocity = 96, float* endBeat = nullptr,
                                                 std::string* error = nullptr);

}  // namespace drovan
