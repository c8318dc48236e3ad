/*
 * Checks the title slider and the stand-alone settings screen by running a small engine frame by
 * frame. A test places the pointer or a finger, steps the engine so the components see it, then
 * reads the knob, the value or the save. Input set without a following step has no effect yet, so
 * the order of input and steps matters throughout. The settings tests also start a second engine
 * on the same data folder to see what was really stored.
 */
#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "content/SettingsScreenScene.h"
#include "frontend/settingsScreen.h"
#include "frontend/titleScreenSlider.h"
#include "platform/anim/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace drovan {
namespace {

// A slider whose track is centred on a 1280 x 720 screen: knob travel x 480..800.
struct SliderScene {
  // The knob starts in the middle (value 0.5, x 0), so expected positions below equal the distance
  // dragged. The scale enlarges the screen and leaves the slider's own sizes alone.
  explicit SliderScene(bool phone, float canvasScale = 1.0f)
      : engine(config(phone, canvasScale)), drive(engine) {
    Canvas& canvas = createCanvas(engine);
    RectTransform& area = createElement(canvas.gameObject(), "slider");
    area.sizeDelta = {420, 54};
    RectTransform& knob = createElement(area.gameObject(), "knob");
    knob.sizeDelta = {28, 42};
    slider = &area.gameObject().addComponent<titleScreenSlider>();
    slider->wholeBtn = &area;
    slider->sliderCenter = &knob;
    slider->setPos(0.5f);
    engine.step();
  }
  static EngineConfig config(bool phone, float scale) {
    EngineConfig c;
    c.mobile = phone;
    c.screenWidth = static_cast<int>(1280 * scale);
    c.screenHeight = static_cast<int>(720 * scale);
    return c;
  }
  float knobX() const { return slider->sliderCenter->anchoredPosition.x; }

  // Declared before the input driver, which is built from it: members are initialised in
  // declaration order.
  Engine engine;
  test::InputDriver drive;
  titleScreenSlider* slider = nullptr;
};

TEST(titleScreenSlider, SetPosPlacesTheKnobAndClampsTheValue) {
  SliderScene s(false);
  struct Case {
    float in, x, value;
  };
  // The value maps linearly onto 320 units of travel: x = (value - 0.5) * 320, so 0.25 gives -80.
  // Inputs outside 0..1 are clamped first, so -2 lands where 0 does and 7 where 1 does.
  for (const Case& c : {Case{0, -160, 0}, Case{1, 160, 1}, Case{0.25f, -80, 0.25f},
                        Case{-2, -160, 0}, Case{7, 160, 1}}) {
    s.slider->setPos(c.in);
    EXPECT_FLOAT_EQ(s.knobX(), c.x) << c.in;
    EXPECT_FLOAT_EQ(s.slider->value, c.value) << c.in;
    EXPECT_FLOAT_EQ(s.slider->sliderCenter->anchoredPosition.y, 0.0f);
  }
}

TEST(titleScreenSlider, MouseDragMovesTheKnobByThePointersMotion) {
  SliderScene s(false);
  s.drive.mouseMove({640, 360});
  s.drive.mouseDown();
  // The press gets a frame of its own, so that the next frame's motion belongs to a drag already
  // begun.
  s.engine.step();
  EXPECT_TRUE(s.slider->startedMapTouch);
  s.drive.mouseMove({680, 400});  // vertical motion is ignored
  s.engine.step();
  EXPECT_FLOAT_EQ(s.knobX(), 40.0f);
  // 40 of 320 units is 0.125, added to the starting 0.5.
  EXPECT_FLOAT_EQ(s.slider->value, 0.625f);
  s.drive.mouseUp();
  s.engine.step();
  EXPECT_FALSE(s.slider->startedMapTouch);
  s.drive.mouseMove({100, 360});
  s.engine.step();
  EXPECT_FLOAT_EQ(s.knobX(), 40.0f) << "released: the knob stays";
}

TEST(titleScreenSlider, APressOutsideTheSliderDoesNotDrag) {
  SliderScene s(false);
  // The slider is 54 high around y 360, so it covers 333..387 and a press at 500 misses it. Moving
  // to its height with the button still held must not start a drag either.
  s.drive.mouseMove({640, 500});
  s.drive.mouseDown();
  s.engine.step();
  s.drive.mouseMove({900, 360});
  s.engine.step();
  EXPECT_FALSE(s.slider->startedMapTouch);
  EXPECT_FLOAT_EQ(s.knobX(), 0.0f);
}

TEST(titleScreenSlider, TouchDragFollowsTheFingerAndEndsWhenNoFingerIsDown) {
  SliderScene s(true);
  s.drive.touchDown(0, {640, 360});
  s.engine.step();
  ASSERT_TRUE(s.slider->startedMapTouch);
  s.drive.touchMove(0, {600, 360});
  s.engine.step();
  EXPECT_FLOAT_EQ(s.knobX(), -40.0f);
  // Another 500 pixels left would put the knob at -540; it stops at the end of the track.
  s.drive.touchMove(0, {100, 360});
  s.engine.step();
  EXPECT_FLOAT_EQ(s.knobX(), -160.0f) << "kept on the track";
  EXPECT_FLOAT_EQ(s.slider->value, 0.0f);
  s.drive.touchUp(0);
  s.engine.step();
  // The flag is read two frames after the finger lifts, so the drag need not end in the very frame
  // of the lift.
  s.engine.step();
  EXPECT_FALSE(s.slider->startedMapTouch);
}

TEST(titleScreenSlider, FingersWithHugeOpposedMovesLeaveANumberOnTheTrack) {
  SliderScene s(true);
  s.drive.touchDown(0, {640, 360});
  s.drive.touchDown(1, {640, 360});
  s.drive.touchDown(2, {640, 360});
  s.engine.step();
  ASSERT_TRUE(s.slider->startedMapTouch);
  // Moves so large that one frame's sum is infinity plus minus infinity.
  const float huge = 3e38f;
  s.drive.touchMove(0, {-huge, 360});
  s.drive.touchMove(1, {huge, 360});
  s.drive.touchMove(2, {-huge, 360});
  s.engine.step();
  // Finger 0 goes from -3e38 to 3e38, a difference of 6e38 that exceeds the largest float and
  // becomes infinity. Finger 1 gives minus infinity, so adding the moves yields NaN.
  s.drive.touchMove(0, {huge, 360});
  s.drive.touchMove(1, {-huge, 360});
  s.drive.touchMove(2, {huge, 360});
  s.engine.step();
  // Comparisons with NaN are false, so this check fails for NaN as well as for a negative value.
  EXPECT_GE(s.slider->value, 0.0f) << "not NaN";
  EXPECT_LE(s.slider->value, 1.0f);
  EXPECT_GE(s.knobX(), -160.0f);
  EXPECT_LE(s.knobX(), 160.0f);
}

TEST(titleScreenSlider, AFingerSlidingOntoTheSliderDoesNotDragIt) {
  SliderScene s(true);
  // A drag depends on where the touch began. This finger lands at y 600, off the slider, so the 60
  // pixels it later moves along the track must leave the knob at 0.
  s.drive.touchDown(0, {640, 600});
  s.engine.step();
  s.drive.touchMove(0, {640, 360});
  s.engine.step();
  s.drive.touchMove(0, {700, 360});
  s.engine.step();
  EXPECT_FALSE(s.slider->startedMapTouch);
  EXPECT_FLOAT_EQ(s.knobX(), 0.0f);
}

TEST(titleScreenSlider, TheKnobFollowsTheFingerOnABiggerScreen) {
  // At 2560 x 1440 a canvas unit is two pixels.
  SliderScene s(false, 2.0f);
  s.drive.mouseMove({1280, 720});
  s.drive.mouseDown();
  s.engine.step();
  // 80 pixels are 40 canvas units here. Using raw pixels would move the knob twice as far as the
  // pointer.
  s.drive.mouseMove({1360, 720});
  s.engine.step();
  EXPECT_FLOAT_EQ(s.knobX(), 40.0f);
}

// --- the stand-alone settings screen ---

struct SettingsScreenScene {
  // The settings screen is added first, so start(0) opens it. The title is a bare scene with one
  // object, enough to show that the screen led there.
  explicit SettingsScreenScene(EngineConfig config) : engine(config), drive(engine) {
    engine.scenes().add("SettingsScreen", buildSettingsScreen);
    engine.scenes().add("TitleScreen", [](Engine& e) { e.createObject("title"); });
    engine.start(0);
    engine.step();
    screen = engine.findObjectOfType<settingsScreen>();
  }
  Engine engine;
  test::InputDriver drive;
  settingsScreen* screen = nullptr;
};

TEST(settingsScreen, LoadsTheSaveAndOnConfirmSavesFadesAndReturnsToTheTitle) {
  const auto dir = test::freshDataDir("settings_screen");
  const EngineConfig config = test::titleConfig(false, dir);
  test::storeSave(config, 321);
  SettingsScreenScene s(config);
  ASSERT_NE(s.screen, nullptr);
  GlobalSave* gs = GlobalSave::GSinstance(s.engine);
  EXPECT_EQ(gs->_loot, 321);
  EXPECT_NE(
      s.screen->summary->text.find("Music volume: 100%\nVoice volume: 100%\nControls: Large D-Pad"),
      std::string::npos);

  // Differs from the stored 321, so the last check can tell a fresh write from the old save.
  gs->_loot = 400;
  const Vector2 confirm{settingsLayout::kConfirmX, settingsLayout::kConfirmY};
  s.drive.mouseMove(confirm);
  s.drive.mouseDown();
  s.engine.step();
  EXPECT_TRUE(s.screen->confirmed());
  EXPECT_EQ(s.screen->aSource->oneShotCount(), 1);
  EXPECT_TRUE(s.engine.log().contains("saved data!"));
  EXPECT_FLOAT_EQ(s.screen->fader->speed, settingsScreen::kFadeSpeed);
  EXPECT_TRUE(s.screen->fader->getCurrentAnimatorStateInfo(0).isName("fade_out"));
  s.drive.mouseUp();
  s.engine.step();
  // This tap falls in the fade that the first one began; a second save would raise the count to 2.
  s.drive.click(confirm);  // a second tap changes nothing
  EXPECT_EQ(s.engine.log().count("saved data!"), 1);
  s.drive.frames(60);
  EXPECT_EQ(s.engine.scenes().activeScene().name, "TitleScreen");

  test::TitleScene title(config);
  EXPECT_EQ(title.gs->_loot, 400) << "the confirmed save is what the title finds";
}

// Launched on its own, the screen must not write 0 h 0 s over the stored play time; within a
// launch whose play time is ahead of the stored one it keeps the live one.
TEST(settingsScreen, ConfirmKeepsThePlayTime) {
  const auto dir = test::freshDataDir("settings_screen_playtime");
  const EngineConfig config = test::titleConfig(false, dir);
  test::storeSave(config, 10, 2.0f, 100.0f);
  {
    // The inner block ends this engine before another one opens the same folder.
    SettingsScreenScene s(config);
    GlobalSave* gs = GlobalSave::GSinstance(s.engine);
    EXPECT_FLOAT_EQ(gs->GamePlaytimeHours, 2.0f);
    EXPECT_FLOAT_EQ(gs->GamePlaytime, 100.0f);
    s.drive.click({settingsLayout::kConfirmX, settingsLayout::kConfirmY});
    s.drive.frames(70);
    ASSERT_EQ(s.engine.scenes().activeScene().name, "TitleScreen");
    // Later in the same launch, with an hour more played than stored.
    gs->GamePlaytimeHours = 3.0f;
    gs->GamePlaytime = 5.0f;
    // The screen loads the save again here. The stored 2 h 100 s must not replace the live 3 h 5
    // s.
    s.engine.scenes().loadScene("SettingsScreen");
    s.drive.frames(2);
    EXPECT_FLOAT_EQ(gs->GamePlaytimeHours, 3.0f);
    EXPECT_FLOAT_EQ(gs->GamePlaytime, 5.0f);
  }
  test::TitleScene title(config);
  // The second visit was never confirmed, so the store still holds the time written by the first.
  EXPECT_FLOAT_EQ(title.gs->GamePlaytimeHours, 2.0f) << "the confirmed save holds the play time";
  EXPECT_FLOAT_EQ(title.gs->GamePlaytime, 100.0f);
}

// --- the title's background ---

TEST(TitleScreen, TheBackgroundTurnsEveryFrame) {
  test::TitleScene t;
  ASSERT_TRUE(t.title->BG);
  const float before = t.title->BG->transform().eulerAngles().y;
  t.drive.frames(10);
  const float after = t.title->BG->transform().eulerAngles().y;
  // The multiplier is the turn per frame, so ten frames add ten times its y. The plain difference
  // holds as long as the angle does not wrap between the two readings.
  EXPECT_NEAR(after - before, 10.0f * t.title->BG_RotMultiplier.y, 1e-3f);
}

}  // namespace
}  // namespace drovan
