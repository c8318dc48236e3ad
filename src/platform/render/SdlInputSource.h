#pragma once
// SdlInputSource: the window's event pump as the engine's input source. SDL events become
// input events in pixels with the origin at the bottom left: mouse, wheel, keys and fingers;
// window resizes become Resize events and closing the window a Quit event. In phone mode the
// left mouse button is finger 0, and holding Left Ctrl while it is down adds finger 1 at the
// point mirrored about the screen centre, so a pinch can be made with a mouse.
// Internal to the renderer: SDL types appear here.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"

namespace drovan {

class SdlInputSource final : public InputSource {
 public:
  /// Window size in pixels (events are turned round the bottom-left origin with it).
  SdlInputSource(int width, int height, bool phone);

  /// Drains SDL's event queue into `out`.
  void poll(int frame, std::vector<InputEvent>& out) override;
  /// Turns one SDL event into input events (appended to `out`).
  void translate(const SDL_Event& e, std::vector<InputEvent>& out);

  /// The window size changed (also learned from resize events).
  void setSize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  /// Relative mouse mode: motion reports deltas while the pointer stays put.
  void setRelativeMouse(bool on) { relative_ = on; }
  /// Called for every window event before it is translated (the window tracks its state).
  std::function<void(const SDL_WindowEvent&)> onWindowEvent;

  /// The engine's key for an SDL scancode, or Key::None.
  static Key keyFor(SDL_Scancode code);

 private:
  Vector2 toScreen(float x, float y) const { return {x, static_cast<float>(height_) - 1.0f - y}; }
  Vector2 mirrored(Vector2 p) const {
    return {static_cast<float>(width_) - 1.0f - p.x, static_cast<float>(height_) - 1.0f - p.y};
  }
  int freeFingerId() const;
  void releaseAll(std::vector<InputEvent>& out);

  int width_;
  int height_;
  bool phone_;
  bool relative_ = false;
  // Phone mode: the mouse finger and its mirror.
  int mouseFinger_ = -1;
  int mirrorFinger_ = -1;
  bool ctrlHeld_ = false;
  Vector2 mousePos_;
  std::unordered_map<SDL_FingerID, int> fingers_;
  std::vector<Key> heldKeys_;
  std::array<bool, 3> heldButtons_{};
};

}  // namespace drovan
