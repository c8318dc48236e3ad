#pragma once
// The demo's corner of looks: an injured townsman and a highlighted one, a saloon switching
// between its day and night lightmaps, a revolver on a table whose loading gate opens and
// shuts by its blend shape, and a wanted poster seen through a star-shaped mask.

namespace drovan {

class Engine;
class GameObject;

/// Builds the looks into the demo scene; the poster goes on `canvas`.
void buildDemoLooks(Engine& engine, GameObject& canvas);

}  // namespace drovan
