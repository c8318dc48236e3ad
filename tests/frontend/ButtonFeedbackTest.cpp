/*
 * Presses buttons and checks what the player sees: the scale, the colours of the button and its
 * child, and the click that reaches the scene. ButtonScene builds one button on a canvas, and each
 * test attaches the component it needs to it. A press changes scale and colour at once, and a
 * sequence then brings them back over later frames, so tests read values straight after the press
 * and again after finishSequences. Colour inverters differ in that they react on the next engine
 * step, and need one more after the sequence ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/InputDriver.h"
#include "frontend/ButtonClickTarget.h"
#include "frontend/buttonAnim.h"
#include "frontend/generalBtn.h"
#include "frontend/invertUIColor.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace drovan {
namespace {

// Both opacities are below 1 and differ from each other, so a flash that forces full opacity or
// swaps the two elements' values is noticed.
constexpr Color kFace{0.6f, 0.3f, 0.2f, 0.8f};
constexpr Color kLabel{0.9f, 0.9f, 0.8f, 0.9f};

// A 200 x 80 button in the middle of a 1280 x 720 screen with a label as its first child.
struct ButtonScene {
  explicit ButtonScene(bool phone = false) : engine(config(phone)), drive(engine) {
    Canvas& canvas = createCanvas(engine);
    group = &canvas.gameObject().addComponent<CanvasGroup>();
    button = &createElement(canvas.gameObject(), "button");
    button->sizeDelta = {200, 80};
    image = &button->gameObject().addComponent<Image>();
    image->color = kFace;
    RectTransform& child = createElement(button->gameObject(), "label");
    label = &child.gameObject().addComponent<Text>();
    label->color = kLabel;
  }
  static EngineConfig config(bool phone) {
    EngineConfig c;
    c.mobile = phone;
    return c;
  }
  float scale() const { return button->localScale().x; }
  // Frames until no sequence runs any more (at most `limit`).
  void finishSequences(int limit = 120) {
    // The limit keeps a sequence that never ends from hanging the test; callers that care check
    // runningCount themselves afterwards.
    for (int i = 0; i < limit && engine.sequences().runningCount() > 0; ++i)
      engine.step();
  }

  // The engine is declared before the driver because members are built in this order and the
  // driver is constructed from the engine.
  Engine engine;
  test::InputDriver drive;
  CanvasGroup* group = nullptr;
  RectTransform* button = nullptr;
  Image* image = nullptr;
  Text* label = nullptr;
};

TEST(buttonAnim, RecordsRestingColoursOfTheButtonAndItsFirstChild) {
  ButtonScene s;
  buttonAnim& b = s.button->gameObject().addComponent<buttonAnim>();
  // No frame has run yet: the resting colours are recorded when the component is added, so colours
  // must be set before that.
  EXPECT_EQ(b.defColor, kFace);
  EXPECT_EQ(b.defColorChild, kLabel);
  EXPECT_EQ(b.rt.get(), s.button);
}

TEST(buttonAnim, PressedAgainDuringABlackFlashRestartsAtPointEightAndEndsAtOne) {
  ButtonScene s;
  buttonAnim& b = s.button->gameObject().addComponent<buttonAnim>();
  b.now();
  EXPECT_FLOAT_EQ(s.scale(), 0.8f);
  EXPECT_EQ(s.image->color, Color::black());
  s.engine.run(4);  // into the white step
  EXPECT_EQ(s.image->color, Color::white());
  b.now();
  EXPECT_FLOAT_EQ(s.scale(), 0.8f) << "restarts from the pressed scale";
  EXPECT_EQ(s.image->color, Color::black());
  // The second press does not cancel the first sequence, so two run side by side and both must
  // finish with the same end state.
  EXPECT_EQ(s.engine.sequences().runningCount(), 2u) << "both flashes run on";
  s.finishSequences();
  EXPECT_EQ(s.engine.sequences().runningCount(), 0u);
  // sD reaches one when the sequences end, but the drawn scale may still be easing towards it,
  // hence the further second of frames before the scale is checked.
  EXPECT_EQ(b.sD, Vector3::one());
  EXPECT_EQ(s.image->color, Color::white()) << "a black flash ends white";
  s.engine.run(60);
  EXPECT_NEAR(s.scale(), 1.0f, 1e-3f);
}

TEST(buttonAnim, InvertedFlashLeavesTheButtonBlackAndItsChildWhite) {
  for (bool childIsImage : {false, true}) {
    SCOPED_TRACE(childIsImage ? "child image" : "child label");
    ButtonScene s;
    Image* icon = nullptr;
    if (childIsImage) {
      // An icon as the first child, before the label.
      RectTransform& iconRect = createElement(s.button->gameObject(), "icon");
      iconRect.transform().setSiblingIndex(0);
      icon = &iconRect.gameObject().addComponent<Image>();
    }
    buttonAnim& b = s.button->gameObject().addComponent<buttonAnim>();
    b.invertedVersion = true;
    // Tells buttonAnim to recolour the first child as an Image rather than as a Text, so it has to
    // match what that child carries.
    b.childIsIMG = childIsImage;
    b.now();
    EXPECT_FLOAT_EQ(s.scale(), 0.9f);
    EXPECT_EQ(s.image->color, Color::white());
    s.finishSequences();
    EXPECT_EQ(s.image->color, Color::black());
    if (childIsImage) {
      EXPECT_EQ(icon->color, Color::white());
      EXPECT_EQ(s.label->color, kLabel) << "the label is not the child recoloured";
    } else {
      EXPECT_EQ(s.label->color, Color::white());
    }
    EXPECT_EQ(b.sD, Vector3::one());
  }
}

TEST(buttonAnim, ColourFlashKeepsTheRestingOpacityAndEndsAtRest) {
  ButtonScene s;
  buttonAnim& b = s.button->gameObject().addComponent<buttonAnim>();
  b.flashColor = {1.0f, 1.0f, 0.0f, 1.0f};
  b.childFlashColor = {0.0f, 0.0f, 1.0f, 1.0f};
  s.button->gameObject().addComponent<buttonAnim>();  // a second one does not matter
  // The sequence's first step runs inside startSequence, which is why the pressed scale and
  // colours can be checked before the engine steps.
  b.startSequence(b.pressBtn());
  EXPECT_FLOAT_EQ(s.scale(), 0.9f);
  // Red, green and blue come from the flash colour and the opacity from the resting colour: the
  // flash asks for 1.0 but the button shows 0.8.
  EXPECT_EQ(s.image->color, (Color{1.0f, 1.0f, 0.0f, kFace.a}));
  EXPECT_EQ(s.label->color, (Color{0.0f, 0.0f, 1.0f, kLabel.a}));
  s.finishSequences();
  EXPECT_EQ(s.image->color, kFace);
  EXPECT_EQ(s.label->color, kLabel);
}

TEST(buttonAnim, ColourFlashStartedElsewhereSurvivesTheButtonGoing) {
  ButtonScene s;
  buttonAnim& b = s.button->gameObject().addComponent<buttonAnim>();
  // The caller owns the sequence; the button is destroyed under it.
  GameObject& screen = s.engine.createObject("screen");
  // The inverter serves merely as a component that can own a sequence. Because it sits on another
  // object, destroying the button does not end the sequence by ending its owner, so the sequence
  // itself has to cope with its button having gone.
  Component& owner = screen.addComponent<invertUIColor>();
  owner.startSequence(b.pressBtn());
  s.engine.destroy(s.button->gameObject());
  s.finishSequences();
  EXPECT_EQ(s.engine.sequences().runningCount(), 0u);
}

TEST(invertUIColor, LightElementsInvertToBlackAndDarkOnesToWhite) {
  struct Case {
    Color rest;
    Color inverted;
  };
  // The middle counts as light: 0.5 on each channel turns black, while lowering red to 0.49 tips
  // the colour to white. The last row also shows that opacity is carried over.
  const Case cases[] = {
      {{0.9f, 0.8f, 0.7f, 1.0f}, Color::black()},
      {{0.5f, 0.5f, 0.5f, 1.0f}, Color::black()},
      {{0.1f, 0.2f, 0.1f, 1.0f}, Color::white()},
      {{0.49f, 0.5f, 0.5f, 0.5f}, Color::white().withAlpha(0.5f)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(invertUIColor::inverted(c.rest), c.inverted) << c.rest.r << " " << c.rest.g;
}

TEST(invertUIColor, TakesItsImageColourElseItsLabelsElseBlack) {
  ButtonScene s;
  EXPECT_EQ(s.button->gameObject().addComponent<invertUIColor>().startColor, kFace);
  EXPECT_EQ(s.label->gameObject().addComponent<invertUIColor>().startColor, kLabel);
  GameObject& bare = s.engine.createObject("bare");
  EXPECT_EQ(bare.addComponent<invertUIColor>().startColor, Color::black());
}

TEST(buttonAnim, AfterAnInverterFlickerEveryInverterShowsItsRestingColour) {
  ButtonScene s;
  // A light icon and the dark label, both with inverters.
  constexpr Color kDarkLabel{0.1f, 0.15f, 0.1f, 1.0f};
  // Colours are set before the inverters are added, since an inverter takes its startColor at that
  // moment and returns to it later.
  s.label->color = kDarkLabel;
  RectTransform& iconRect = createElement(s.button->gameObject(), "icon");
  Image& icon = iconRect.gameObject().addComponent<Image>();
  icon.color = {0.95f, 0.9f, 0.8f, 1.0f};
  invertUIColor& darkInv = s.label->gameObject().addComponent<invertUIColor>();
  invertUIColor& lightInv = iconRect.gameObject().addComponent<invertUIColor>();
  buttonAnim& b = s.button->gameObject().addComponent<buttonAnim>();

  // The press raises the inverters' flags at once, but the colours follow when the inverters next
  // step. Clearing works the same way, so a step is run after the sequences finish too.
  b.newPress();
  EXPECT_FLOAT_EQ(s.scale(), 0.8f);
  EXPECT_TRUE(darkInv.invert);
  s.engine.step();
  EXPECT_EQ(s.label->color, Color::white()) << "dark inverts to white";
  EXPECT_EQ(icon.color, Color::black()) << "light inverts to black";
  s.finishSequences();
  s.engine.step();
  EXPECT_FALSE(darkInv.invert);
  EXPECT_FALSE(lightInv.invert);
  EXPECT_EQ(s.label->color, kDarkLabel);
  EXPECT_EQ(icon.color, (Color{0.95f, 0.9f, 0.8f, 1.0f}));
  EXPECT_EQ(b.sD, Vector3::one());
}

// --- generalBtn ---

struct Receiver : ButtonClickTarget {};

TEST(generalBtn, ReportsItsIdToTheSceneTargetAndEasesBackToRest) {
  for (bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    ButtonScene s(phone);
    Receiver& world = s.engine.createObject("overworld").addComponent<Receiver>();
    generalBtn& btn = s.button->gameObject().addComponent<generalBtn>();
    // The id is what both the scene target and the onClicked callback receive.
    btn.buttonID = "Y";
    btn.linkedCG = s.group;
    std::vector<std::string> heard;
    btn.onClicked = [&heard](const std::string& id) { heard.push_back(id); };
    s.engine.step();
    EXPECT_EQ(btn.world.get(), &world) << "found at creation";

    // The same press comes in by finger or by mouse, at the centre of the button, and must have
    // the same result.
    if (phone) {
      s.drive.touchDown(0, {640, 360});
    } else {
      s.drive.mouseMove({640, 360});
      s.drive.mouseDown();
    }
    s.engine.step();
    EXPECT_EQ(world.buttonClicked, "Y");
    EXPECT_EQ(heard, std::vector<std::string>{"Y"});
    EXPECT_FLOAT_EQ(s.scale(), 0.9f);
    EXPECT_EQ(s.image->color, Color::gray().withAlpha(kFace.a));
    EXPECT_FLOAT_EQ(btn.cool, 1.15f) << "the press frame counts";
    s.finishSequences();
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    // The button ends on white and not on the colour it began with; just its opacity of 0.8 is
    // kept.
    EXPECT_EQ(s.image->color, Color::white().withAlpha(kFace.a));
  }
}

TEST(generalBtn, TakesAnotherPressSixFramesLater) {
  ButtonScene s;
  generalBtn& btn = s.button->gameObject().addComponent<generalBtn>();
  int presses = 0;
  btn.onClicked = [&presses](const std::string&) { ++presses; };
  s.drive.mouseMove({640, 360});
  s.engine.step();
  // A click every frame: down, up, down, ...
  for (int frame = 0; frame < 14; ++frame) {
    if (frame % 2 == 0)
      s.drive.mouseDown();
    else
      s.drive.mouseUp();
    s.engine.step();
  }
  // Presses land on frames 0, 6 and 12.
  EXPECT_EQ(presses, 3);
}

TEST(generalBtn, IgnoresTapsWhileItsDialogIsNotFullyOpaque) {
  ButtonScene s;
  Receiver& world = s.engine.createObject("overworld").addComponent<Receiver>();
  generalBtn& btn = s.button->gameObject().addComponent<generalBtn>();
  btn.buttonID = "OK";
  btn.linkedCG = s.group;
  s.group->alpha = 0.5f;
  s.drive.click({640, 360});
  EXPECT_EQ(world.buttonClicked, "");
  EXPECT_FLOAT_EQ(s.scale(), 1.0f);
  // Just short of opaque is still refused, so a dialog that is fading in takes no tap until its
  // alpha reaches 1.
  s.group->alpha = 0.999f;
  s.drive.click({640, 360});
  EXPECT_EQ(world.buttonClicked, "");
  s.group->alpha = 1.0f;
  s.drive.click({640, 360});
  EXPECT_EQ(world.buttonClicked, "OK");
}

TEST(generalBtn, AFingerThatSlidesOntoItDoesNotPressIt) {
  ButtonScene s(true);
  generalBtn& btn = s.button->gameObject().addComponent<generalBtn>();
  int presses = 0;
  btn.onClicked = [&presses](const std::string&) { ++presses; };
  // The button spans x from 540 to 740, so the finger lands outside it at 400 and then moves to
  // its centre. A press has to begin on the button.
  s.drive.touchDown(0, {400, 360});
  s.engine.step();
  s.drive.touchMove(0, {640, 360});
  s.engine.step();
  s.drive.touchUp(0);
  s.engine.step();
  EXPECT_EQ(presses, 0);
}

}  // namespace
}  // namespace drovan
