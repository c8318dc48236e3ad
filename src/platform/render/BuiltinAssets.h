#pragma once
// The assets every run has without files: the composite figures ("figure:horse", ...) with
// their bounds in the media mesh library, and the synthesised sound clips by name and length.
// No window or device is needed, so call it once per engine in headless and windowed runs
// alike: culling, visibility tests and clip lengths then agree between the two.

namespace drovan {

class Engine;

/// Registers the built-in figures and sound clips with the engine (again: no change).
void registerBuiltinAssets(Engine& engine);

}  // namespace drovan
