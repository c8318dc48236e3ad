#pragma once
// The names the overworld's code and its scene content agree on: object tags, physics layers,
// animation states, tags and parameters, fader and label states. Content builds with these and
// the logic tests against them, so a typo on either side cannot pass unnoticed.

#include <string_view>

namespace drovan::owtags {
// Colliders and objects.
inline constexpr std::string_view owJump = "owJump";
inline constexpr std::string_view snowTrigger = "snowTrigger";
inline constexpr std::string_view owCityTrigger = "owCityTrigger";
inline constexpr std::string_view GROUND_WATER = "GROUND_WATER";
inline constexpr std::string_view GROUND_DIRT = "GROUND_DIRT";
inline constexpr std::string_view GROUND_SNOW = "GROUND_SNOW";
inline constexpr std::string_view enemyTrigger = "enemyTrigger";
inline constexpr std::string_view oil = "oil";
inline constexpr std::string_view overworldNPC = "overworldNPC";
/// A lawman's body, horse and rider (what the oil bottle's splash marks).
inline constexpr std::string_view overworldLaw = "overworldLaw";
inline constexpr std::string_view GameController = "GameController";
/// The respawn marker child of each hunting zone.
inline constexpr std::string_view Respawn = "Respawn";
/// The player's horse and rider.
inline constexpr std::string_view Player = "Player";
}  // namespace drovan::owtags

namespace drovan::owlayers {
/// Walkable ground the rider steers by and stands on (terrain, roads, town floors).
inline constexpr std::string_view Ground = "Ground";
/// Clickable characters and places (their selection colliders).
inline constexpr std::string_view Interact = "Interact";
/// The lawmen's bodies (what the oil bottle's splash can land on besides the ground).
inline constexpr std::string_view Law = "Law";
/// Layer numbers the overworld names at scene build (layers 4 and 5 are built in).
inline constexpr int kGround = 8;
inline constexpr int kInteract = 9;
inline constexpr int kLaw = 10;
}  // namespace drovan::owlayers

namespace drovan::owanim {
// Rider (horse and rider) states and tags.
inline constexpr std::string_view JUMP = "JUMP";
inline constexpr std::string_view STUN = "STUN";
inline constexpr std::string_view INTRO = "INTRO";
inline constexpr std::string_view ROB = "ROB";
inline constexpr std::string_view BRIBE = "BRIBE";
inline constexpr std::string_view HIDE = "HIDE";
inline constexpr std::string_view MOTION = "MOTION";
inline constexpr std::string_view tagJump = "jump";
inline constexpr std::string_view tagHiding = "hiding";
inline constexpr std::string_view tagBribing = "bribing";
// Rider parameters.
inline constexpr std::string_view speed = "speed";
inline constexpr std::string_view Turn = "Turn";
inline constexpr std::string_view vel = "vel";
inline constexpr std::string_view nTime = "nTime";
inline constexpr std::string_view ground = "ground";
inline constexpr std::string_view gallop = "gallop";
// Character states.
inline constexpr std::string_view IDLE = "IDLE";
inline constexpr std::string_view DEAL = "DEAL";
inline constexpr std::string_view RUN_OVER = "RUN OVER";
inline constexpr std::string_view THINKING = "THINKING";
inline constexpr std::string_view RUN = "RUN";
inline constexpr std::string_view NO_DEAL = "NO DEAL";
inline constexpr std::string_view NOTORIETY = "NOTORIETY";
// Fader states.
inline constexpr std::string_view fade_in = "fade_in";
inline constexpr std::string_view fade_out = "fade_out";
inline constexpr std::string_view fadeToWhite = "fadeToWhite";
// City label states.
inline constexpr std::string_view owCityIn = "owCityIn";
inline constexpr std::string_view owCityClear = "owCityClear";
}  // namespace drovan::owanim
