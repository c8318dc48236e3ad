#pragma once
// Leaving a scene through the loading scene: the one hand-over every scene uses.

#include <string_view>

namespace drovan {

class Engine;

/// Writes `sceneName` into the game state's nextScene and loads "LoadingScreen" at the end of
/// the frame. Logs an error and does nothing when there is no game state.
void JumpToScene(Engine& engine, std::string_view sceneName);

}  // namespace drovan
