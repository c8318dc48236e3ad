#pragma once
// The bot's brains for the game's scenes, one per kind of scene.

#include <memory>

namespace drovan {

class Autoplayer;

/// Installs every brain the game has on `bot`.
void addGameBrains(Autoplayer& bot);

}  // namespace drovan
