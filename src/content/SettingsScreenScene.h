#pragma once
// The stand-alone settings screen: the current settings and a confirm button that saves the
// game and returns to the title. No menu leads here; it is reached by its scene name.

namespace drovan {

class Engine;

/// Builds the stand-alone settings screen into the engine.
void buildSettingsScreen(Engine& engine);

namespace settingsLayout {
/// The confirm button's centre in screen pixels on a 1280 x 720 screen.
inline constexpr float kConfirmX = 640.0f;
inline constexpr float kConfirmY = 360.0f - 170.0f;
}  // namespace settingsLayout

}  // namespace drovan
