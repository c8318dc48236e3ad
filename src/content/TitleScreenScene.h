#pragma once
// The title scene ("TitleScreen"): a turning desert diorama behind the press-any-key title,
// the main menu, the story menu with its new-game warning, and the settings. The layout is a
// 1280 x 720 canvas; every button's place is in titleLayout below, so tests and input scripts
// can find them.

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"
#include "platform/ui/Text.h"

namespace drovan {

class Engine;
class GameObject;
class RectTransform;
class Image;
class Animator;
class Camera;
class ClipLibrary;

/// Builds the title scene into the engine. A game state and a music player persisting from
/// an earlier scene win over the ones the scene brings.
void buildTitleScreen(Engine& engine);

namespace titleLayout {

/// A rectangle on the 1280 x 720 reference canvas: its centre relative to the canvas centre
/// and its size, canvas units.
struct Box {
  Vector2 center;
  Vector2 size;
  /// The centre in screen pixels on a 1280 x 720 screen (origin bottom left).
  constexpr Vector2 screenPoint() const { return center + Vector2{640.0f, 360.0f}; }
};

// Main menu.
inline constexpr Box storymode{{-370.0f, 30.0f}, {380.0f, 70.0f}};
inline constexpr Box settings{{-370.0f, -60.0f}, {380.0f, 70.0f}};
inline constexpr Box quit{{-370.0f, -150.0f}, {380.0f, 70.0f}};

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

/// The pieces the title and the stand-alone settings screen are built from.
namespace titleParts {

namespace col {
inline constexpr Color sand{0.87f, 0.76f, 0.55f, 1.0f};
inline constexpr Color dust{0.96f, 0.91f, 0.80f, 1.0f};
inline constexpr Color rust{0.64f, 0.29f, 0.16f, 1.0f};
inline constexpr Color paleRust{0.90f, 0.52f, 0.36f, 1.0f};
inline constexpr Color leather{0.36f, 0.22f, 0.13f, 1.0f};
inline constexpr Color darkWood{0.27f, 0.17f, 0.10f, 1.0f};
inline constexpr Color night{0.12f, 0.08f, 0.06f, 1.0f};
inline constexpr Color sky{0.93f, 0.62f, 0.38f, 1.0f};
inline constexpr Color sage{0.55f, 0.62f, 0.45f, 1.0f};
inline constexpr Color paper{0.93f, 0.86f, 0.70f, 1.0f};
inline constexpr Color paperDark{0.78f, 0.66f, 0.48f, 1.0f};
}  // namespace col

/// An element with its centre and size (anchors and pivot centred).
RectTransform& makeElement(GameObject& parent, const std::string& name,
                           const titleLayout::Box& box);
/// An element stretched over its parent.
RectTransform& makeStretched(GameObject& parent, const std::string& name);
/// A stretched element with a CanvasGroup (a menu panel).
RectTransform& makePanelGroup(GameObject& parent, const std::string& name);
/// A coloured rectangle.
Image& makeBox(GameObject& parent, const std::string& name, const titleLayout::Box& box,
               Color color);
/// A thin rust line with a dark shadow (under headers).
Image& makeRule(GameObject& parent, const std::string& name, Vector2 center, float width);
/// A label of `fontSize` canvas units in a box.
Text& makeLabel(GameObject& parent, const std::string& name, const std::string& text,
                float fontSize, Vector2 center, Vector2 size, Color color,
                TextAnchor alignment = TextAnchor::MiddleCenter);
/// A sand header with a dark outline.
Text& makeHeader(GameObject& parent, const std::string& name, const std::string& text,
                 float fontSize, Vector2 center);
/// A menu button: a coloured rectangle tagged "Finish" with a centred label as its first child.
RectTransform& makeButton(GameObject& parent, const std::string& name, const std::string& label,
                          const titleLayout::Box& box, Color color = col::rust,
                          float fontSize = 30.0f);
/// The main camera at `position` looking at `target`, clearing to the evening sky.
Camera& makeWorldCamera(Engine& engine, Vector3 position, Vector3 target);
/// An unlit sun disc.
void makeSun(Engine& engine, Vector3 position, float size);
/// Desert floor, mesas and cacti under `root`.
void makeDesert(Engine& engine, GameObject& root);
/// The named clip; registered with `lengthSeconds` when the library lacks it.
AudioClipPtr clipNamed(ClipLibrary& clips, const std::string& name, float lengthSeconds);
/// A full-screen black fader above everything: "fade_in" on arrival, "fade_out" to leave.
Animator& makeScreenFader(Engine& engine);

}  // namespace titleParts

}  // namespace drovan
