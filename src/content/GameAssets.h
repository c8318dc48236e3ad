#pragma once
// The assets every run has without files: the mesh catalog that builds the composite figures'
// meshes (their bounds and bones are in the media mesh library from the start, see
// MeshLibrary.h), and the synthesised sound clips by name and length. No window or device is
// needed, so call it once per engine in headless and windowed runs alike: clip lengths then
// agree between the two.

namespace drovan {

class Engine;

/// Registers the built-in figures and sound clips with the engine (again: no change).
void registerBuiltinAssets(Engine& engine);

}  // namespace drovan
