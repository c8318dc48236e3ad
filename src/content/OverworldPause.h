#pragma once
// The overworld's pause menu (its main page, the labors and the equipment slots, the stars, the
// clock and the weather), the banks, and the shop screen, hung on the hub.

namespace drovan {

class Engine;
class overworld;

/// Builds the pause pages into the hub's pause panel, puts the bank and the pause menu on the
/// hub, builds the shop screen and wires the three into the hub's hooks.
void buildOverworldPause(Engine& engine, overworld& hub);

}  // namespace drovan
