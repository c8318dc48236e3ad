#pragma once
// Building blocks shared by the scene builders: the palette, a camera, a screen fader, labels,
// buttons, panels and drawn props. Builders compose scenes from these; no game logic lives here.

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Material.h"
#include "platform/ui/Text.h"

namespace drovan {

class Engine;
class GameObject;
class Transform;
class Canvas;
class RectTransform;
class Image;
class Animator;
class AnimatorController;
class Camera;
class MeshRenderer;
class ParticleEffect;
class DpadControl;
class skydomeSystem;
class GlobalSave;

namespace palette {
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
}  // namespace palette

/// A rectangle on the 1280 x 720 reference canvas: its centre relative to the parent's centre
/// and its size, canvas units.
struct CanvasBox {
  Vector2 center;
  Vector2 size;
  /// The centre in screen pixels on a 1280 x 720 screen (origin bottom left), for an element
  /// placed directly on the canvas.
  constexpr Vector2 screenPoint() const { return center + Vector2{640.0f, 360.0f}; }
};

/// The game-state object every scene starts with (the splash's survives; a later scene's
/// destroys itself), with the notice that tells the player when saving fails.
GlobalSave& makeGameState(Engine& engine);

/// The run's sound clip of that name; registered with `lengthSeconds` (> 0) when the sound
/// output has not registered it yet.
AudioClipPtr soundClip(Engine& engine, const std::string& name, float lengthSeconds = 1.0f);

/// A main camera at `position` looking at `target`, clearing to `background`.
Camera& makeCamera(Engine& engine, Vector3 position, Vector3 target, Color background);

/// A material of one colour, optionally with a main texture ("sand", "rock", ...).
MaterialPtr flatMaterial(const std::string& name, Color color, const std::string& texture = {},
                         const std::string& shader = "Standard");
/// A drawn object: a mesh ("box", "sphere", "cylinder", "plane", "figure:horse", ...) at a
/// placement local to `parent` (the scene root when null), drawn with a shared material. A
/// built-in figure comes with its bones, for an Animator on the object to pose (see
/// platform/anim/AnimationClipLibrary.h).
MeshRenderer& makeProp(Engine& engine, const std::string& name, const std::string& mesh,
                       Vector3 localPosition, Vector3 scale, MaterialPtr material,
                       Transform* parent = nullptr, float yawDegrees = 0.0f);
/// A drawn object at the scene root tinted with its own material colour.
MeshRenderer& makeProp(Engine& engine, const std::string& name, const std::string& mesh,
                       Vector3 position, Vector3 scale, Color color, float yawDegrees = 0.0f);
/// A stretch of desert in front of the origin: sand ground, a few cacti and rocks scattered by
/// `seed` (the same seed gives the same scene), within `radius` metres.
void makeScatteredDesert(Engine& engine, int seed, float radius = 30.0f);

/// The screen fader's controller: "fade_in" (black to clear over `fadeInSeconds`, the default
/// state on arrival), "fade_out" (clear to black), "fadeToWhite" (clear to white) and "clear",
/// one second each, and "slowest" (black, then clear over three seconds).
std::shared_ptr<const AnimatorController> faderController(float fadeInSeconds = 1.0f);
/// A full-screen fader on its own canvas above everything; plays "fade_in" on arrival.
Animator& makeFader(Engine& engine, float fadeInSeconds = 1.0f);

/// The sky system on an object "Sky" with the six skies (clear, night, storm and snow, by day
/// and by night) and the rain and snow sheets that follow `follow`.
skydomeSystem& makeSkydome(Engine& engine, GameObject& follow);

/// An element stretched over its parent.
RectTransform& makeFullScreen(GameObject& parent, const std::string& name);
/// The phones' D-pad: a full-screen layer with its CanvasGroup, the round pad (it places itself
/// from the lower-left corner and hides off its left edge), the knob and the finger's hidden
/// knob.
DpadControl& makeDpad(GameObject& parent);
/// A full-screen element with a CanvasGroup (a menu panel shown and hidden as one).
RectTransform& makePanelGroup(GameObject& parent, const std::string& name);
/// An element with its centre and size (anchors and pivot centred).
RectTransform& makeElement(GameObject& parent, const std::string& name, const CanvasBox& box);
/// A text element of `fontSize` canvas units in a box centred at `center`.
Text& makeLabel(GameObject& parent, const std::string& name, const std::string& text,
                float fontSize, Vector2 center, Vector2 size, Color color = palette::dust,
                TextAnchor alignment = TextAnchor::MiddleCenter);
/// A coloured rectangle.
Image& makePanel(GameObject& parent, const std::string& name, const CanvasBox& box, Color color);
/// A button tagged "Finish": a coloured rectangle with a centred outlined label as its first
/// child (the one button feedback animates) and a darker lip along its bottom edge.
RectTransform& makeButton(GameObject& parent, const std::string& name, const std::string& label,
                          const CanvasBox& box, Color color = palette::rust,
                          float fontSize = 30.0f);

/// A one-shot burst of `count` world-space particles fading from `from` to `to` (sizes in
/// metres, speed in metres per second, life in seconds), not played on creation: the dust, smoke,
/// splashes and sparks a controller plays where something happens.
ParticleEffect& makeBurstEffect(Engine& engine, const std::string& name, Color from, Color to,
                                int count, float size, float speed, float life,
                                float gravity = 0.0f, const std::string& texture = "smoke");

}  // namespace drovan
