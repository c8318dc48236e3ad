#pragma once
// The hunting guns' sounds, made by synthesis like the game's others (GameSounds.h).
//
// One shot per catalogue gun, "hunt_shot_<gun id>": the revolvers crack, the long-barrelled
// one booms, the rifles ring out long over the land, the shotguns roar and the sawn-off
// barks short and wide. The handling sounds: "gun_dry" (the hammer falling on an empty
// chamber), "gun_tick" (the selector turning a notch), "gun_wheel" (a revolver's cylinder
// swung out and spun empty), "gun_load" (one cartridge pushed home) and "gun_nothing" (a
// dull knock: there is no gun in that slot).

#include <string>
#include <string_view>
#include <vector>

namespace drovan {

class Engine;

/// Registers every gun sound (name, length and maker) in the engine's clip library; returns how
/// many. Calling it again changes nothing.
int registerHuntGunSounds(Engine& engine);
/// The names of every gun sound.
std::vector<std::string_view> huntGunSoundNames();
/// The shot of a catalogue gun ("hunt_shot_" + its id).
std::string huntShotSound(std::string_view gunName);

}  // namespace drovan
