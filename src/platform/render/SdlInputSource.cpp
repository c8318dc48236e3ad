/*
 * Turns SDL events into the engine's input events. poll() drains the queue through translate(),
 * which flips window coordinates to a bottom-left origin and appends in order of arrival, so a
 * later event is read with the size, pointer position and held state left by earlier ones. Real
 * touches and the phone-mode mouse fingers draw their ids from one pool through freeFingerId().
 * Losing focus runs releaseAll(), which ends what the mouse and keyboard still hold.
 */
#include "platform/render/SdlInputSource.h"

#include <algorithm>

namespace drovan {

namespace {

InputEvent make(InputEventType type, int id = 0, Vector2 pos = {}, bool hasPos = true) {
  InputEvent e;
  e.type = type;
  e.id = id;
  e.position = pos;
  e.hasPosition = hasPos;
  return e;
}

// The result indexes heldButtons_, which has three slots; -1 for further buttons makes translate()
// drop the event before it can index out of range.
int buttonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

SdlInputSource::SdlInputSource(int width, int height, bool phone)
    : width_(std::max(1, width)), height_(std::max(1, height)), phone_(phone) {}

// Sizes are held at 1 or more, so a reported 0 x 0 becomes 1 x 1 and the flips and mirrors keep a
// usable extent.
void SdlInputSource::setSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

// Scancodes name physical keys, so the result does not depend on the keyboard layout. The three
// range checks need Key to list its letters, Alpha1 to Alpha9 and F1 to F12 consecutively in SDL's
// order: SDL_SCANCODE_C is two past A and so gives Key::A + 2.
Key SdlInputSource::keyFor(SDL_Scancode c) {
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (c - SDL_SCANCODE_A));
  if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (c - SDL_SCANCODE_1));
  if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (c - SDL_SCANCODE_F1));
  switch (c) {
    // SDL numbers 0 after 9, so it falls outside the 1 to 9 range above.
    case SDL_SCANCODE_0:
      return Key::Alpha0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_UP:
      return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
      return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
      return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return Key::RightArrow;
    case SDL_SCANCODE_SLASH:
    case SDL_SCANCODE_KP_DIVIDE:
      return Key::Slash;
    case SDL_SCANCODE_BACKSLASH:
      return Key::Backslash;
    case SDL_SCANCODE_PERIOD:
      return Key::Period;
    case SDL_SCANCODE_COMMA:
      return Key::Comma;
    case SDL_SCANCODE_SEMICOLON:
      return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return Key::Quote;
    case SDL_SCANCODE_GRAVE:
      return Key::BackQuote;
    case SDL_SCANCODE_MINUS:
      return Key::Minus;
    case SDL_SCANCODE_EQUALS:
      return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
      return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return Key::RightBracket;
    default:
      return Key::None;
  }
}

// Returns the lowest id that no real or mouse finger holds: with the mouse on 0 and touches on 1
// and 3 it gives 2. It reserves nothing, so a caller must store the id before asking for another.
int SdlInputSource::freeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = id == mouseFinger_ || id == mirrorFinger_;
    for (const auto& [sdl, ours] : fingers_)
      used = used || ours == id;
    if (!used) return id;
  }
}

void SdlInputSource::poll(int /*frame*/, std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    translate(e, out);
}

void SdlInputSource::releaseAll(std::vector<InputEvent>& out) {
  // Losing focus would otherwise leave keys and buttons held for good.
  for (Key k : heldKeys_) {
    InputEvent up = make(InputEventType::KeyUp);
    up.key = k;
    out.push_back(up);
  }
  heldKeys_.clear();
  for (int b = 0; b < 3; ++b) {
    if (heldButtons_[static_cast<size_t>(b)]) out.push_back(make(InputEventType::MouseUp, b));
    heldButtons_[static_cast<size_t>(b)] = false;
  }
  // A cancel, not a TouchUp, so an interrupted touch is not reported as a finished one.
  if (mouseFinger_ >= 0) out.push_back(make(InputEventType::TouchCancel, mouseFinger_, {}, false));
  if (mirrorFinger_ >= 0)
    out.push_back(make(InputEventType::TouchCancel, mirrorFinger_, {}, false));
  mouseFinger_ = mirrorFinger_ = -1;
  // Left set, this would give the next click a mirror finger with Ctrl no longer down.
  ctrlHeld_ = false;
}

void SdlInputSource::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_QUIT:
      out.push_back(make(InputEventType::Quit, 0, {}, false));
      break;
    case SDL_WINDOWEVENT:
      if (onWindowEvent) onWindowEvent(e.window);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The size is stored before later events of the same drain are read, so they are flipped
        // with the new height.
        setSize(e.window.data1, e.window.data2);
        out.push_back(make(InputEventType::Resize, 0,
                           {static_cast<float>(width_), static_cast<float>(height_)}));
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        releaseAll(out);
      }
      break;
    case SDL_MOUSEMOTION: {
      // SDL also makes mouse events out of touches, marked with this id; the finger cases below
      // already report those, so letting them through would count each touch twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // In a window 600 pixels high, row 0 becomes 599 and row 599 becomes 0.
      Vector2 p = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      InputEvent m = make(InputEventType::MouseMove, 0, p, !relative_);
      // SDL counts y downwards, so the delta is flipped as well: a motion of (5, 3) is reported as
      // (5, -3).
      if (relative_)
        m.delta = {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)};
      out.push_back(m);
      // In relative mode the pointer stays put, so the last absolute position is kept for the
      // touches that use it.
      if (!relative_) mousePos_ = p;
      if (phone_ && mouseFinger_ >= 0) {
        out.push_back(make(InputEventType::TouchMove, mouseFinger_, mousePos_));
        if (mirrorFinger_ >= 0)
          out.push_back(make(InputEventType::TouchMove, mirrorFinger_, mirrored(mousePos_)));
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = buttonIndex(e.button.button);
      if (b < 0) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vector2 p = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // A click can come at a point no motion event reported. The move goes out first, and
      // mousePos_ is then current for the touches below.
      if (!relative_ && !(p == mousePos_)) {
        out.push_back(make(InputEventType::MouseMove, 0, p));
        mousePos_ = p;
      }
      // In phone mode the left button becomes a touch and leaves before heldButtons_ is set, so
      // releaseAll() ends it with a TouchCancel and sends no MouseUp for it.
      if (phone_ && b == 0) {
        if (down && mouseFinger_ < 0) {
          mouseFinger_ = freeFingerId();
          out.push_back(make(InputEventType::TouchDown, mouseFinger_, mousePos_));
          if (ctrlHeld_) {
            // mouseFinger_ is already stored, so this id differs from it: 0 and then 1 when no
            // real finger is down.
            mirrorFinger_ = freeFingerId();
            out.push_back(make(InputEventType::TouchDown, mirrorFinger_, mirrored(mousePos_)));
          }
        } else if (!down && mouseFinger_ >= 0) {
          out.push_back(make(InputEventType::TouchUp, mouseFinger_, mousePos_));
          if (mirrorFinger_ >= 0)
            out.push_back(make(InputEventType::TouchUp, mirrorFinger_, mirrored(mousePos_)));
          mouseFinger_ = mirrorFinger_ = -1;
        }
        break;
      }
      heldButtons_[static_cast<size_t>(b)] = down;
      out.push_back(make(down ? InputEventType::MouseDown : InputEventType::MouseUp, b));
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      InputEvent s = make(InputEventType::Scroll, 0, {}, false);
      float y = static_cast<float>(e.wheel.y);
      // A flipped wheel reports the opposite sign; negating it gives y one meaning for both
      // settings.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      s.delta = {0.0f, y};
      out.push_back(s);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped here, so holding a key down yields one KeyDown.
      if (e.key.repeat) break;
      bool down = e.type == SDL_KEYDOWN;
      Key k = keyFor(e.key.keysym.scancode);
      if (k == Key::None) break;
      if (down) {
        // Two physical keys can share one Key, as Return and keypad Enter do; the check keeps one
        // entry, so releaseAll() sends one KeyUp for it.
        if (std::find(heldKeys_.begin(), heldKeys_.end(), k) == heldKeys_.end())
          heldKeys_.push_back(k);
      } else {
        std::erase(heldKeys_, k);
      }
      InputEvent ev = make(down ? InputEventType::KeyDown : InputEventType::KeyUp, 0, {}, false);
      ev.key = k;
      out.push_back(ev);
      if (phone_ && k == Key::LeftControl) {
        ctrlHeld_ = down;
        // Ctrl pressed or released in the middle of a drag adds or lifts the mirror finger while
        // the mouse finger stays down.
        if (down && mouseFinger_ >= 0 && mirrorFinger_ < 0) {
          mirrorFinger_ = freeFingerId();
          out.push_back(make(InputEventType::TouchDown, mirrorFinger_, mirrored(mousePos_)));
        } else if (!down && mirrorFinger_ >= 0) {
          out.push_back(make(InputEventType::TouchUp, mirrorFinger_, mirrored(mousePos_)));
          mirrorFinger_ = -1;
        }
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions from the top left: (0.25, 0.25) in an 800 x 600
      // window becomes (200, 450).
      Vector2 p{e.tfinger.x * static_cast<float>(width_),
                (1.0f - e.tfinger.y) * static_cast<float>(height_)};
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // A second down for a finger already tracked is ignored, so its id stays the same until it
        // is lifted.
        if (it != fingers_.end()) break;
        int id = freeFingerId();
        fingers_[e.tfinger.fingerId] = id;
        out.push_back(make(InputEventType::TouchDown, id, p));
      } else if (it != fingers_.end()) {
        bool up = e.type == SDL_FINGERUP;
        out.push_back(
            make(up ? InputEventType::TouchUp : InputEventType::TouchMove, it->second, p));
        // Erased after it->second has been read for the event; from here the id can be handed out
        // again.
        if (up) fingers_.erase(it);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace drovan
