/*
 * Turns raw input events into a per-frame snapshot. beginFrame does the work: it clears the
 * one-frame edges and motions, replays postponed events and then the new ones into finger, mouse
 * and key state, builds the touch list and finally moves the smoothed axes. The getters just read
 * that state, so beginFrame must run once per frame before game code asks anything. Held flags and
 * finger records persist across frames, while down, up, delta and scroll values last for one.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace drovan {

namespace {

constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kScrollAxisPerNotch = 0.1f;
constexpr float kKeyAxisSensitivity = 3.0f;  // units per second towards the pressed direction
constexpr float kKeyAxisGravity = 3.0f;      // units per second back to rest

// With dt 0.1 a pressed key takes the axis from 0 to 0.3, and release from 0.6 brings it to 0.3.
// Reversing from 0.6 restarts at 0 and gives -0.3 in that same step.
float smoothAxis(float current, float raw, float dt) {
  if (raw != 0.0f) {
    if (raw * current < 0.0f) current = 0.0f;  // snap through zero on reversal
    return Mathf::moveTowards(current, raw, kKeyAxisSensitivity * dt);
  }
  return Mathf::moveTowards(current, 0.0f, kKeyAxisGravity * dt);
}

}  // namespace

Input::Input() = default;

void Input::setScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

bool Input::getMouseButton(int button) const {
  return button >= 0 && button < 3 && mouseHeld_[static_cast<size_t>(button)];
}
bool Input::getMouseButtonDown(int button) const {
  return button >= 0 && button < 3 && mouseDown_[static_cast<size_t>(button)];
}
bool Input::getMouseButtonUp(int button) const {
  return button >= 0 && button < 3 && mouseUp_[static_cast<size_t>(button)];
}

bool Input::anyKey() const {
  return std::any_of(keyHeld_.begin(), keyHeld_.end(), [](bool b) { return b; }) || mouseHeld_[0] ||
         mouseHeld_[1] || mouseHeld_[2];
}
bool Input::anyKeyDown() const {
  return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }) || mouseDown_[0] ||
         mouseDown_[1] || mouseDown_[2];
}

// Two keys for one direction count once, and opposite directions cancel: A with RightArrow gives
// 0.
float Input::keyAxisRaw(Key neg1, Key neg2, Key pos1, Key pos2) const {
  float v = 0.0f;
  if (getKey(pos1) || getKey(pos2)) v += 1.0f;
  if (getKey(neg1) || getKey(neg2)) v -= 1.0f;
  return v;
}

float Input::getAxisRaw(std::string_view name) const {
  if (name == "Horizontal") return keyAxisRaw(Key::LeftArrow, Key::A, Key::RightArrow, Key::D);
  if (name == "Vertical") return keyAxisRaw(Key::DownArrow, Key::S, Key::UpArrow, Key::W);
  if (name == "Mouse X") return mouseDelta_.x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisPerPixel;
  if (name == "Mouse ScrollWheel") return scroll_ * kScrollAxisPerNotch;
  return 0.0f;
}

// The key axes come from values beginFrame advances once per frame, so repeated reads within a
// frame agree.
float Input::getAxis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  return getAxisRaw(name);
}

bool Input::getButton(std::string_view name) const {
  if (name == "Fire1") return mouseHeld_[0] || getKey(Key::LeftControl);
  if (name == "Jump") return getKey(Key::Space);
  return false;
}
bool Input::getButtonDown(std::string_view name) const {
  if (name == "Fire1") return mouseDown_[0] || getKeyDown(Key::LeftControl);
  if (name == "Jump") return getKeyDown(Key::Space);
  return false;
}
bool Input::getButtonUp(std::string_view name) const {
  if (name == "Fire1") return mouseUp_[0] || getKeyUp(Key::LeftControl);
  if (name == "Jump") return getKeyUp(Key::Space);
  return false;
}

void Input::beginFrame(const std::vector<InputEvent>& incoming, float dt) {
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  keyDown_.fill(false);
  keyUp_.fill(false);
  mouseDelta_ = Vector2::zero();
  scroll_ = 0.0f;

  // Ends left over from the previous frame come first. A press and release within one frame
  // are kept apart: the release is held over to the next frame, so the press is seen.
  std::vector<InputEvent> events;
  // The swap empties heldOver_, so the loop below can postpone events into it without touching the
  // list being walked.
  events.swap(heldOver_);
  events.insert(events.end(), incoming.begin(), incoming.end());

  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEventType::TouchDown: {
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const Finger& f) { return f.id == e.id; });
        if (it != fingers_.end()) {
          if (it->lifted || it->canceled) {
            heldOver_.push_back(e);  // the old finger must report its end first
          }
          // A repeated down for a known id adds no record, so an id occurs at most once in
          // fingers_; the lookup by id further down relies on that.
          break;
        }
        fingers_.push_back({e.id, e.position, e.position, true, false, false, 0.0f});
        break;
      }
      case InputEventType::TouchMove:
        for (Finger& f : fingers_)
          if (f.id == e.id && !f.lifted && !f.canceled) f.position = e.position;
        break;
      case InputEventType::TouchUp:
      case InputEventType::TouchCancel:
        for (Finger& f : fingers_) {
          if (f.id != e.id || f.lifted || f.canceled) continue;
          if (e.hasPosition) f.position = e.position;
          if (e.type == InputEventType::TouchUp) {
            f.lifted = true;
          } else {
            f.canceled = true;
          }
        }
        break;
      case InputEventType::MouseMove: {
        Vector2 before = mousePosition_;
        if (e.hasPosition) mousePosition_ = e.position;
        // A given delta wins; otherwise the motion is the position change. Moves add up: from x
        // 100 to 110 and back to 105 leaves 5.
        mouseDelta_ += (e.delta.sqrMagnitude() > 0.0f) ? e.delta : mousePosition_ - before;
        break;
      }
      case InputEventType::MouseDown:
      case InputEventType::MouseUp: {
        if (e.id < 0 || e.id > 2) break;
        size_t b = static_cast<size_t>(e.id);
        bool down = e.type == InputEventType::MouseDown;
        // A release after a press in the same frame waits, and so does a press after a release, so
        // down and up are never both set for one button in a frame.
        if (!down && mouseDown_[b]) {
          heldOver_.push_back(e);
          break;
        }
        if (down && mouseUp_[b]) {
          heldOver_.push_back(e);
          break;
        }
        if (down && !mouseHeld_[b]) mouseDown_[b] = true;
        if (!down && mouseHeld_[b]) mouseUp_[b] = true;
        mouseHeld_[b] = down;
        break;
      }
      case InputEventType::Scroll:
        scroll_ += e.delta.y;
        break;
      case InputEventType::KeyDown:
      case InputEventType::KeyUp: {
        // Count is the size of the key arrays, so using it as an index would run past their end.
        if (e.key == Key::None || e.key == Key::Count) break;
        size_t k = idx(e.key);
        bool down = e.type == InputEventType::KeyDown;
        if ((!down && keyDown_[k]) || (down && keyUp_[k])) {
          heldOver_.push_back(e);
          break;
        }
        // Only a change of state sets an edge, so a repeated KeyDown for a held key gives no new
        // down.
        if (down && !keyHeld_[k]) keyDown_[k] = true;
        if (!down && keyHeld_[k]) keyUp_[k] = true;
        keyHeld_[k] = down;
        break;
      }
      case InputEventType::Resize:
        // Converted within int's reach: a size from outside input never overflows the cast.
        setScreenSize(static_cast<int>(Mathf::clamp(e.position.x, 1.0f, 65536.0f)),
                      static_cast<int>(Mathf::clamp(e.position.y, 1.0f, 65536.0f)));
        break;
      case InputEventType::Quit:
        quit_ = true;
        break;
    }
  }

  // Fingers that ended last frame are gone now; the rest report their phase.
  touches_.clear();
  for (Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.began ? Vector2::zero() : f.position - f.lastReported;
    f.sinceChange += dt;
    // Began wins over an end, so a finger that lands and lifts in one frame reports Began now and,
    // with its flag still set, Ended or Canceled next frame.
    if (f.began) {
      t.phase = TouchPhase::Began;
      f.began = false;
    } else if (f.canceled) {
      t.phase = TouchPhase::Canceled;
    } else if (f.lifted) {
      t.phase = TouchPhase::Ended;
    } else if (t.deltaPosition.sqrMagnitude() > 0.0f) {
      t.phase = TouchPhase::Moved;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    // Reported before the reset below: after a change, two still frames of 0.02 s and then a move
    // give 0.06 on the move.
    t.deltaTime = f.sinceChange;
    if (t.phase != TouchPhase::Stationary) f.sinceChange = 0.0f;
    f.lastReported = f.position;
    touches_.push_back(t);
  }
  // Removal goes by the reported phase, not by the lifted flag, so a finger whose end is still to
  // be reported stays.
  std::erase_if(fingers_, [&](const Finger& f) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == f.id; });
    return it != touches_.end() &&
           (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled);
  });

  // Must follow the event loop, since the raw axes read keyHeld_ as this frame's events left it.
  horizontal_ = smoothAxis(horizontal_, getAxisRaw("Horizontal"), dt);
  vertical_ = smoothAxis(vertical_, getAxisRaw("Vertical"), dt);
}

}  // namespace drovan
