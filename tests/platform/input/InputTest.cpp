/*
 * Runs scripted input from text to queries: the parser turns lines into events stamped with a
 * frame, ScriptedInput hands out the events of one frame, and Input turns them into touches, keys,
 * buttons and axes. The playing tests poll frames in rising order and begin one input frame for
 * each, since phases and down or up edges depend on what the previous frame left. The remaining
 * tests use the parser alone, for what it refuses, the message it leaves, and whether written text
 * reads back as the same values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace drovan {
namespace {

// Plays a script through an Input and returns, per frame, the phases of finger 0 ("-" when
// absent).
std::vector<std::string> phasesOfFinger0(const std::string& text, int frames) {
  std::string error;
  auto script = InputScript::parse(text, error);
  std::vector<std::string> out;
  if (!script) {
    // ADD_FAILURE is used because the fatal ASSERT macros need a function returning void. The
    // empty result then fails the caller's comparison as well.
    ADD_FAILURE() << "the script does not parse: " << error;
    return out;
  }
  ScriptedInput source(*script);
  Input input;
  // Indexed by the numeric value of the phase, so the order must match the TouchPhase enum.
  const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
  // Frames count from 1, as the parser refuses frame 0.
  for (int f = 1; f <= frames; ++f) {
    std::vector<InputEvent> events;
    source.poll(f, events);
    input.beginFrame(events, 1.0f / 60.0f);
    std::string s = "-";
    for (const Touch& t : input.touches())
      if (t.fingerId == 0) s = names[static_cast<int>(t.phase)];
    out.push_back(s);
  }
  return out;
}

TEST(InputScript, TouchPhasesFrameByFrame) {
  auto phases = phasesOfFinger0(
      "2 touch down 0 100 100\n"
      "3 touch move 0 120 100\n"
      "5 touch up 0\n"
      "7 touch down 0 10 10\n"
      "7 touch up 0\n"  // a tap inside one frame is still seen as began, then ended
      "9 touch down 0 10 10\n"
      "10 touch cancel 0\n",
      11);
  // Frame 4 has no event, so the finger is stationary, and frame 6 follows the release, so it is
  // absent. The tap at frame 7 spreads over two frames, began at 7 and ended at 8, which leaves
  // frame 9 free for the next touch.
  EXPECT_EQ(phases, (std::vector<std::string>{"-", "began", "moved", "stationary", "ended", "-",
                                              "began", "ended", "began", "canceled", "-"}));
}

TEST(InputScript, TwoFingersInOneFrameAndDeltas) {
  std::string error;
  auto script = InputScript::parse(
      "1 touch down 0 10 10\n1 touch down 1 500 300\n2 touch move 1 510 290\n", error);
  ASSERT_TRUE(script) << error;
  ScriptedInput source(*script);
  Input input;
  std::vector<InputEvent> ev;
  source.poll(1, ev);
  input.beginFrame(ev, 0.016f);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.getTouch(1).fingerId, 1);
  // Emptied so that the touch downs of frame 1 cannot be fed to Input a second time.
  ev.clear();
  source.poll(2, ev);
  input.beginFrame(ev, 0.016f);
  EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Moved);
  // From (500, 300) to (510, 290) is (10, -10).
  EXPECT_EQ(input.getTouch(1).deltaPosition, Vector2(10, -10));
  // Finger 0 has no event in frame 2 but stays in the list at its old index.
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
}

TEST(InputScript, MouseKeysAxesAndButtons) {
  std::string error;
  auto script = InputScript::parse(
      "1 mouse move 100 100\n"
      "2 mouse move 110 95\n2 mouse down 0\n2 key down RightArrow\n"
      "3 mouse up 0\n3 scroll 2\n",
      error);
  ASSERT_TRUE(script) << error;
  ScriptedInput source(*script);
  Input input;
  auto frame = [&](int f) {
    std::vector<InputEvent> ev;
    source.poll(f, ev);
    input.beginFrame(ev, 0.1f);
  };
  // Puts the pointer at (100, 100), so that the move in frame 2 has a known starting point.
  frame(1);
  frame(2);
  EXPECT_TRUE(input.getMouseButtonDown(0));
  EXPECT_TRUE(input.getButtonDown("Fire1"));
  // The pointer went 10 right and 5 down, and the axes report a tenth of that: 1.0 and -0.5.
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), -0.5f);
  EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 1.0f);
  // The frame lasts 0.1 s, so 3 per second gives 0.3, while the raw axis is at 1 at once.
  EXPECT_NEAR(input.getAxis("Horizontal"), 0.3f, 1e-5f) << "smoothed towards 1 at 3 per second";
  frame(3);
  EXPECT_TRUE(input.getMouseButtonUp(0));
  EXPECT_FALSE(input.getMouseButton(0));
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0.2f);
  // The script has no key up, so the key is still held in frame 3, but its down edge belonged to
  // frame 2 alone.
  EXPECT_TRUE(input.getKey(Key::RightArrow));
  EXPECT_FALSE(input.getKeyDown(Key::RightArrow));
}

TEST(InputScript, ParseErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* expect;
  };
  // Frame numbers start at 1 and may not go back, so 5 followed by 3 is refused on its second
  // line. A coordinate written as nan is refused like any other bad number.
  const Case cases[] = {
      {"0 quit\n", "line 1"},
      {"5 quit\n3 quit\n", "line 2"},
      {"1 touch wiggle 0 1 1\n", "unknown touch event"},
      {"1 key down Banana\n", "unknown key"},
      {"1 mouse down 7\n", "line 1"},
      {"1 screen 0 100\n", "screen"},
      {"x quit\n", "frame number"},
      {"1 touch down 0 nan 3\n", "line 1"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
    // Matched as a substring, so the wording around the expected part is free to change.
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << " -> " << error;
  }
}

// The first case puts a valid line before the bad one, so the reported line must be counted in the
// text and not taken from the frame, which is 1 for both. Its width is one more than a 32-bit
// signed integer can hold.
TEST(InputScript, SizesAndPositionsBeyondAnyScreenAreRefusedWithTheirLine) {
  const struct {
    const char* text;
    const char* expect;
  } cases[] = {
      {"1 quit\n1 screen 2147483648 720\n",
       "line 2: screen size at frame 1: 2147483648 720 is outside 1..16384"},
      {"1 screen 1280 1e30\n", "line 1: screen size"},
      {"3 touch down 0 5e9 10\n", "line 1: position at frame 3"},
      {"3 touch move 0 10 -2e6\n", "line 1: position"},
      {"3 touch up 0 10 3e38\n", "line 1: position"},
      {"1 mouse move 5 5 1e12 0\n", "line 1: mouse motion"},
      {"1 mouse move -9e9 5\n", "line 1: position"},
      {"1 scroll 1e20\n", "line 1: scroll at frame 1"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  // The limits themselves are accepted: 16384 for each screen side, and a million either way for a
  // position.
  EXPECT_TRUE(InputScript::parse("1 screen 16384 16384\n2 touch down 0 -1000000 1000000\n", error))
      << error;
}

// 1e-40 and 1e-45 lie below the smallest normal float, about 1.18e-38. Some number readers report
// such values as range errors, but here they must load as tiny nonzero values, and a leading plus
// must be accepted.
TEST(InputScript, SubnormalAndSignedNumbersAreRead) {
  std::string error;
  auto script = InputScript::parse("1 touch down 0 1e-40 +2\n2 mouse move 1e-45 -0\n", error);
  ASSERT_TRUE(script) << error;
  EXPECT_GT(script->events[0].event.position.x, 0.0f);
  EXPECT_LT(script->events[0].event.position.x, 1e-38f);
  EXPECT_EQ(script->events[0].event.position.y, 2.0f);
  auto again = InputScript::parse(script->toText(), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->events[0].event.position.x, script->events[0].event.position.x);
}

// Each line is already in the form toText writes, for example a touch up with no position, so the
// two strings can be compared whole.
TEST(InputScript, TextRoundTrip) {
  const std::string text =
      "1 screen 800 480\n2 touch down 3 1.5 2\n3 touch up 3\n4 mouse move 5 6 1 -1\n"
      "5 key down Escape\n6 scroll -1\n7 quit\n";
  std::string error;
  auto script = InputScript::parse(text, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->toText(), text);
}

TEST(InputScript, EveryKeyNameReadsBackAsItsKey) {
  // Two keys sharing a name would fail here, since the name can read back as only one of them.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    Key k = static_cast<Key>(i);
    std::string name = keyName(k);
    EXPECT_NE(name, "None") << i;
    EXPECT_EQ(keyFromName(name), k) << name;
  }
  EXPECT_EQ(keyFromName("?"), Key::None);
}

TEST(InputScript, PunctuationKeysPlayFromAScript) {
  std::string error;
  auto script =
      InputScript::parse("1 key down LeftShift\n1 key down Slash\n2 key up Slash\n", error);
  ASSERT_TRUE(script) << error;
  ScriptedInput source(*script);
  Input input;
  std::vector<InputEvent> events;
  source.poll(1, events);
  input.beginFrame(events, 1.0f / 60.0f);
  // Both keys go down in the same frame, and neither event hides the other.
  EXPECT_TRUE(input.getKeyDown(Key::Slash));
  EXPECT_TRUE(input.getKey(Key::LeftShift));
  events.clear();
  source.poll(2, events);
  input.beginFrame(events, 1.0f / 60.0f);
  EXPECT_TRUE(input.getKeyUp(Key::Slash));
}

TEST(InputScript, UnusualNumbersReplayExactly) {
  // Written back in the shortest form that reads as the same float, however large or fine.
  std::string error;
  // Neither 15555.5552 nor 0.1 is exact as a float; near 15555 neighbouring floats are about 0.001
  // apart. The first parse rounds, and the second must land on the same bits.
  auto first = InputScript::parse("1 screen 15555.5552 720\n2 touch down 0 0.1 1e-3\n", error);
  ASSERT_TRUE(first) << error;
  auto again = InputScript::parse(first->toText(), error);
  ASSERT_TRUE(again) << error;
  ASSERT_EQ(again->events.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(again->events[i].event.position.x, first->events[i].event.position.x);
    EXPECT_EQ(again->events[i].event.position.y, first->events[i].event.position.y);
  }
  // Comparing the texts also covers what the position checks leave out, such as frames and event
  // kinds.
  EXPECT_EQ(again->toText(), first->toText());
}

}  // namespace
}  // namespace drovan
