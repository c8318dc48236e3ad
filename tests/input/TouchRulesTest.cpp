/*
 * Checks the tap, hold and swipe rules by feeding mouse or finger input to an engine and asking
 * the rule functions about the frame just run. Input queued on the driver takes effect with the
 * next engine step, and the answers describe that frame alone, so each test alternates input, step
 * and question. The swipe tests also pass a SwipeState that carries the touch's start and time
 * from frame to frame, which is why GetSwipe has to be called on every frame of a swipe.
 */
#include <gtest/gtest.h>

#include "fixtures/InputDriver.h"
#include "input/TouchRules.h"
#include "platform/core/Core.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"

namespace drovan {
namespace {

// A 1280 x 720 screen with a 100 x 100 button in its middle: x 590..690, y 310..410.
struct ButtonScene {
  explicit ButtonScene(bool phone) : engine(makeConfig(phone)), drive(engine) {
    Canvas& canvas = createCanvas(engine);
    button = &createElement(canvas.gameObject(), "button");
  }
  static EngineConfig makeConfig(bool phone) {
    EngineConfig c;
    c.mobile = phone;
    return c;
  }
  // Runs a frame and reports the tap test for it.
  bool frameTapped() {
    // The step comes first, so that input queued since the last call belongs to the frame being
    // asked about. Several questions may be put to the same frame as long as nothing steps in
    // between.
    engine.step();
    return GetTapped(engine.input(), *button);
  }
  // Declared before drive because members are constructed in declaration order and drive is built
  // from the engine.
  Engine engine;
  test::InputDriver drive;
  RectTransform* button = nullptr;
};

TEST(TapTest, PointerPathCountsOnlyTheFrameTheButtonWentDown) {
  ButtonScene s(false);
  s.drive.mouseMove({600, 320});
  EXPECT_FALSE(s.frameTapped());
  s.drive.mouseDown();
  EXPECT_TRUE(s.frameTapped());
  EXPECT_FALSE(s.frameTapped()) << "held, not pressed again";
  s.drive.mouseUp();
  // The release needs a frame of its own; the press that follows then counts as a new one.
  s.engine.step();
  s.drive.mouseMove({100, 100});
  s.drive.mouseDown();
  EXPECT_FALSE(s.frameTapped());
  EXPECT_TRUE(GetTappedOutside(s.engine.input(), *s.button));
}

TEST(TapTest, FingerThatSlidesOntoTheButtonNeverTaps) {
  ButtonScene s(true);
  s.drive.touchDown(0, {560, 350});  // lands beside the button
  EXPECT_FALSE(s.frameTapped());
  s.drive.touchMove(0, {600, 350});  // slides onto it
  EXPECT_FALSE(s.frameTapped());
  // Both hold questions concern the frame in which the finger moved. TouchMovingOrResting accepts
  // it and Resting does not; one frame without movement later, Resting holds too.
  EXPECT_TRUE(GetHeld(s.engine.input(), *s.button, HoldRule::TouchMovingOrResting));
  EXPECT_FALSE(GetHeld(s.engine.input(), *s.button, HoldRule::Resting)) << "moving, not resting";
  EXPECT_FALSE(s.frameTapped());
  EXPECT_TRUE(GetHeld(s.engine.input(), *s.button, HoldRule::Resting));
  s.drive.touchUp(0);
  EXPECT_FALSE(s.frameTapped());
  s.drive.touchDown(0, {600, 350});  // lands on it
  EXPECT_TRUE(s.frameTapped());
  EXPECT_FALSE(s.frameTapped()) << "only in the frame it landed";
}

TEST(TapTest, TwoFingersInOneFrameWhicheverIsOnTheButton) {
  ButtonScene s(true);
  s.drive.touchDown(0, {50, 50});
  s.drive.touchDown(1, {640, 360});
  EXPECT_TRUE(s.frameTapped());
  // Each function asks whether some finger qualifies, so with two fingers both can be true.
  // GetTappedOutside is not the negation of GetTapped.
  EXPECT_TRUE(GetTappedOutside(s.engine.input(), *s.button));
}

TEST(TapTest, EdgesLeftAndBottomInsideRightAndTopOutside) {
  struct Case {
    Vector2 p;
    bool inside;
  };
  // The rectangle includes its lower bounds and excludes its upper ones, so two buttons that touch
  // never share a point. x = 590 is inside, 689.9 is still inside and 690 is outside.
  const Case cases[] = {{{590, 310}, true},
                        {{689.9f, 409.9f}, true},
                        {{690, 350}, false},
                        {{600, 410}, false},
                        {{589.9f, 350}, false}};
  for (const Case& c : cases) {
    ButtonScene s(true);
    s.drive.touchDown(0, c.p);
    EXPECT_EQ(s.frameTapped(), c.inside) << c.p.x << "," << c.p.y;
  }
}

TEST(TapTest, CooldownAndInactiveElementGateTheTap) {
  ButtonScene s(false);
  s.drive.mouseMove({640, 360});
  s.drive.mouseDown();
  // The three questions below share this one frame, so only the cool-down or the active flag can
  // change the answer: 0.25 blocks the tap, 0 lets it through, and an inactive button refuses it
  // even at 0.
  s.engine.step();
  EXPECT_FALSE(GetTappedWithCooldown(s.engine.input(), *s.button, 0.25f));
  EXPECT_TRUE(GetTappedWithCooldown(s.engine.input(), *s.button, 0.0f));
  s.button->gameObject().setActive(false);
  EXPECT_FALSE(GetTappedWithCooldown(s.engine.input(), *s.button, 0.0f));
}

// Plays one swipe of finger 0 from `a` to `b`, moving for `movingFrames` frames, and returns
// whether GetSwipe accepted it on the frame the finger lifted.
bool swipe(ButtonScene& s, SwipeState& st, Vector2 a, Vector2 b, int movingFrames, const char* dir,
           SwipeRule rule) {
  const float dt = 1.0f / 60.0f;
  // Collects acceptance over all frames, from landing to the one after the lift. The |= does not
  // short-circuit, so GetSwipe still runs and updates its state after it has accepted once.
  bool any = false;
  s.drive.touchDown(0, a);
  s.engine.step();
  any |= GetSwipe(s.engine.input(), st, dir, rule, dt);
  for (int i = 1; i <= movingFrames; ++i) {
    // Evenly spaced steps that end exactly on b: from y 100 to 200 in 5 frames the finger moves 20
    // a frame. The cast keeps the fraction from being cut to 0 by integer division.
    s.drive.touchMove(0, a + (b - a) * (static_cast<float>(i) / movingFrames));
    s.engine.step();
    any |= GetSwipe(s.engine.input(), st, dir, rule, dt);
  }
  s.drive.touchUp(0);
  s.engine.step();
  any |= GetSwipe(s.engine.input(), st, dir, rule, dt);
  s.engine.step();  // the finger is gone
  any |= GetSwipe(s.engine.input(), st, dir, rule, dt);
  return any;
}

TEST(SwipeTest, UpSwipeThresholdsAndCentralBand) {
  struct Case {
    Vector2 from, to;
    bool accepted;
    const char* why;
  };
  // An upward swipe needs more than 45 up and at most 30 sideways, and one of its ends must lie
  // within 0.34 of the half width from the centre, about 217 units. In the last row the start is
  // 240 away and the end 215, and the end is enough.
  const Case cases[] = {
      {{640, 100}, {670, 146}, true, "46 up with 30 sideways"},
      {{640, 100}, {671, 146}, false, "31 sideways is too much"},
      {{640, 100}, {640, 145}, false, "45 up is too short"},
      {{20, 100}, {20, 300}, false, "starts and ends near the left edge"},
      {{1260, 100}, {1260, 300}, false, "near the right edge"},
      {{423, 100}, {423, 300}, true, "just inside the band (217 / 640 < 0.34)"},
      {{422, 100}, {422, 300}, false, "just outside the band (218 / 640 > 0.34)"},
      {{400, 100}, {425, 146}, true, "only the end lies in the band"},
  };
  for (const Case& c : cases) {
    ButtonScene s(true);
    SwipeState st;
    EXPECT_EQ(swipe(s, st, c.from, c.to, 5, "up", SwipeRule::CentralBandUp), c.accepted) << c.why;
  }
  ButtonScene s(true);
  SwipeState st;
  // A long, straight upward swipe fails here purely because the direction asked for is "down".
  EXPECT_FALSE(swipe(s, st, {640, 100}, {640, 300}, 5, "down", SwipeRule::CentralBandUp));
}

// Each swipe is timed from its own touch: quick swipes in a row never add up to a rejection.
TEST(SwipeTest, EachSwipeIsTimedFromItsOwnTouch) {
  ButtonScene s(true);
  // One state serves all the swipes below. If time carried over, four swipes of 0.5 s would reach
  // 2 s and pass the 1.3 s limit by the third.
  SwipeState st;
  // Each swipe moves for 30 frames (0.5 s).
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("swipe " + std::to_string(i + 1));
    EXPECT_TRUE(swipe(s, st, {640, 100}, {640, 200}, 30, "up", SwipeRule::CentralBandUp));
    EXPECT_NEAR(st.swipeTime, 0.5f, 1e-3f);
  }
  EXPECT_FALSE(swipe(s, st, {640, 100}, {640, 200}, 90, "up", SwipeRule::CentralBandUp))
      << "one swipe of 1.5 s is too slow";
  EXPECT_TRUE(swipe(s, st, {640, 100}, {640, 200}, 30, "up", SwipeRule::CentralBandUp))
      << "and the next is timed afresh";
  EXPECT_FALSE(swipe(s, st, {640, 100}, {640, 200}, 79, "up", SwipeRule::CentralBandUp))
      << "just over 1.3 s is too slow";
  // 77 frames are 1.283 s and the 79 above 1.317 s. The 78 between them would land on the limit
  // itself, where float rounding could decide.
  EXPECT_TRUE(swipe(s, st, {640, 100}, {640, 200}, 77, "up", SwipeRule::CentralBandUp));
}

TEST(SwipeTest, StorePagesGoAgainstTheFinger) {
  ButtonScene s(true);
  SwipeState st;
  // The page moves opposite to the finger: a finger going left asks for "right". The distance must
  // reach 200, so 900 to 700 counts and 900 to 701 does not.
  EXPECT_TRUE(swipe(s, st, {900, 300}, {700, 300}, 5, "right", SwipeRule::StorePages));
  EXPECT_FALSE(swipe(s, st, {900, 300}, {701, 300}, 5, "right", SwipeRule::StorePages));
  EXPECT_TRUE(swipe(s, st, {300, 300}, {500, 300}, 5, "left", SwipeRule::StorePages));
  EXPECT_FALSE(swipe(s, st, {300, 300}, {500, 300}, 5, "up", SwipeRule::StorePages));
}

}  // namespace
}  // namespace drovan
