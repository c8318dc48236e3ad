#pragma once
// The demo scene's animation corner: a townsman walking a circle and, a moment later, a copy of
// him made mid-stride that walks on from the same pose beside him; and a hunter's view in a
// window of its own, standing at a plank wall with a gun that is drawn over it, firing,
// reloading and changing guns.

namespace drovan {

class Engine;
class GameObject;

/// Adds the corner to the demo scene; its captions go under `canvas` (the demo canvas's object).
void buildDemoAnimation(Engine& engine, GameObject& canvas);

}  // namespace drovan
