#pragma once
// The title scene ("TitleScreen"): a turning desert diorama behind the press-any-key title,
// the main menu, the story menu with its new-game warning, and the settings. The layout is a
// 1280 x 720 canvas; every button's place is in titleLayout below, so tests and input scripts
// can find them.

#include <memory>
#include <string>

#include "content/SceneKit.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"

namespace drovan {

class Engine;
class GameObject;
class RectTransform;
class Image;

/// Builds the title scene into the engine. A game state and a music player persisting from
/// an earlier scene win over the ones the scene brings.
void buildTitleScreen(Engine& engine);

namespace titleLayout {

/// A rectangle on the 1280 x 720 reference canvas (centre relative to the canvas centre).
using Box = CanvasBox;

// Main menu.
inline constexpr Box storymode{{-370.0f, 30.0f}, {380.0f, 70.0f}};
inline constexpr Box settings{{-370.0f, -60.0f}, {380.0f, 70.0f}};
inline constexpr Box outfits{{-370.0f, -150.0f}, {380.0f, 70.0f}};
inline constexpr Box quit{{-370.0f, -240.0f}, {380.0f, 70.0f}};

// Story menu and the new-game warning.
inline constexpr Box nuGame{{-370.0f, 90.0f}, {380.0f, 70.0f}};
inline constexpr Box conGame{{-370.0f, -10.0f}, {380.0f, 70.0f}};
inline constexpr Box conBG_time{{-40.0f, -10.0f}, {200.0f, 70.0f}};
inline constexpr Box conBG_loot{{180.0f, -10.0f}, {200.0f, 70.0f}};
inline constexpr Box storyBack{{-370.0f, -150.0f}, {260.0f, 60.0f}};
inline constexpr Box warningBtnYes{{-150.0f, -100.0f}, {270.0f, 64.0f}};
inline constexpr Box warningBtnNo{{150.0f, -100.0f}, {270.0f, 64.0f}};

// Settings: eight rows from the top, then the way back. Controls sit in the right column.
inline constexpr float kRowTop = 230.0f;
inline constexpr float kRowStep = 64.0f;
inline constexpr float kControlX = 230.0f;
inline constexpr Vector2 kControlSize{420.0f, 54.0f};
/// Row i (0 music, 1 voice, 2 turn, 3 joystick, 4 language, 5 time style, 6 antialias,
/// 7 resolution).
constexpr Box settingsControl(int row) {
  return {{kControlX, kRowTop - kRowStep * static_cast<float>(row)}, kControlSize};
}
inline constexpr Box slidaMUSIC = settingsControl(0);
inline constexpr Box slidaVOICE = settingsControl(1);
inline constexpr Box slidaTURN = settingsControl(2);
inline constexpr Box joystick = settingsControl(3);
inline constexpr Box language = settingsControl(4);
inline constexpr Box timestyle = settingsControl(5);
inline constexpr Box antialias = settingsControl(6);
inline constexpr Box res = settingsControl(7);
inline constexpr Box settingsBack{{0.0f, -292.0f}, {260.0f, 56.0f}};
/// Where the wanted poster of the main menu rests.
inline constexpr Vector2 kPosterShown{330.0f, 10.0f};
/// A slider's knob at value v, in screen pixels on a 1280 x 720 screen.
constexpr Vector2 sliderKnob(const Box& slider, float v) {
  return slider.screenPoint() + Vector2{-160.0f + 320.0f * v, 0.0f};
}

}  // namespace titleLayout

/// The pieces the title and the stand-alone settings screen are built from, beside the
/// shared ones of SceneKit.
namespace titleParts {

/// A thin rust line with a dark shadow (under headers).
Image& makeRule(GameObject& parent, const std::string& name, Vector2 center, float width);
/// A sand header with a dark outline.
Text& makeHeader(GameObject& parent, const std::string& name, const std::string& text,
                 float fontSize, Vector2 center);
/// The dark vignette over the whole canvas.
Image& makeVignette(GameObject& canvas);
/// An unlit sun disc.
void makeSun(Engine& engine, Vector3 position, float size);
/// Desert floor, a wide ring of mesas and saguaros closer in, under `root`.
void makeMesaDesert(Engine& engine, GameObject& root);
/// The world behind the menus: the main camera under the evening sky, the sun and the mesa
/// desert under a "BG" object 40 metres ahead, which is returned (the title turns it).
GameObject& makeDiorama(Engine& engine);
/// Seconds the title's fader takes to clear on arrival.
inline constexpr float kFadeInSeconds = 0.8f;

}  // namespace titleParts

}  // namespace drovan
