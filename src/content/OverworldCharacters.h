#pragma once
// The overworld's walking characters as content: the citizens' and lawmen's animation
// controllers on the articulated figures, and the "owCitizen" and "owLawman" templates the hub
// spawns at each town's waypoints.

#include <memory>
#include <string_view>

namespace drovan {

class AnimatorController;
class Engine;
class overworld;

/// Townsfolk: standing busy, walking, fleeing or running to tell, noticing, staggering when
/// robbed or run over, thinking over a bribe and shaking on it.
std::shared_ptr<const AnimatorController> overworldCitizenController();
/// A character standing at a place (a wealthy gent, a sheriff): the townsfolk's states without
/// their walks: "IDLE", "STUN", "RUN OVER", "DEAL", "THINKING", "RUN", "ROB", "ALERT", "WALK",
/// "MOTION".
std::shared_ptr<const AnimatorController> overworldNPCController();
/// A mounted lawman: idle, riding at "speed" (1 patrol, 2 pursuit), drawing when he notices.
std::shared_ptr<const AnimatorController> overworldLawmanController();
/// The lawman's horse: stands, walks or gallops by "speed".
std::shared_ptr<const AnimatorController> overworldLawHorseController();

/// Template of a sheriff the story marks out while he still stands.
inline constexpr std::string_view kSheriffHighlight = "owSheriffHighlight";

/// Registers "owCitizen", "owLawman" and the sheriff's highlight.
void addOverworldCharacterTemplates(Engine& engine);
/// The notoriety board on the hub (stars, wanted signs, labors) and the 'owWantedSign' template.
void addOverworldNotoriety(Engine& engine, overworld& hub);
/// The wanted-sign and labor notices on the heads-up display (after the display is built).
void addOverworldNotices(Engine& engine, overworld& hub);

}  // namespace drovan
