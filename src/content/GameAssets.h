#pragma once
// The assets every run of the game has without files: its figures (content/figures), their
// clips (content/clips) and its synthesised sounds and themes (content/sounds), registered with
// the engine's builders (MeshCatalog, AnimationClipLibrary, ClipLibrary). No window or device
// is needed, so call it once per engine in headless and windowed runs alike: bounds, bones and
// clip lengths then agree between the two.

namespace drovan {

class Engine;

/// Registers the game's figures, clips and sounds with the engine (again: no change).
void registerGameAssets(Engine& engine);

}  // namespace drovan
