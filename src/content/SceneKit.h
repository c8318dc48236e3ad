#pragma once
// Building blocks shared by the scene builders: the palette, a camera, a screen fader, labels,
// buttons and panels. Builders compose scenes from these; no game logic lives here.

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class Engine;
class GameObject;
class Canvas;
class RectTransform;
class Image;
class Text;
class Animator;
class AnimatorController;
class Camera;
class MeshRenderer;

namespace palette {
inline constexpr Color sand{0.87f, 0.76f, 0.55f, 1.0f};
inline constexpr Color dust{0.96f, 0.91f, 0.80f, 1.0f};
inline constexpr Color rust{0.64f, 0.29f, 0.16f, 1.0f};
inline constexpr Color leather{0.36f, 0.22f, 0.13f, 1.0f};
inline constexpr Color night{0.12f, 0.08f, 0.06f, 1.0f};
inline constexpr Color sky{0.93f, 0.62f, 0.38f, 1.0f};
inline constexpr Color sage{0.55f, 0.62f, 0.45f, 1.0f};
}  // namespace palette

/// The run's sound clip of that name (registered with a one-second length when the sound
/// output has not registered it yet).
AudioClipPtr soundClip(Engine& engine, const std::string& name);

/// A main camera at `position` looking at `target`.
Camera& makeCamera(Engine& engine, Vector3 position, Vector3 target, Color background);

/// A drawn object: a mesh ("box", "sphere", "cylinder", "plane", "figure:horse", ...) at a
/// placement, tinted with its own material colour.
MeshRenderer& makeProp(Engine& engine, const std::string& name, const std::string& mesh,
                       Vector3 position, Vector3 scale, Color color, float yawDegrees = 0.0f);
/// A stretch of desert: sand ground, a few cacti and rocks scattered by `seed`.
void makeDesert(Engine& engine, int seed, float radius = 30.0f);

/// The screen fader's controller: "fade_in" (black to clear, the default state on arrival),
/// "fade_out" (clear to black), "fadeToWhite" (clear to white) and "clear", one second each.
std::shared_ptr<const AnimatorController> faderController();
/// A full-screen fader on its own canvas above everything; plays "fade_in" on arrival.
Animator& makeFader(Engine& engine);

/// An element stretched over its parent.
RectTransform& makeFullScreen(GameObject& parent, const std::string& name);
/// A text element of the given size at an anchored position (anchors centred).
Text& makeLabel(GameObject& parent, const std::string& name, const std::string& text,
                float fontSize, Vector2 position, Vector2 size, Color color = palette::dust);
/// A coloured rectangle.
Image& makePanel(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                 Color color);
/// A button: a coloured rectangle with a centred label as its first child.
RectTransform& makeButton(GameObject& parent, const std::string& name, const std::string& label,
                          Vector2 position, Vector2 size, Color color = palette::rust);

}  // namespace drovan
