#pragma once
// The frame's input snapshot: touches, mouse, keys, named axes and buttons, cursor lock, the
// platform flag and the screen size. Positions are pixels with the origin at the bottom left.

#include <array>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/math/Vector2.h"

namespace drovan {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;   // motion since the last frame, pixels
  float deltaTime = 0.0f;  // seconds since the finger's last change
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

enum class CursorLockMode { None, Locked, Confined };

class Input {
 public:
  Input();

  // --- reading (game code) ---
  /// Touches of this frame, in the order the fingers landed.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Touch i of this frame (0 <= i < touchCount()).
  const Touch& getTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  bool touchSupported() const { return mobile_; }

  Vector2 mousePosition() const { return mousePosition_; }
  /// Mouse motion this frame in pixels.
  Vector2 mouseDelta() const { return mouseDelta_; }
  /// Held this frame; button 0 left, 1 right, 2 middle.
  bool getMouseButton(int button) const;
  /// Went down this frame.
  bool getMouseButtonDown(int button) const;
  /// Went up this frame.
  bool getMouseButtonUp(int button) const;

  bool getKey(Key key) const { return keyHeld_[idx(key)]; }
  bool getKeyDown(Key key) const { return keyDown_[idx(key)]; }
  bool getKeyUp(Key key) const { return keyUp_[idx(key)]; }
  bool anyKey() const;
  bool anyKeyDown() const;

  /// Named axis, smoothed: "Horizontal", "Vertical" (-1..1, from arrows and WASD),
  /// "Mouse X", "Mouse Y" (mouse motion, 0.1 per pixel), "Mouse ScrollWheel" (0.1 per notch).
  /// Unknown names read 0.
  float getAxis(std::string_view name) const;
  /// The same axis without smoothing (-1, 0 or 1 for the key axes).
  float getAxisRaw(std::string_view name) const;
  /// Named button held: "Fire1" (left mouse button or left control), "Jump" (space).
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;

  CursorLockMode cursorLock = CursorLockMode::None;
  bool cursorVisible = true;

  /// True when the run takes the phone paths (touch input, phone-only behaviour).
  bool isMobile() const { return mobile_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  /// True once a quit event arrived.
  bool quitRequested() const { return quit_; }

  // --- feeding (engine side) ---
  void setMobile(bool mobile) { mobile_ = mobile; }
  void setScreenSize(int width, int height);
  /// Makes this frame's snapshot from the events that arrived since the last frame;
  /// dt is the frame's real duration in seconds (for axis smoothing).
  void beginFrame(const std::vector<InputEvent>& events, float dt);

 private:
  struct Finger {
    int id;
    Vector2 position;
    Vector2 lastReported;
    bool began;
    bool lifted;
    bool canceled;
    float sinceChange;
  };
  static size_t idx(Key k) { return static_cast<size_t>(k); }
  float keyAxisRaw(Key neg1, Key neg2, Key pos1, Key pos2) const;

  bool mobile_ = false;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  bool quit_ = false;
  std::vector<Finger> fingers_;
  std::vector<InputEvent> heldOver_;  // releases postponed to the next frame
  std::vector<Touch> touches_;
  Vector2 mousePosition_;
  Vector2 mouseDelta_;
  float scroll_ = 0.0f;
  std::array<bool, 3> mouseHeld_{};
  std::array<bool, 3> mouseDown_{};
  std::array<bool, 3> mouseUp_{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyHeld_{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyDown_{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyUp_{};
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
};

}  // namespace drovan
