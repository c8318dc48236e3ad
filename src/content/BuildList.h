#pragma once
// The game's build list: every scene, in a fixed order (reloads go by index), registered with
// the engine's scene manager. The first scene is the one a run starts in.

namespace drovan {

class Engine;

/// Registers every scene of the game with `engine.scenes()`, and the game's figures, clips and
/// sounds with the engine (registerGameAssets).
void registerBuildList(Engine& engine);

}  // namespace drovan
