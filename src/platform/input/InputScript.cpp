/*
 * Converts input scripts between text and timed events and plays them back. InputScript::parse
 * splits each line into words, fills one event by its kind, checks ranges and stops at the first
 * bad line with a message that names it. formatInputEvent writes the same grammar, so a new event
 * kind or argument must be added to both. num and parseFloat carry floats through that round trip,
 * and the key name table serves both directions. ScriptedInput::poll then hands the events out by
 * frame, relying on the frame order that parse enforces.
 */
#include "platform/input/InputScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

namespace drovan {

namespace {

// Indexed by the Key value, so the order must match the enum. A missing name still compiles and
// leaves a null pointer in the last slot, which keyFromName would then compare with.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kKeyNames = {
    "None",        "A",
    "B",           "C",
    "D",           "E",
    "F",           "G",
    "H",           "I",
    "J",           "K",
    "L",           "M",
    "N",           "O",
    "P",           "Q",
    "R",           "S",
    "T",           "U",
    "V",           "W",
    "X",           "Y",
    "Z",           "Alpha0",
    "Alpha1",      "Alpha2",
    "Alpha3",      "Alpha4",
    "Alpha5",      "Alpha6",
    "Alpha7",      "Alpha8",
    "Alpha9",      "Space",
    "Return",      "Escape",
    "Backspace",   "Tab",
    "LeftShift",   "RightShift",
    "LeftControl", "RightControl",
    "LeftAlt",     "RightAlt",
    "UpArrow",     "DownArrow",
    "LeftArrow",   "RightArrow",
    "F1",          "F2",
    "F3",          "F4",
    "F5",          "F6",
    "F7",          "F8",
    "F9",          "F10",
    "F11",         "F12",
    "Slash",       "Backslash",
    "Period",      "Comma",
    "Semicolon",   "Quote",
    "BackQuote",   "Minus",
    "Equals",      "LeftBracket",
    "RightBracket"};

// What a script may say: a screen up to kMaxScreenSide pixels a side, positions and motions
// within kMaxCoordinate pixels of the origin, scrolls up to kMaxScroll notches.
constexpr float kMaxScreenSide = 16384.0f;
constexpr float kMaxCoordinate = 1000000.0f;
constexpr float kMaxScroll = 10000.0f;

// Reads a whole number in decimal or scientific notation; subnormal values are numbers too.
bool parseFloat(const std::string& s, float& out) {
  const char* first = s.data();
  const char* last = first + s.size();
  if (first != last && *first == '+') ++first;  // std::from_chars takes no plus sign
  // from_chars stops at the first character that does not fit, so end must equal last: '12px' is
  // refused rather than read as 12.
  auto [end, ec] = std::from_chars(first, last, out);
  // A value too small for a float reads as 0 (result_out_of_range with a tiny magnitude).
  if (ec == std::errc::result_out_of_range) {
    // The error code does not tell too large from too small, so the wider type decides: 1e-50 is
    // below 1 and becomes 0, while 1e50 is refused.
    double wide = 0.0;
    auto [wideEnd, wideEc] = std::from_chars(first, last, wide);
    if (wideEc != std::errc() || wideEnd != last || std::fabs(wide) >= 1.0) return false;
    out = static_cast<float>(wide);
    return true;
  }
  // from_chars also reads 'inf' and 'nan'; isfinite turns them away.
  return ec == std::errc() && end == last && std::isfinite(out);
}

// The shortest text that reads back as the same float, so recordings replay exactly.
std::string num(float v) {
  // Without a precision to_chars picks the shortest form, which may be scientific: 1000000 comes
  // out as 1e+06. parseFloat must therefore keep accepting exponents.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

const char* keyName(Key key) {
  size_t i = static_cast<size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

// Matches exactly, case included. The search starts at 1, since None doubles as the answer for
// unknown names; parse refuses it, so a script cannot press 'None'.
Key keyFromName(const std::string& name) {
  for (size_t i = 1; i < kKeyNames.size(); ++i)
    if (name == kKeyNames[i]) return static_cast<Key>(i);
  return Key::None;
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  int lastFrame = 1;
  while (std::getline(lines, line)) {
    // Counted before blank lines are skipped, so error messages give the line's place in the text.
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::vector<std::string> w;
    // Splitting at whitespace also drops the carriage return of Windows line ends.
    for (std::string word; in >> word;)
      w.push_back(word);
    if (w.empty()) continue;
    // Returns nullopt, which converts to parse's return type, so 'return fail(...)' sets the
    // message and leaves in one step; events read so far are discarded.
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };
    // stol throws when there are no digits or the value overflows, and it stops quietly at
    // trailing text; comparing used with the length refuses '12x', where used is 2.
    auto toInt = [](const std::string& s, long& out) {
      try {
        size_t used = 0;
        out = std::stol(s, &used);
        return used == s.size();
      } catch (...) {
        return false;
      }
    };
    auto toFloat = [](const std::string& s, float& out) { return parseFloat(s, out); };
    long frame = 0;
    if (!toInt(w[0], frame) || frame < 1 || frame > 100000000) {
      return fail("expected a frame number of 1 or more, got '" + w[0] + "'");
    }
    // Equal frames are fine and keep their line order; a step back is refused because poll stops
    // at the first event of a later frame.
    if (frame < lastFrame) return fail("frame " + w[0] + " comes before an earlier line's frame");
    lastFrame = static_cast<int>(frame);
    if (w.size() < 2) return fail("missing event after the frame number");

    TimedInputEvent te;
    te.frame = static_cast<int>(frame);
    // A reference into te, so the branches and idArg fill the event that is pushed at the end.
    InputEvent& e = te.event;
    const std::string& kind = w[1];
    // Counts all words, frame and kind included: '22 scroll 1' is 3. point and idArg index w
    // unchecked, so the word count must be tested before they run.
    auto need = [&](size_t n) { return w.size() == n; };
    auto point = [&](size_t at, Vector2& p) {
      return toFloat(w[at], p.x) && toFloat(w[at + 1], p.y);
    };
    // Numbers that parse but lie outside what a screen can mean.
    auto within = [](Vector2 p, float limit) {
      return std::fabs(p.x) <= limit && std::fabs(p.y) <= limit;
    };
    // For '1 screen 0 720' this gives 'screen size at frame 1: 0 720 is outside 1..16384', after
    // the line prefix.
    auto outside = [&](Vector2 p, float lo, float hi, const char* what) {
      return fail(std::string(what) + " " + w[0] + ": " + num(p.x) + " " + num(p.y) +
                  " is outside " + num(lo) + ".." + num(hi));
    };
    auto idArg = [&](size_t at, int lo, int hi) {
      long v = 0;
      if (!toInt(w[at], v) || v < lo || v > hi) return false;
      e.id = static_cast<int>(v);
      return true;
    };
    if (kind == "screen") {
      e.type = InputEventType::Resize;
      if (!need(4) || !point(2, e.position)) return fail("usage: <frame> screen <width> <height>");
      if (e.position.x < 1 || e.position.y < 1 || !within(e.position, kMaxScreenSide))
        return outside(e.position, 1, kMaxScreenSide, "screen size at frame");
    } else if (kind == "touch") {
      if (w.size() < 4) return fail("usage: <frame> touch down|move|up|cancel <id> [x y]");
      const std::string& what = w[2];
      if (!idArg(3, 0, 1000)) return fail("touch id must be a whole number 0..1000");
      if (what == "down" || what == "move") {
        e.type = what == "down" ? InputEventType::TouchDown : InputEventType::TouchMove;
        if (!need(6) || !point(4, e.position))
          return fail("usage: <frame> touch " + what + " <id> <x> <y>");
      } else if (what == "up" || what == "cancel") {
        e.type = what == "up" ? InputEventType::TouchUp : InputEventType::TouchCancel;
        if (need(6)) {
          if (!point(4, e.position)) return fail("bad position");
        } else if (need(4)) {
          // Input then ends the touch at the finger's last known position.
          e.hasPosition = false;
        } else {
          return fail("usage: <frame> touch " + what + " <id> [x y]");
        }
      } else {
        return fail("unknown touch event '" + what + "'");
      }
    } else if (kind == "mouse") {
      if (w.size() < 3) return fail("usage: <frame> mouse move|down|up ...");
      const std::string& what = w[2];
      if (what == "move") {
        e.type = InputEventType::MouseMove;
        // Five words give a position alone; seven add a motion that Input prefers over the
        // position change when it is not zero.
        if (need(5)) {
          if (!point(3, e.position)) return fail("bad position");
        } else if (need(7)) {
          if (!point(3, e.position) || !point(5, e.delta)) return fail("bad position or delta");
        } else {
          return fail("usage: <frame> mouse move <x> <y> [dx dy]");
        }
      } else if (what == "down" || what == "up") {
        e.type = what == "down" ? InputEventType::MouseDown : InputEventType::MouseUp;
        if (!need(4) || !idArg(3, 0, 2)) return fail("usage: <frame> mouse " + what + " 0|1|2");
      } else {
        return fail("unknown mouse event '" + what + "'");
      }
    } else if (kind == "scroll") {
      e.type = InputEventType::Scroll;
      if (!need(3) || !toFloat(w[2], e.delta.y)) return fail("usage: <frame> scroll <notches>");
    } else if (kind == "key") {
      if (!need(4) || (w[2] != "down" && w[2] != "up"))
        return fail("usage: <frame> key down|up <name>");
      e.type = w[2] == "down" ? InputEventType::KeyDown : InputEventType::KeyUp;
      e.key = keyFromName(w[3]);
      if (e.key == Key::None) return fail("unknown key '" + w[3] + "'");
    } else if (kind == "quit") {
      e.type = InputEventType::Quit;
      if (!need(2)) return fail("usage: <frame> quit");
    } else {
      return fail("unknown event '" + kind + "'");
    }
    // Just events whose position came from the text are checked here; Resize has its own, tighter
    // range above.
    const bool positioned =
        e.type == InputEventType::TouchDown || e.type == InputEventType::TouchMove ||
        e.type == InputEventType::MouseMove ||
        ((e.type == InputEventType::TouchUp || e.type == InputEventType::TouchCancel) &&
         e.hasPosition);
    if (positioned && !within(e.position, kMaxCoordinate))
      return outside(e.position, -kMaxCoordinate, kMaxCoordinate, "position at frame");
    if (e.type == InputEventType::MouseMove && !within(e.delta, kMaxCoordinate))
      return outside(e.delta, -kMaxCoordinate, kMaxCoordinate, "mouse motion at frame");
    if (e.type == InputEventType::Scroll && std::fabs(e.delta.y) > kMaxScroll)
      return fail("scroll at frame " + w[0] + ": " + num(e.delta.y) + " notches is outside " +
                  num(-kMaxScroll) + ".." + num(kMaxScroll));
    script.events.push_back(te);
  }
  return script;
}

std::string formatInputEvent(int frame, const InputEvent& e) {
  std::string s = std::to_string(frame) + " ";
  auto pos = [&](Vector2 p) { return num(p.x) + " " + num(p.y); };
  switch (e.type) {
    case InputEventType::Resize:
      return s + "screen " + pos(e.position);
    case InputEventType::TouchDown:
      return s + "touch down " + std::to_string(e.id) + " " + pos(e.position);
    case InputEventType::TouchMove:
      return s + "touch move " + std::to_string(e.id) + " " + pos(e.position);
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel: {
      s += e.type == InputEventType::TouchUp ? "touch up " : "touch cancel ";
      s += std::to_string(e.id);
      return e.hasPosition ? s + " " + pos(e.position) : s;
    }
    case InputEventType::MouseMove:
      s += "mouse move " + pos(e.position);
      return e.delta.sqrMagnitude() > 0.0f ? s + " " + pos(e.delta) : s;
    case InputEventType::MouseDown:
      return s + "mouse down " + std::to_string(e.id);
    case InputEventType::MouseUp:
      return s + "mouse up " + std::to_string(e.id);
    case InputEventType::Scroll:
      return s + "scroll " + num(e.delta.y);
    case InputEventType::KeyDown:
      return s + "key down " + keyName(e.key);
    case InputEventType::KeyUp:
      return s + "key up " + keyName(e.key);
    case InputEventType::Quit:
      return s + "quit";
  }
  return s;
}

// Comments and blank lines of a parsed script are not kept, as events hold just the data.
std::string InputScript::toText() const {
  std::string out;
  for (const TimedInputEvent& te : events)
    out += formatInputEvent(te.frame, te.event) + "\n";
  return out;
}

void ScriptedInput::poll(int frame, std::vector<InputEvent>& out) {
  // Takes late events too: after a poll for frame 4, one for frame 7 delivers those of 5, 6 and 7
  // in order. next_ only moves forward, so an event is delivered once.
  while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
    out.push_back(script_.events[next_].event);
    ++next_;
  }
}

}  // namespace drovan
