#pragma once
// The demo scene's interface panel: a row of interface icons from the icon atlas.

namespace drovan {

class GameObject;

/// Adds the demo's icon panel under `canvas` (the demo canvas's object).
void buildDemoInterface(GameObject& canvas);

}  // namespace drovan
