#pragma once
// The hunting grounds' own sounds of the place, looped under the hunt: a prairie breeze with
// crickets, the desert's dry wind with cicadas, a meadow's larks over a running stream, the
// woods' birdsong, a bog's frogs and insects, the surf of the coast, a river over its stones,
// the mountain wind, the gale of the snowfields and the peaks, and a cavern's drips in its
// hollow hum. Made by synthesis like the game's other sounds; each loop's end runs into its
// start.

#include <string_view>
#include <vector>

namespace drovan {

class Engine;

/// Registers every loop ("ambience_<name>") in the engine's clip library; returns how many.
int registerHuntAmbience(Engine& engine);
/// The names of every loop.
std::vector<std::string_view> huntAmbienceNames();

}  // namespace drovan
