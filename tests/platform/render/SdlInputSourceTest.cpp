/*
 * Feeds hand-built SDL events to the input source and checks the engine events that come out, with
 * no window or SDL video needed. Small builders make the SDL events and one runner translates them
 * in order. The source keeps state between events, such as held keys, finger ids, window size and
 * mouse mode, so the order within a test matters. Output uses a bottom-left origin, while SDL
 * counts y down from the top.
 */
#include <gtest/gtest.h>

#include "platform/render/SdlInputSource.h"

namespace drovan {
namespace {

// Zero-initialising leaves the other fields at 0, so the event doesn't carry SDL's touch-mouse id
// unless a test sets it.
SDL_Event motion(int x, int y, int dx = 0, int dy = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

SDL_Event button(bool down, int x, int y, uint8_t b = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = b;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event key(bool down, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// SDL gives touch coordinates as fractions of the window from 0 to 1, not as pixels like the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Each call returns only its own events, but s remembers earlier calls, so a second run continues
// from the state the first one left.
std::vector<InputEvent> run(SdlInputSource& s, std::initializer_list<SDL_Event> events) {
  std::vector<InputEvent> out;
  for (const SDL_Event& e : events)
    s.translate(e, out);
  return out;
}

TEST(SdlInputSource, MouseTurnsRoundTheBottomLeftOrigin) {
  SdlInputSource s(800, 600, false);
  auto out =
      run(s, {motion(10, 0), button(true, 10, 599), button(false, 10, 599, SDL_BUTTON_RIGHT)});
  // Three SDL events give four: the press at a new place is preceded by a move, and the release at
  // the same place adds none. Mouse y becomes 599 - y, so 0 turns into 599 and 599 into 0.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].type, InputEventType::MouseMove);
  EXPECT_EQ(out[0].position, (Vector2{10, 599}));
  EXPECT_EQ(out[1].type, InputEventType::MouseMove);  // the press lands where it happened
  EXPECT_EQ(out[1].position, (Vector2{10, 0}));
  EXPECT_EQ(out[2].type, InputEventType::MouseDown);
  EXPECT_EQ(out[2].id, 0);
  EXPECT_EQ(out[3].type, InputEventType::MouseUp);
  // SDL numbers the right button 3 after the middle one, while the engine's id for it is 1, so ids
  // are mapped rather than shifted.
  EXPECT_EQ(out[3].id, 1);
}

TEST(SdlInputSource, RelativeMotionCarriesADeltaWithYUp) {
  SdlInputSource s(800, 600, false);
  s.setRelativeMouse(true);
  auto out = run(s, {motion(400, 300, 5, 7)});
  ASSERT_EQ(out.size(), 1u);
  // In relative mode only the movement counts. SDL's 7 pixels down become -7 because y points up
  // here.
  EXPECT_FALSE(out[0].hasPosition);
  EXPECT_EQ(out[0].delta, (Vector2{5, -7}));
}

TEST(SdlInputSource, PhoneModeMakesTheMouseAFingerAndCtrlAMirroredSecond) {
  SdlInputSource s(800, 600, true);
  auto out = run(s, {button(true, 100, 100), key(true, SDL_SCANCODE_LCTRL), motion(110, 100),
                     key(false, SDL_SCANCODE_LCTRL), button(false, 110, 100)});
  std::vector<InputEvent> touches;
  // The control key can leave events of its own in the output, so only touches are kept. The range
  // test relies on the touch types being neighbours in the enum.
  for (const InputEvent& e : out)
    if (e.type >= InputEventType::TouchDown && e.type <= InputEventType::TouchCancel)
      touches.push_back(e);
  ASSERT_EQ(touches.size(), 6u);
  EXPECT_EQ(touches[0].type, InputEventType::TouchDown);
  EXPECT_EQ(touches[0].id, 0);
  EXPECT_EQ(touches[0].position, (Vector2{100, 499}));
  EXPECT_EQ(touches[1].type, InputEventType::TouchDown);
  EXPECT_EQ(touches[1].id, 1);
  // The mirror point is (799 - 100, 599 - 499) = (699, 100). When the mouse moves to x 110, the
  // second finger moves the opposite way to 689.
  EXPECT_EQ(touches[1].position, (Vector2{699, 100}));  // mirrored about the centre
  EXPECT_EQ(touches[2].type, InputEventType::TouchMove);
  EXPECT_EQ(touches[3].type, InputEventType::TouchMove);
  EXPECT_EQ(touches[3].position, (Vector2{689, 100}));
  EXPECT_EQ(touches[4].type, InputEventType::TouchUp);
  // Releasing Ctrl lifts only the mirrored finger; the first stays down until the mouse button is
  // released.
  EXPECT_EQ(touches[4].id, 1);
  EXPECT_EQ(touches[5].type, InputEventType::TouchUp);
  EXPECT_EQ(touches[5].id, 0);
  for (const InputEvent& e : out)
    EXPECT_NE(e.type, InputEventType::MouseDown);
}

TEST(SdlInputSource, KeysMapByPositionAndRepeatsAreDropped) {
  struct {
    SDL_Scancode code;
    Key key;
  } cases[] = {{SDL_SCANCODE_A, Key::A},
               {SDL_SCANCODE_Z, Key::Z},
               {SDL_SCANCODE_1, Key::Alpha1},
               {SDL_SCANCODE_0, Key::Alpha0},
               {SDL_SCANCODE_F3, Key::F3},
               {SDL_SCANCODE_F12, Key::F12},
               {SDL_SCANCODE_ESCAPE, Key::Escape},
               {SDL_SCANCODE_LCTRL, Key::LeftControl},
               {SDL_SCANCODE_UP, Key::UpArrow},
               {SDL_SCANCODE_KP_ENTER, Key::Return},
               {SDL_SCANCODE_SLASH, Key::Slash},
               {SDL_SCANCODE_KP_DIVIDE, Key::Slash},
               {SDL_SCANCODE_PERIOD, Key::Period},
               {SDL_SCANCODE_APOSTROPHE, Key::Quote},
               {SDL_SCANCODE_GRAVE, Key::BackQuote},
               {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
               {SDL_SCANCODE_CAPSLOCK, Key::None}};
  for (auto& c : cases)
    EXPECT_EQ(SdlInputSource::keyFor(c.code), c.key) << keyName(c.key);
  SdlInputSource s(800, 600, false);
  auto out = run(s, {key(true, SDL_SCANCODE_W), key(true, SDL_SCANCODE_W, true),
                     key(false, SDL_SCANCODE_W), key(true, SDL_SCANCODE_CAPSLOCK)});
  // Four key events leave two: the repeat is dropped, and Caps Lock maps to no key and so yields
  // nothing.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, InputEventType::KeyDown);
  EXPECT_EQ(out[0].key, Key::W);
  EXPECT_EQ(out[1].type, InputEventType::KeyUp);
}

TEST(SdlInputSource, LosingFocusReleasesWhatIsHeld) {
  SdlInputSource s(800, 600, false);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  auto out = run(s, {key(true, SDL_SCANCODE_D), button(true, 5, 5), focus});
  // Key down, move and mouse down come from the input; the two releases come from losing focus,
  // without which D and the button would seem held for good.
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[3].type, InputEventType::KeyUp);
  EXPECT_EQ(out[3].key, Key::D);
  EXPECT_EQ(out[4].type, InputEventType::MouseUp);
  // The first loss cleared the held state, so a second one has nothing left to release.
  EXPECT_TRUE(run(s, {focus}).empty());
}

TEST(SdlInputSource, FingersGetSmallIdsAndWindowEventsBecomeResizeAndQuit) {
  SdlInputSource s(1000, 500, false);
  auto out =
      run(s, {finger(SDL_FINGERDOWN, 777, 0.25f, 0.0f), finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f),
              finger(SDL_FINGERUP, 777, 0.25f, 0.1f), finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f),
              finger(SDL_FINGERMOTION, 1234, 0.0f, 0.0f)});
  // Five events give four, because motion of a finger that never went down is dropped.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].id, 0);
  // 0.25 * 1000 = 250, and the top edge y = 0 becomes the full height 500, not 499 as it would for
  // a mouse pixel.
  EXPECT_EQ(out[0].position, (Vector2{250, 500}));
  EXPECT_EQ(out[1].id, 1);
  EXPECT_EQ(out[2].type, InputEventType::TouchUp);
  EXPECT_EQ(out[2].id, 0);
  EXPECT_EQ(out[3].id, 0);  // the freed id is reused

  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 640;
  resize.window.data2 = 480;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The resize has to come before the motion: the top row then maps to 480 - 1 = 479.
  auto win = run(s, {resize, quit, motion(0, 0)});
  ASSERT_EQ(win.size(), 3u);
  EXPECT_EQ(win[0].type, InputEventType::Resize);
  EXPECT_EQ(win[0].position, (Vector2{640, 480}));
  EXPECT_EQ(win[1].type, InputEventType::Quit);
  EXPECT_EQ(win[2].position, (Vector2{0, 479}));  // later events use the new size
}

// SDL can send mouse events copied from touches, marked with this id. Passing them on would report
// one touch twice.
TEST(SdlInputSource, EventsSdlMadeFromTouchesAreIgnored) {
  SdlInputSource s(800, 600, false);
  SDL_Event e = motion(1, 1);
  e.motion.which = SDL_TOUCH_MOUSEID;
  SDL_Event b = button(true, 1, 1);
  b.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(run(s, {e, b}).empty());
}

}  // namespace
}  // namespace drovan
