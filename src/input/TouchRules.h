#pragma once
// The game's tap, hold and swipe tests: one rule with a few variants, called by every screen.
// Each test has two paths: on a phone it reads the touch list, elsewhere the mouse pointer and
// its primary button. Elements are interface rectangles; containment is the interface layer's
// point-in-element test (left and bottom edges inside, right and top edges outside).

#include <string_view>

#include "platform/math/Vector2.h"

namespace drovan {

class Input;
class RectTransform;

/// A press began on the element this frame: the primary button went down with the pointer
/// inside, or (phone) some touch in its began phase lies inside. A finger that slides onto the
/// element never counts.
bool GetTapped(const Input& input, const RectTransform& element);

/// A press began outside the element this frame (the same rule with containment inverted).
bool GetTappedOutside(const Input& input, const RectTransform& element);

/// The tap test of screens with their own cool-down: false at once while `cooldown` is above 0
/// or while the element's object is inactive.
bool GetTappedWithCooldown(const Input& input, const RectTransform& element, float cooldown);

enum class HoldRule {
  /// Pointer: primary button held with the pointer inside; phone: a stationary touch inside.
  Resting,
  /// Phone only: a touch inside in its stationary or moved phase (the pointer never holds).
  TouchMovingOrResting,
};

/// A finger (or the held pointer) rests on the element.
bool GetHeld(const Input& input, const RectTransform& element, HoldRule rule = HoldRule::Resting);

/// The swipe state a screen keeps between frames.
struct SwipeState {
  Vector2 touchOrigin;
  Vector2 touchEnd;
  /// Seconds the swiping finger has moved or rested since it touched down.
  float swipeTime = 0.0f;
  /// Least upward travel of an accepted swipe, pixels.
  float swipeDistance = 46.0f;
};

enum class SwipeRule {
  /// Upward swipes of the chase rider: the start or end must lie in the screen's central band.
  CentralBandUp,
  /// Sideways swipes of the store: "right" means the finger went at least 200 pixels leftward.
  StorePages,
};

/// Longest moving time of an accepted swipe, seconds.
inline constexpr float kSwipeMaxSeconds = 1.3f;

/// Call once per frame while the screen takes input: true when a qualifying swipe in `dir`
/// ("up", "down", "left", "right") ended this frame. `frameSeconds` is the frame time the
/// screen counts in (game time for the rider, real time for the store).
bool GetSwipe(const Input& input, SwipeState& state, std::string_view dir, SwipeRule rule,
              float frameSeconds);

}  // namespace drovan
