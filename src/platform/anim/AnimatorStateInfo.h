#pragma once
// AnimatorStateInfo: a snapshot of the state a layer is playing (or fading into), as the game
// asks for it every frame: name and tag tests, normalized time, length and speed.

#include <cstdint>
#include <string_view>

namespace drovan {

/// The hash animators use for state names, tags and paths (32-bit FNV-1a); stable across runs.
constexpr int animatorHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

struct AnimatorStateInfo {
  /// animatorHash of the state's name; 0 when there is no state.
  int shortNameHash = 0;
  /// animatorHash of "<layer name>.<state name>".
  int fullPathHash = 0;
  int tagHash = 0;
  /// Passes played: 0 at the start, 1 at the end of the first pass; keeps counting past 1 on
  /// every state (a state that has played three times reads 3).
  float normalizedTime = 0.0f;
  /// Seconds of one pass at speed 1.
  float length = 0.0f;
  /// The state's own speed.
  float speed = 1.0f;
  /// Value of the state's speed parameter (1 without one).
  float speedMultiplier = 1.0f;
  bool loop = false;

  /// True when the state's name is `name`.
  bool isName(std::string_view name) const {
    return shortNameHash != 0 && animatorHash(name) == shortNameHash;
  }
  /// True when the state's tag is `tag` (never for an empty tag query on an untagged state).
  bool isTag(std::string_view tag) const {
    return shortNameHash != 0 && !tag.empty() && animatorHash(tag) == tagHash;
  }
  /// False for the empty info (no state, or no next state outside a transition).
  bool valid() const { return shortNameHash != 0; }
};

}  // namespace drovan
