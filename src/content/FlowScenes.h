#pragma once
// The scenes of the game's scene flow: the splash that starts a run, the loading scene most
// transitions pass through, and stand-in scenes for places whose own content comes later.

#include <string>

namespace drovan {

class Engine;

/// The first scene: creates the game state, preloads the title screen and plays the splash.
void buildSplashScene(Engine& engine);
/// The loading scene: loads the game state's nextScene behind a bar.
void buildLoadingScene(Engine& engine);
/// A stand-in scene that shows its name and offers the scene map's way on.
void buildStandInScene(Engine& engine, const std::string& sceneName);

}  // namespace drovan
