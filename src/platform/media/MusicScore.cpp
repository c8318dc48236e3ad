/*
 * Measures a score and turns the text notation into timed notes. parseNotes splits the text at
 * white space and keeps a running beat and length, while parseKey judges each pitch.
 */
#include "platform/media/MusicScore.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace drovan {

float MusicScore::lengthBeats() const {
  // A given length wins even when notes run past it; without one, a score with no notes is 0 beats
  // long.
  if (beats > 0.0f) return beats;
  float end = 0.0f;
  for (const MusicPart& p : parts)
    for (const MusicNote& n : p.notes)
      end = std::max(end, n.start + n.length);
  return end;
}

std::optional<int> parseKey(std::string_view pitch) {
  if (pitch.empty()) return std::nullopt;
  if (pitch[0] == 'n') {
    int key = -1;
    auto [end, ec] = std::from_chars(pitch.data() + 1, pitch.data() + pitch.size(), key);
    // The number must use up the whole text, so "n42x" fails.
    if (ec != std::errc{} || end != pitch.data() + pitch.size() || key < 0 || key > 127)
      return std::nullopt;
    return key;
  }
  // Semitones above C, since an octave starts at C, not A.
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pitch[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int key = kSemitone[letter - 'A'];
  size_t i = 1;
  if (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b')) {
    key += pitch[i] == '#' ? 1 : -1;
    ++i;
  }
  // Exactly one digit must be left, which rules out "C10" and "C-1".
  if (i + 1 != pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i])))
    return std::nullopt;
  // C4 gives 0 + 5 * 12 = 60, and Bb2 gives 11 - 1 + 3 * 12 = 46. G9 is 127, so G#9 falls to the
  // range check below.
  key += (pitch[i] - '0' + 1) * 12;
  if (key < 0 || key > 127) return std::nullopt;
  return key;
}

std::optional<std::vector<MusicNote>> parseNotes(std::string_view text, float startBeat,
                                                 int velocity, float* endBeat, std::string* error) {
  std::vector<MusicNote> out;
  float beat = startBeat;
  float length = 1.0f;
  size_t pos = 0;
  auto fail = [&](std::string_view token) -> std::optional<std::vector<MusicNote>> {
    if (error) *error = "cannot read the note \"" + std::string(token) + "\"";
    return std::nullopt;
  };
  while (pos < text.size()) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
      ++pos;
    size_t end = pos;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
      ++end;
    std::string_view token = text.substr(pos, end - pos);
    pos = end;
    // Trailing white space yields an empty token.
    if (token.empty() || token == "|") continue;
    std::string_view pitches = token;
    if (size_t colon = token.find(':'); colon != std::string_view::npos) {
      pitches = token.substr(0, colon);
      std::string_view len = token.substr(colon + 1);
      float value = 0.0f;
      auto [p, ec] = std::from_chars(len.data(), len.data() + len.size(), value);
      // Written as a negation so that "nan" is refused too.
      if (ec != std::errc{} || p != len.data() + len.size() || !(value > 0.0f)) return fail(token);
      length = value;
    }
    if (pitches != "r") {
      size_t start = 0;
      // The <= lets a trailing "+" as in "C4+" yield an empty pitch, which parseKey refuses; with
      // < it would pass unnoticed.
      while (start <= pitches.size()) {
        size_t plus = pitches.find('+', start);
        std::string_view one = pitches.substr(
            start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        auto key = parseKey(one);
        if (!key) return fail(token);
        out.push_back({beat, length, *key, std::clamp(velocity, 1, 127)});
        if (plus == std::string_view::npos) break;
        start = plus + 1;
      }
    }
    // Moves once per token, so the notes of a chord share a start and a rest simply leaves a gap.
    beat += length;
  }
  if (endBeat) *endBeat = beat;
  return out;
}

}  // namespace drovan
