/*
 * Puts the title scene together in code: a desert backdrop with a sun and a camera, then a canvas
 * with a vignette, a poster and five menu panels laid over one another, then sound and a fader.
 * buildTitleScreen creates the titleScreen component first, because the builders store references
 * to buttons, labels and objects in it. The menus have no logic here: an Animator on the "Menus"
 * object shows one panel at a time according to its integer "set", and a second Animator moves the
 * poster by two bools. Panel names double as animation paths, so object names and controllers must
 * change together.
 */
#include "content/TitleScreenScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/SceneKit.h"
#include "flow/LevelMusic.h"
#include "frontend/quickTranslate.h"
#include "frontend/titleScreen.h"
#include "frontend/titleScreenSlider.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace titleParts {

// The shadow is the parent and sits 2 right and 2 down of center; the rust line is its child,
// offset by (-2, 2), which brings it back exactly onto center. Returning the shadow gives the
// caller both: moving or hiding it takes the line along.
Image& makeRule(GameObject& parent, const std::string& name, Vector2 center, float width) {
  Image& shadow = makePanel(parent, name, {center + Vector2{2.0f, -2.0f}, {width, 4.0f}},
                            palette::night.withAlpha(0.8f));
  makePanel(shadow.gameObject(), "Line", {{-2.0f, 2.0f}, {width, 4.0f}}, palette::rust);
  return shadow;
}

// The box height follows the font at 1.25 times its size, so a size of 96 gets 120 units, while
// the width stays 700 whatever the text.
Text& makeHeader(GameObject& parent, const std::string& name, const std::string& text,
                 float fontSize, Vector2 center) {
  Text& header =
      makeLabel(parent, name, text, fontSize, center, {700.0f, fontSize * 1.25f}, palette::sand);
  header.outline = true;
  header.outlineColor = palette::night;
  header.outlineDistance = {3.0f, -3.0f};
  return header;
}

Image& makeVignette(GameObject& canvas) {
  Image& vignette = makeFullScreen(canvas, "Vignette").gameObject().addComponent<Image>();
  vignette.sprite = "vignette";
  vignette.color = palette::night.withAlpha(0.85f);
  // The image covers the whole canvas, so it must not take pointer hits meant for something else.
  vignette.raycastTarget = false;
  return vignette;
}

void makeSun(Engine& engine, Vector3 position, float size) {
  MeshRenderer& r = makeProp(engine, "Sun", "sphere", position, {size, size, size},
                             flatMaterial("sun", {1.0f, 0.86f, 0.55f, 1.0f}, {}, "Unlit"));
  // The sun is an ordinary sphere in the scene; left as a caster, it could throw a shadow of its
  // own over the desert.
  r.shadowCastingMode = ShadowCastingMode::Off;
}

// Lays the props out in polar form: angle 0 is +z and 90 degrees is +x, so x comes from the sine
// and z from the cosine. The mesa at 84 degrees and distance 130 gets x 129 and z 14, roughly. The
// materials are made once up here and shared, and each prop is parented to root, so turning root
// turns the whole desert.
void makeMesaDesert(Engine& engine, GameObject& root) {
  MaterialPtr ground = flatMaterial("desert floor", palette::sand, "sand");
  MaterialPtr mesa = flatMaterial("mesa", palette::rust, "rock");
  MaterialPtr mesaDark = flatMaterial("mesa shade", {0.50f, 0.24f, 0.15f, 1.0f}, "rock");
  MaterialPtr cactus = flatMaterial("cactus", palette::sage);
  Transform* under = &root.transform();
  // The cylinder mesh is two units tall, so a y scale of 0.05 centred at -0.05 puts the top of the
  // floor at height 0, where the mesas and cacti stand. Its 340 across reaches 170 from the
  // centre, beyond the farthest mesa at 135.
  makeProp(engine, "Floor", "cylinder", {0.0f, -0.05f, 0.0f}, {340.0f, 0.05f, 340.0f}, ground,
           under);

  // Mesas on a wide ring: (angle in degrees, distance, width, height, depth, round).
  struct Mesa {
    float angle, distance, w, h, d;
    bool round;
  };
  // Neighbours are 27 to 30 degrees apart, except for 15 between the last and the first, and their
  // distances vary from 75 to 135, so the skyline stays uneven as the desert turns.
  static constexpr Mesa kMesas[] = {
      {0, 95, 26, 14, 16, false},   {28, 120, 18, 22, 18, true},   {55, 80, 30, 9, 14, false},
      {84, 130, 40, 18, 20, false}, {112, 90, 16, 12, 16, true},   {140, 115, 34, 16, 18, false},
      {170, 85, 20, 20, 14, false}, {200, 125, 28, 12, 28, true},  {228, 100, 36, 19, 16, false},
      {258, 75, 14, 11, 14, true},  {288, 110, 44, 15, 18, false}, {318, 90, 22, 24, 22, true},
      {345, 135, 30, 10, 20, false}};
  int i = 0;
  for (const Mesa& m : kMesas) {
    const float a = m.angle * Mathf::Deg2Rad;
    const Vector3 at{std::sin(a) * m.distance, 0.0f, std::cos(a) * m.distance};
    const std::string name = "Mesa" + std::to_string(i);
    // Both shapes stand on height 0 with their centre at half their height, but the cylinder takes
    // half the height as its scale and the box the full one. For the round mesa of height 22 that
    // is a scale of 11 centred at 11, spanning 0 to 22. Odd entries use mesa and even ones
    // mesaDark.
    if (m.round)
      makeProp(engine, name, "cylinder", at + Vector3{0, m.h * 0.5f, 0}, {m.w, m.h * 0.5f, m.d},
               i % 2 ? mesa : mesaDark, under);
    else
      makeProp(engine, name, "box", at + Vector3{0, m.h * 0.5f, 0}, {m.w, m.h, m.d},
               i % 2 ? mesa : mesaDark, under);
    // A flat cap a little wider than the mesa, as the rock erodes from below.
    makeProp(engine, name + "Cap", "box", at + Vector3{0, m.h + 0.4f, 0},
             {m.w * 1.08f, 0.8f, m.d * 1.08f}, mesaDark, under);
    ++i;
  }

  // Saguaros closer in: (angle, distance, height).
  struct Cactus {
    float angle, distance, height;
  };
  static constexpr Cactus kCacti[] = {{10, 30, 5},  {50, 22, 4},  {95, 36, 6},  {150, 26, 4.5f},
                                      {205, 34, 5}, {250, 20, 4}, {300, 28, 6}, {335, 40, 5}};
  int c = 0;
  for (const Cactus& k : kCacti) {
    const float a = k.angle * Mathf::Deg2Rad;
    const Vector3 at{std::sin(a) * k.distance, 0.0f, std::cos(a) * k.distance};
    makeProp(engine, "Cactus" + std::to_string(c), "cylinder", at + Vector3{0, k.height * 0.5f, 0},
             {0.8f, k.height * 0.5f, 0.8f}, cactus, under);
    // The arms are upright stubs beside the trunk, sized as shares of its height. For a height of
    // 5 the left arm is centred at 3 and spans 2.1 to 3.9, while the right one is centred at 2.25
    // and spans 1.5 to 3, so they do not sit level.
    makeProp(engine, "CactusArmL" + std::to_string(c), "cylinder",
             at + Vector3{-0.9f, k.height * 0.6f, 0}, {0.5f, k.height * 0.18f, 0.5f}, cactus,
             under);
    makeProp(engine, "CactusArmR" + std::to_string(c), "cylinder",
             at + Vector3{0.9f, k.height * 0.45f, 0}, {0.5f, k.height * 0.15f, 0.5f}, cactus,
             under);
    ++c;
  }
}

GameObject& makeDiorama(Engine& engine) {
  Camera& cam = makeCamera(engine, {0.0f, 3.0f, -12.0f}, {0.0f, 4.5f, 40.0f}, palette::sky);
  cam.fieldOfView = 55.0f;
  // The sun is about 280 units from the camera, so the far plane has to lie past that or the disc
  // is cut away.
  cam.farClipPlane = 600.0f;
  // The sun gets no parent, unlike the desert: when BG turns, the mesas move past a sun that stays
  // where it is.
  makeSun(engine, {-60.0f, 26.0f, 260.0f}, 46.0f);
  GameObject& bg = engine.createObject("BG");
  bg.transform().setPosition({0.0f, 0.0f, 40.0f});
  makeMesaDesert(engine, bg);
  return bg;
}

}  // namespace titleParts

namespace {

using namespace titleParts;
namespace L = titleLayout;

// The menu panels, by the animator paths that show them.
constexpr const char* kTitlePanel = "Title";
constexpr const char* kMainPanel = "MainMenu";
constexpr const char* kStoryPanel = "StoryMenu";
constexpr const char* kWarningPanel = "Warning";
constexpr const char* kSettingsPanel = "Settings";
// menuState switches exactly the panels in this list. A panel added to the scene but not here
// would keep its alpha and active flag whatever the state.
constexpr std::array<const char*, 5> kPanels{kTitlePanel, kMainPanel, kStoryPanel, kWarningPanel,
                                             kSettingsPanel};

// One state of the menu animator: which panel shows.
void menuState(AnimatorControllerBuilder& b, const char* state, const char* shown) {
  b.state(state).length(1.0f);
  // Each state writes the alpha and the active flag of all five panels, not just of the one it
  // shows, so nothing from the previous state is left on screen.
  for (const char* panel : kPanels) {
    // The conversion to std::string makes this compare characters; two plain char pointers would
    // be compared by address.
    const bool on = std::string(panel) == shown;
    b.canvasAlpha(panel, {{0.0f, on ? 1.0f : 0.0f}}, true);
    b.active(panel, {{0.0f, on}});
  }
}

// The menu flow hangs on the integer "set", which holds a titleScreen menu value. It starts at
// kTitle, matching the default state, so the title stays up until the value changes. Transitions
// start from any state, so a jump such as settings to main needs no transition of its own.
std::shared_ptr<const AnimatorController> menuController() {
  AnimatorControllerBuilder b("titleMenus");
  b.intParam("set", titleScreen::kTitle);
  menuState(b, "title", kTitlePanel);
  menuState(b, "main", kMainPanel);
  menuState(b, "story", kStoryPanel);
  menuState(b, "settings", kSettingsPanel);
  menuState(b, "warning", kWarningPanel);
  // "starting" shows the warning panel as well, so going from kWarning to kNewGameStarting leaves
  // the same panel up.
  menuState(b, "starting", kWarningPanel);
  b.defaultState("title");
  // Pairs each state with the value that selects it. A menu value without a row here has no
  // transition, and the animator would stay on the panel it last showed.
  const std::array<std::pair<const char*, int>, 6> byMenu{
      {{"title", titleScreen::kTitle},
       {"main", titleScreen::kMainMenu},
       {"story", titleScreen::kStoryMenu},
       {"settings", titleScreen::kSettingsMenu},
       {"warning", titleScreen::kWarning},
       {"starting", titleScreen::kNewGameStarting}}};
  for (const auto& [state, menu] : byMenu)
    b.anyState(state).equals("set", menu).fixedDuration(0.25f);
  return b.build();
}

// The wanted poster slides in with the main menu and out for the others.
std::shared_ptr<const AnimatorController> sketchesController() {
  // The empty path addresses the object the Animator is on, the poster itself. Hidden puts it 640
  // units right of its resting place: x 330 becomes 970, so even its left edge is past the
  // canvas's edge at 640. It needs "in" without "out" to appear but "out" alone to leave, so with
  // both set it stays hidden instead of swinging back and forth; with neither set it stays where
  // it is.
  return AnimatorControllerBuilder("titleSketches")
      .boolParam("in")
      .boolParam("out")
      .state("hidden")
      .anchoredPosition("", {{0.0f, {L::kPosterShown.x + 640.0f, L::kPosterShown.y}}}, true)
      .localEulerAngles("", {{0.0f, {0.0f, 0.0f, 12.0f}}}, true)
      .state("shown")
      .anchoredPosition("", {{0.0f, L::kPosterShown}}, true)
      .localEulerAngles("", {{0.0f, {0.0f, 0.0f, -4.0f}}}, true)
      .defaultState("hidden")
      .transition("hidden", "shown")
      .ifTrue("in")
      .ifFalse("out")
      .fixedDuration(0.45f)
      .transition("shown", "hidden")
      .ifTrue("out")
      .fixedDuration(0.3f)
      .build();
}

std::shared_ptr<const AnimatorController> blinkController() {
  return AnimatorControllerBuilder("pressAnyKey")
      .state("blink")
      .length(1.6f)
      .loop()
      .textAlpha("", {{0.0f, 1.0f}, {0.5f, 0.45f}, {1.0f, 1.0f}})
      .build();
}

// --- panels ---

void buildTitlePanel(GameObject& menus) {
  GameObject& panel = makePanelGroup(menus, kTitlePanel).gameObject();
  // A dark band keeps the name readable over the turning desert.
  makePanel(panel, "Band", {{0.0f, 60.0f}, {1280.0f, 260.0f}}, palette::night.withAlpha(0.45f));
  Text& logo =
      makeLabel(panel, "Logo", "DROVAN", 150.0f, {0.0f, 110.0f}, {1100.0f, 180.0f}, palette::sand);
  logo.outline = true;
  logo.outlineColor = palette::night;
  logo.outlineDistance = {4.0f, -4.0f};
  makeRule(panel, "Rule", {0.0f, 10.0f}, 520.0f);
  Text& tagline = makeLabel(panel, "Tagline", "A WESTERN ON HORSEBACK", 30.0f, {0.0f, -30.0f},
                            {900.0f, 44.0f}, palette::dust);
  tagline.outline = true;
  tagline.outlineColor = palette::night;
  Text& press = makeLabel(panel, "PressAnyKey", "PRESS ANY KEY", 34.0f, {0.0f, -190.0f},
                          {700.0f, 50.0f}, palette::dust);
  press.outline = true;
  press.outlineColor = palette::night;
  // blinkController animates the empty path, so its Animator has to be on the label itself and not
  // on the panel.
  press.gameObject().addComponent<Animator>(blinkController());
}

// Creates the buttons and hands their rectangles to title.mmOptions. No click handler is attached
// here, so titleScreen knows a button only through its field.
void buildMainPanel(GameObject& menus, titleScreen& title) {
  GameObject& panel = makePanelGroup(menus, kMainPanel).gameObject();
  makeHeader(panel, "Logo", "DROVAN", 96.0f, {-370.0f, 215.0f});
  makeLabel(panel, "Tagline", "A WESTERN ON HORSEBACK", 22.0f, {-370.0f, 148.0f}, {460.0f, 30.0f},
            palette::dust);
  title.mmOptions.storymode = &makeButton(panel, "storymode", "STORY MODE", L::storymode);
  title.mmOptions.settings = &makeButton(panel, "settings", "SETTINGS", L::settings);
  RectTransform& outfits = makeButton(panel, "outfits", "OUTFITS", L::outfits);
  // Child 0 of a button is its label, so the translator goes on the text and not on the button.
  // makeChoice relies on the same child order.
  outfits.transform().getChild(0).gameObject().addComponent<quickTranslate>().translatedToESP =
      "TRAJES";
  title.mmOptions.outfits = &outfits;
  title.mmOptions.quit = &makeButton(panel, "quit", "QUIT", L::quit);
}

void buildStoryPanel(GameObject& menus, titleScreen& title) {
  GameObject& panel = makePanelGroup(menus, kStoryPanel).gameObject();
  makeHeader(panel, "Header", "STORY MODE", 64.0f, {-370.0f, 210.0f});
  auto& sm = title.smOptions;
  sm.nuGame = &makeButton(panel, "nuGame", "NEW GAME", L::nuGame);
  sm.conGame = &makeButton(panel, "conGame", "CONTINUE", L::conGame);
  // Starts empty and hangs right under CONTINUE: its centre is 52 below the button's, and with
  // half heights of 14 and 35 a gap of 3 remains. Moving conGame in the layout moves it too.
  Text& noSave =
      makeLabel(panel, "continueSubtext", "", 20.0f, L::conGame.center + Vector2{0.0f, -52.0f},
                {380.0f, 28.0f}, palette::dust);
  noSave.outline = true;
  noSave.outlineColor = palette::night;
  sm.continueSubtext = &noSave;
  sm.back = &makeButton(panel, "back", "BACK", L::storyBack);

  Image& time = makePanel(panel, "conBG_time", L::conBG_time, palette::leather);
  makeLabel(time.gameObject(), "Caption", "PLAY TIME", 15.0f, {0.0f, 48.0f}, {200.0f, 20.0f},
            palette::dust);
  // The number is right-aligned in a box ending at x 31 and the unit left-aligned in one starting
  // at x 38, so the gap between them does not depend on how long the number is, and the unit can
  // change on its own.
  sm.conPLAYTIME = &makeLabel(time.gameObject(), "conPLAYTIME", "00:00", 38.0f, {-34.0f, 0.0f},
                              {130.0f, 50.0f}, palette::sand, TextAnchor::MiddleRight);
  sm.conPLAYTIME_hr = &makeLabel(time.gameObject(), "conPLAYTIME_hr", "min", 20.0f, {66.0f, -8.0f},
                                 {56.0f, 28.0f}, palette::dust, TextAnchor::MiddleLeft);
  // The field holds the plate's object, so switching it off hides the caption and both values
  // along with the plate.
  sm.conBG_time = &time.gameObject();

  Image& loot = makePanel(panel, "conBG_loot", L::conBG_loot, palette::leather);
  makeLabel(loot.gameObject(), "Caption", "LOOT", 15.0f, {0.0f, 48.0f}, {200.0f, 20.0f},
            palette::dust);
  sm.conLOOT = &makeLabel(loot.gameObject(), "conLOOT", "$0", 36.0f, {0.0f, 0.0f}, {190.0f, 50.0f},
                          palette::sand);
  sm.conBG_loot = &loot.gameObject();
}

void buildWarningPanel(GameObject& menus, titleScreen& title) {
  GameObject& panel = makePanelGroup(menus, kWarningPanel).gameObject();
  Image& dim = makeFullScreen(panel, "Dim").gameObject().addComponent<Image>();
  dim.color = palette::night.withAlpha(0.7f);
  // The border is 12 units larger than the dialog both ways, which leaves a rim of 6 on each side.
  // Its centre is 10 above the panel's, so buttons parented to the dialog would land 10 higher
  // than their layout boxes say.
  Image& border = makePanel(panel, "Border", {{0.0f, 10.0f}, {700.0f, 340.0f}}, palette::rust);
  Image& dialog =
      makePanel(border.gameObject(), "Dialog", {{0.0f, 0.0f}, {688.0f, 328.0f}}, palette::leather);
  GameObject& d = dialog.gameObject();
  makeLabel(d, "Header", "A SAVE FILE EXISTS", 40.0f, {0.0f, 115.0f}, {640.0f, 50.0f},
            palette::sand);
  makeRule(d, "Rule", {0.0f, 85.0f}, 420.0f);
  makeLabel(d, "Body",
            "Starting a new game erases your saved progress:\n"
            "your loot, your horses and your guns.\nRide out anyway?",
            24.0f, {0.0f, 20.0f}, {640.0f, 100.0f}, palette::dust);
  // The dialog's buttons sit on the panel so that their places are the layout's.
  title.smOptions.warningBtnYes =
      &makeButton(panel, "warningBtnYes", "YES, START OVER", L::warningBtnYes);
  title.smOptions.warningBtnNo =
      &makeButton(panel, "warningBtnNo", "NO, GO BACK", L::warningBtnNo, palette::darkWood);
}

// A settings row: a stripe with the row's name on the left.
RectTransform& makeRow(GameObject& panel, const char* name, const char* caption, int row) {
  // The stripe takes its y from the same function that places the controls, so caption and control
  // line up: row 3 gives 230 - 3 * 64 = 38. Stripes are 58 high on a step of 64, leaving 6 between
  // them. The caption spans x -440 to -20 and the control 20 to 440, so the two do not overlap.
  const L::Box control = L::settingsControl(row);
  Image& stripe =
      makePanel(panel, name, {{0.0f, control.center.y}, {940.0f, 58.0f}},
                row % 2 == 0 ? palette::leather.withAlpha(0.55f) : palette::night.withAlpha(0.35f));
  makeLabel(stripe.gameObject(), "Caption", caption, 26.0f, {-230.0f, 0.0f}, {420.0f, 40.0f},
            palette::dust, TextAnchor::MiddleLeft);
  return *stripe.gameObject().getComponent<RectTransform>();
}

// The area is the rectangle of the whole control and the knob the part that travels within it; the
// component gets both. Knob positions are relative to the area's centre, so the middle of the
// travel is 0. The knob is built at the right end.
titleScreenSlider& makeSlider(GameObject& panel, const char* name, const L::Box& box) {
  RectTransform& area = makeElement(panel, name, box);
  titleScreenSlider& slider = area.gameObject().addComponent<titleScreenSlider>();
  slider.wholeBtn = &area;
  makePanel(area.gameObject(), "Track", {{0.0f, 0.0f}, {330.0f, 8.0f}}, palette::night);
  Image& knob = makePanel(area.gameObject(), "Knob",
                          {{titleScreenSlider::kHalfTravel, 0.0f}, {28.0f, 42.0f}}, palette::sand);
  makePanel(knob.gameObject(), "Notch", {{0.0f, 0.0f}, {4.0f, 26.0f}}, palette::rust);
  slider.sliderCenter = knob.gameObject().getComponent<RectTransform>();
  return slider;
}

// A cycling button; its label is the current choice.
RectTransform& makeChoice(GameObject& panel, const char* name, const L::Box& box,
                          Ref<Text>& subtext) {
  RectTransform& button = makeButton(panel, name, "", box, palette::rust, 24.0f);
  // subtext is the caller's own field, passed by reference, so text later written to langSubtext,
  // for instance, changes the face of the language button.
  subtext = button.gameObject().transform().getChild(0).gameObject().getComponent<Text>();
  return button;
}

void buildSettingsPanel(GameObject& menus, titleScreen& title) {
  GameObject& panel = makePanelGroup(menus, kSettingsPanel).gameObject();
  // The backdrop runs from y 265 down to -325: the header at 308 is centred above it, while the
  // eight rows and the back button, whose lower edge is at -320, fit inside.
  makePanel(panel, "Backdrop", {{0.0f, -30.0f}, {1000.0f, 590.0f}},
            palette::night.withAlpha(0.55f));
  makeHeader(panel, "Header", "SETTINGS", 48.0f, {0.0f, 308.0f});
  auto& so = title.setOptions;
  // Row numbers here have to agree with titleLayout, where music is settingsControl(0) and
  // resolution settingsControl(7); otherwise a caption ends up beside another row's control.
  so.music_vol = &makeRow(panel, "music_vol", "MUSIC VOLUME", 0);
  so.voice_vol = &makeRow(panel, "voice_vol", "VOICE VOLUME", 1);
  so.turn_sens = &makeRow(panel, "turn_sens", "TURN SENSITIVITY", 2);
  makeRow(panel, "joystickRow", "CONTROLS", 3);
  makeRow(panel, "languageRow", "LANGUAGE", 4);
  makeRow(panel, "timestyleRow", "DAY / NIGHT", 5);
  makeRow(panel, "antialiasRow", "ANTIALIASING", 6);
  makeRow(panel, "resRow", "RESOLUTION", 7);
  // The controls are siblings of the stripes, not children, so the layout's boxes apply to them
  // unchanged. They are made after the stripes to lie on top of them.
  so.slidaMUSIC = &makeSlider(panel, "slidaMUSIC", L::slidaMUSIC);
  so.slidaVOICE = &makeSlider(panel, "slidaVOICE", L::slidaVOICE);
  so.slidaTURN = &makeSlider(panel, "slidaTURN", L::slidaTURN);
  so.joystick = &makeChoice(panel, "joystick", L::joystick, so.joystickSubtext);
  so.language = &makeChoice(panel, "language", L::language, so.langSubtext);
  so.timestyle = &makeChoice(panel, "timestyle", L::timestyle, so.tsSubtext);
  so.antialias = &makeChoice(panel, "antialias", L::antialias, so.antialiasSubtext);
  so.res = &makeChoice(panel, "res", L::res, so.resSubtext);
  so.back = &makeButton(panel, "back", "BACK", L::settingsBack);
}

// The wanted poster of the main menu (the sketches).
Animator& buildPoster(GameObject& canvas) {
  // The poster is built at its resting place, but its controller's default state is "hidden",
  // which holds it off to the right until "in" is set.
  Image& poster =
      makePanel(canvas, "Sketches", {L::kPosterShown, {330.0f, 440.0f}}, palette::paper);
  GameObject& p = poster.gameObject();
  makePanel(p, "Frame", {{0.0f, 0.0f}, {306.0f, 416.0f}}, palette::paperDark);
  makePanel(p, "Inner", {{0.0f, 0.0f}, {296.0f, 406.0f}}, palette::paper);
  makeLabel(p, "Wanted", "WANTED", 64.0f, {0.0f, 160.0f}, {300.0f, 70.0f}, palette::night);
  makeLabel(p, "DeadOrAlive", "DEAD OR ALIVE", 20.0f, {0.0f, 118.0f}, {300.0f, 26.0f},
            palette::rust);
  // A sketched face: hat, brim, head and a bandana.
  makePanel(p, "Portrait", {{0.0f, 10.0f}, {190.0f, 170.0f}}, palette::paperDark);
  // The order matters here: the bandana has to cover the lower part of the head, from y -45 to
  // -11, and the brim its top edge.
  makePanel(p, "Head", {{0.0f, 0.0f}, {80.0f, 96.0f}}, palette::sand);
  makePanel(p, "Bandana", {{0.0f, -28.0f}, {84.0f, 34.0f}}, palette::rust);
  makePanel(p, "Brim", {{0.0f, 52.0f}, {150.0f, 12.0f}}, palette::night);
  makePanel(p, "Crown", {{0.0f, 74.0f}, {84.0f, 36.0f}}, palette::night);
  makeLabel(p, "Name", "KELD", 44.0f, {0.0f, -110.0f}, {300.0f, 50.0f}, palette::night);
  makeLabel(p, "Reward", "$5,000 REWARD", 30.0f, {0.0f, -160.0f}, {300.0f, 36.0f}, palette::rust);
  return p.addComponent<Animator>(sketchesController());
}

// --- the world behind the menus ---

void buildDiorama(Engine& engine, titleScreen& title) {
  GameObject& bg = makeDiorama(engine);
  title.BG = &bg;
  // A slow panorama: a full turn every 40 seconds at 60 frames a second.
  title.BG_RotMultiplier = {0.0f, 0.15f, 0.0f};
}

void buildSound(Engine& engine, titleScreen& title) {
  AudioSource& sfx = title.gameObject().addComponent<AudioSource>();
  sfx.playOnAwake = false;
  title.aSource = &sfx;
  // A clip's place in the list is its index: 0 whoosh, 1 click, 2 chime, 3 slam. A new sound
  // belongs at the end, or the existing indices shift.
  title.aClips = {soundClip(engine, "whoosh", 0.5f), soundClip(engine, "click", 0.08f),
                  soundClip(engine, "chime", 0.7f), soundClip(engine, "slam", 0.4f)};

  // The title's own music: a persistent player arriving from an earlier scene wins over it.
  GameObject& music = engine.createObject("TitleMusic");
  AudioSource& source = music.addComponent<AudioSource>();
  source.clip = soundClip(engine, "theme_title", 32.0f);
  source.loop = true;
  source.volume = 0.8f;
  source.category = AudioCategory::Music;
  music.addComponent<LevelMusic>().DontDestroy = true;
}

}  // namespace

void buildTitleScreen(Engine& engine) {
  // The game state normally comes from the splash; a title started on its own brings one.
  makeGameState(engine);

  GameObject& controller = engine.createObject("titleScreen");
  titleScreen& title = controller.addComponent<titleScreen>();
  title.normalButtonColor = palette::rust;
  // The backdrop turns a fraction of a degree a frame: while the menus stand still, 20 pictures
  // a second show it as smoothly as 60 and cost a third.
  title.idleDrawInterval = 3;

  buildDiorama(engine, title);

  Canvas& canvas = createCanvas(engine, "TitleCanvas", 0);
  GameObject& root = canvas.gameObject();
  // Siblings draw in the order they are made: vignette, poster, menus, then the oldData label.
  makeVignette(root);

  title.sketches = &buildPoster(root);

  RectTransform& menus = makeFullScreen(root, "Menus");
  buildTitlePanel(menus.gameObject());
  buildMainPanel(menus.gameObject(), title);
  buildStoryPanel(menus.gameObject(), title);
  buildWarningPanel(menus.gameObject(), title);
  buildSettingsPanel(menus.gameObject(), title);
  // Added once the five panels exist, because the controller's paths name them as children of this
  // object.
  title.anim = &menus.gameObject().addComponent<Animator>(menuController());

  // This label hangs on the canvas root and not on a panel, so the menu states do not hide it; its
  // empty text keeps it invisible at first.
  title.oldData =
      &makeLabel(root, "oldData", "", 22.0f, {0.0f, 330.0f}, {1200.0f, 30.0f}, palette::dust);

  buildSound(engine, title);
  title.fader = &makeFader(engine, kFadeInSeconds);
}

}  // namespace drovan
