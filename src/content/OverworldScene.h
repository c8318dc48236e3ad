#pragma once
// The overworld scene: the world (terrain, towns, nature, water, triggers) with the hub, the
// rider and everything the hub hangs on the world.

namespace drovan {

class Engine;

/// Builds "Overworld" (and "OverworldLOAD", the same scene reached through the loading scene).
void buildOverworldScene(Engine& engine);

}  // namespace drovan
