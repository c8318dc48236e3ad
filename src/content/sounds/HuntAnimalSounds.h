#pragma once
// The hunting animals' sounds, made by synthesis like the game's others (GameSounds.h).
//
// Each kind ("bear", "bison", "deer", "frog", "lamb", "moose", "rabbit", "turkey", "wolf") has
// "<kind>_cry" (its death cry), "<kind>_call" (the battle cry of a charge) and "<kind>_grunt"
// (a rest grunt: a huff, a snort, a bleat, a croak, a gobble). Shared ones: "animal_hit" (a bullet
// striking an animal), footsteps "animal_step_heavy1".."3" and "animal_step_light1".."3", falls
// "animal_fall_heavy" and "animal_fall_light", and the "wolf_howl". The birds have "pigeon_cry" and
// "quail_cry" (the cry of a bird hit) and "pigeon_grunt" (a coo) and "quail_grunt" (its three-note
// call).

#include <string_view>
#include <vector>

namespace drovan {

class Engine;

/// Registers every animal sound (name, length and maker) in the engine's clip library; returns
/// how many. Calling it again changes nothing.
int registerHuntAnimalSounds(Engine& engine);
/// The names of every animal sound.
std::vector<std::string_view> huntAnimalSoundNames();
/// The hunt controller's animal sounds by slot, 4 to 12: footsteps of medium and large animals
/// (4-6), of small ones (7-9), the fall of a medium or large animal (10), of a small one (11)
/// and the howl (12).
std::vector<std::string_view> huntAnimalMiscSounds();

}  // namespace drovan
