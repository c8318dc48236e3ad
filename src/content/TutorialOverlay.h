#pragma once
// The tutorial overlays as templates: "OverworldTutorial" (the overworld's controls, shown on a
// new player's first visit) and "StealthTutorial" (the stealth missions'). Each is a canvas
// whose first child, hidden until its creator shows it, holds the pages and the "next" button;
// one real-time animation fades the pages in and out, stops on each with "tutSTOP" and ends
// with "ByeBye".

#include <string_view>

namespace drovan {

class Engine;

inline constexpr std::string_view kOverworldTutorial = "OverworldTutorial";
inline constexpr std::string_view kStealthTutorial = "StealthTutorial";
/// Seconds each page takes to come in (or go out) at animation speed 1.
inline constexpr float kTutorialPageSeconds = 1.6f;

/// Whose controls the pages name: a desktop's keys and mouse, a phone's touch on the ground, or
/// a phone's small or large D-pad.
enum class TutorialControls { Desktop, Touch, DpadSmall, DpadLarge };

/// The controls of this engine's platform and the settings' control style.
TutorialControls tutorialControlsOf(Engine& engine);

/// Registers both overlay templates with the engine (their pages in the settings' language,
/// naming the controls of tutorialControlsOf).
void registerTutorialTemplates(Engine& engine);

}  // namespace drovan
