#pragma once
// Input scripts: timed input events as text, for tests, replays (`--replay FILE`) and
// recordings (`--record FILE`).
//
// One event per line: `<frame> <event> <arguments>`; '#' starts a comment. Frames count from 1
// (the first frame of the run) and must not decrease. Positions are pixels from the bottom left.
// Numbers are decimal or scientific (subnormal ones too). A screen is 1..16384 pixels a side,
// positions and motions lie within 1000000 pixels of the origin, scrolls within 10000 notches;
// a line beyond these is refused with its number.
//
//   1 screen 1280 720          screen size
//   10 touch down 0 640 360    finger 0 lands
//   11 touch move 0 650 360    finger 0 moves
//   12 touch up 0              finger 0 lifts (optionally: `touch up 0 650 360`)
//   12 touch cancel 1          the system takes finger 1
//   20 mouse move 100 200      pointer moves (optionally with a locked-cursor delta: `... 3 -2`)
//   20 mouse down 0            button 0 left, 1 right, 2 middle
//   21 mouse up 0
//   22 scroll 1                wheel notches, positive away from the player
//   30 key down Space          key names as keyName() prints them ("A", "Return", "UpArrow")
//   31 key up Space
//   90 quit                    ends the run

#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace drovan {

struct TimedInputEvent {
  int frame = 1;
  InputEvent event;
};

struct InputScript {
  std::vector<TimedInputEvent> events;  // in frame order

  /// Parses script text; on failure returns nothing and sets `error` to "line N: reason".
  static std::optional<InputScript> parse(const std::string& text, std::string& error);
  /// Script text that parses back into the same events.
  std::string toText() const;
};

/// The text line for one event (without the trailing newline).
std::string formatInputEvent(int frame, const InputEvent& e);

/// Something that yields each frame's raw input events: an input script, a window's event pump.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends the events for `frame` (1-based) to `out`.
  virtual void poll(int frame, std::vector<InputEvent>& out) = 0;
  /// True once the source has nothing more to give (a finished script).
  virtual bool finished() const { return false; }
};

/// Plays an input script frame by frame.
class ScriptedInput final : public InputSource {
 public:
  explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}
  void poll(int frame, std::vector<InputEvent>& out) override;
  bool finished() const override { return next_ >= script_.events.size(); }

 private:
  InputScript script_;
  size_t next_ = 0;
};

}  // namespace drovan
