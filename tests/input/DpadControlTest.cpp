#include <gtest/gtest.h>

#include "fixtures/InputDriver.h"
#include "input/DpadControl.h"
#include "platform/core/Core.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

// A pad in the lower left of a 1280 x 720 screen. Its background rests centred at (200, 200)
// (the large profile), so a press at (200, 200) lands in it once it has eased home.
struct PadScene {
  explicit PadScene(bool phone, joystickStyle mode = joystickStyle::DpadLarge)
      : engine(config(phone)), drive(engine) {
    gs = &engine.createObject("game state").addComponent<GlobalSave>();
    Canvas& canvas = createCanvas(engine);
    RectTransform& padRoot = createElement(canvas.gameObject(), "pad");
    padRoot.anchorMin = padRoot.anchorMax = {0, 0};
    padRoot.pivot = {0, 0};
    padRoot.sizeDelta = {0, 0};
    RectTransform& bg = createElement(padRoot.gameObject(), "bg");
    bg.anchorMin = bg.anchorMax = {0, 0};
    RectTransform& fake = createElement(bg.gameObject(), "fake");
    RectTransform& knob = createElement(bg.gameObject(), "knob");
    RectTransform& side = createElement(canvas.gameObject(), "buttons");
    pad = &padRoot.gameObject().addComponent<DpadControl>();
    pad->fakeKnob = fake;
    pad->dpadKnob = knob;
    pad->dpadBG = bg.gameObject().addComponent<Image>();
    pad->btnSide = side;
    pad->group = padRoot.gameObject().addComponent<CanvasGroup>();
    engine.step();  // the game state's first frame sets its starting settings
    gs->settings.joystickMode = mode;
    engine.run(120);  // the pad eases home
  }
  static EngineConfig config(bool phone) {
    EngineConfig c;
    c.mobile = phone;
    return c;
  }
  RectTransform& bg() { return *pad->dpadBG->getComponent<RectTransform>(); }
  Engine engine;
  test::InputDriver drive;
  GlobalSave* gs = nullptr;
  DpadControl* pad = nullptr;
};

TEST(Dpad, AxisDeadZoneAndFullValue) {
  struct Case {
    Vector2 drag;
    bool onlyX;
    float h, v;
  };
  // Large pad: knob limit 142, full value at 90. A 3-unit drag puts the knob 9.3 out (dead);
  // a drag past 90 puts it on the rim.
  const Case cases[] = {
      {{3, 0}, false, 0, 0},     {{100, 0}, false, 1, 0},  {{-100, 0}, false, -1, 0},
      {{0, 120}, false, 0, 1},   {{0, -95}, false, 0, -1}, {{0, 120}, true, 0, 0},
      {{200, 200}, false, 1, 1},
  };
  for (const Case& c : cases) {
    PadScene s(false);
    s.pad->OnlyXAxis = c.onlyX;
    s.drive.mouseMove({200, 200});
    s.drive.mouseDown();
    s.engine.step();
    ASSERT_TRUE(s.pad->startedDPADTouch);
    s.drive.mouseMove(Vector2{200, 200} + c.drag);
    s.engine.step();
    EXPECT_NEAR(s.pad->horizontal, c.h, 1e-4f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(s.pad->vertical, c.v, 1e-4f) << c.drag.x << "," << c.drag.y;
  }
}

TEST(Dpad, HideLeaseOfFourLastsSixteenFrames) {
  PadScene s(false);
  s.pad->hide = 4;
  int hiddenFrames = 0;
  for (int i = 0; i < 30; ++i) {
    s.engine.step();
    if (s.bg().anchoredPosition == DpadControl::kHiddenPadPos) ++hiddenFrames;
  }
  EXPECT_EQ(hiddenFrames, 16);
  EXPECT_LE(s.pad->hide, 0.0f);
}

TEST(Dpad, TouchPathTracksWhileHiddenAndReleasesWhenNoFingerRemains) {
  PadScene s(true, joystickStyle::ScreenBased);
  EXPECT_FALSE(s.pad->testOnPC);
  s.engine.run(60);
  EXPECT_EQ(s.pad->group->alpha, 0.0f) << "the screen-based style hides the pad";
  // The pad has eased towards (-273, 0): its rectangle still takes the touch.
  Vector2 at = s.bg().screenPosition();
  s.drive.touchDown(0, at);
  s.engine.step();
  EXPECT_TRUE(s.pad->startedDPADTouch);
  s.drive.touchMove(0, at + Vector2{120, 0});
  s.engine.step();
  EXPECT_FLOAT_EQ(s.pad->horizontal, 1.0f);
  // Any moving finger drives the knob while the pad is held.
  s.drive.touchDown(1, {1000, 500});
  s.engine.step();
  s.drive.touchMove(1, {760, 500});
  s.engine.step();
  EXPECT_FLOAT_EQ(s.pad->horizontal, -1.0f);
  s.drive.touchUp(0);
  s.drive.touchUp(1);
  s.engine.run(3);
  EXPECT_FALSE(s.pad->startedDPADTouch);
  s.engine.run(60);
  EXPECT_NEAR(s.pad->horizontal, 0.0f, 1e-3f) << "the knob eases home";
}

TEST(Dpad, ProfileFollowsTheControlStyle) {
  PadScene s(false, joystickStyle::DpadSmall);
  EXPECT_EQ(s.pad->knobLimit, 100.0f);
  EXPECT_EQ(s.pad->GetCurAnchoredPos(), s.pad->defPos.anchoredPos);
  EXPECT_EQ(s.bg().sizeDelta, Vector2(s.pad->defPos.scaleNu, s.pad->defPos.scaleNu));
  s.gs->settings.joystickMode = joystickStyle::DpadLarge;
  s.engine.step();
  EXPECT_EQ(s.pad->knobLimit, 142.0f);
  EXPECT_EQ(s.pad->GetCurKnobDist(), s.pad->largePos.maxKnobDist);
}

}  // namespace
}  // namespace drovan
