#pragma once
// Raw input events, as a windowed run's event pump or an input script delivers them. The
// Input service turns the events of one frame into that frame's snapshot.

#include <string>

#include "platform/math/Vector2.h"

namespace drovan {

/// Keyboard keys the game reads. Names match those of input scripts ("A", "Space", "Escape").
enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  // Punctuation, by position on a US layout ("?" is Shift with Slash).
  Slash,
  Backslash,
  Period,
  Comma,
  Semicolon,
  Quote,
  BackQuote,
  Minus,
  Equals,
  LeftBracket,
  RightBracket,
  Count
};

/// The key's script name ("A", "Space", "UpArrow"); "None" for Key::None.
const char* keyName(Key key);
/// The key with that script name, or Key::None.
Key keyFromName(const std::string& name);

enum class InputEventType {
  TouchDown,    // finger `id` lands at `position`
  TouchMove,    // finger `id` moves to `position`
  TouchUp,      // finger `id` lifts (at its last position unless `position` is given)
  TouchCancel,  // the system takes finger `id` away
  MouseMove,    // pointer to `position` (pixels, origin bottom-left); `delta` for locked motion
  MouseDown,    // mouse button `id` (0 left, 1 right, 2 middle) goes down
  MouseUp,      // mouse button `id` goes up
  Scroll,       // wheel by `delta.y` notches (positive away from the user)
  KeyDown,      // `key` goes down
  KeyUp,        // `key` goes up
  Resize,       // screen size becomes `position` (width, height)
  Quit,         // the player closes the game
};

struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  int id = 0;
  Vector2 position;
  Vector2 delta;
  Key key = Key::None;
  bool hasPosition = true;
};

}  // namespace drovan
