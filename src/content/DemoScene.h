#pragma once
// A small scene that exercises the engine: objects, hooks, sequences and templates.

namespace drovan {

class Engine;

/// Builds the demo scene into the engine.
void buildDemoScene(Engine& engine);

}  // namespace drovan
