#pragma once
// The overworld's heads-up display: pause, loot, dash and chat buttons, the oil button with its
// bar and notices, the focus arrow, the D-pad on phones, the town title card,
// the action menu with its three choices, the dialogue box and the subtitles; drawn with the
// icon atlas ("icon:NAME"; a missing atlas draws plain stand-ins).

#include <memory>

namespace drovan {

class Engine;
class AnimatorController;
class overworld;

/// Builds the display and wires every piece into the hub's interface references.
void buildOverworldHud(Engine& engine, overworld& hub);

/// The town title card's controller: "owCityClear" (hidden, the default), "owCityIn" (the
/// name drops in, holds and fades; back to clear at its end).
std::shared_ptr<const AnimatorController> cityLabelController();

}  // namespace drovan
