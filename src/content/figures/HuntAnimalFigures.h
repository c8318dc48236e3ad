#pragma once
// The hunting grounds' animals as articulated figures, one per kind, each on its own rig (the
// kind's name: "bear", "bison", "deer", "frog", "lamb", "moose", "rabbit", "turkey", "wolf") with
// its own clips (content/clips/HuntAnimalClips.h). Mesh ids are "figure:animal_<kind>". They stand
// on the origin facing +z, in metres, and carry their own colours (no part is tinted).
//
// Bones of the four-legged kinds: Hips (root, the rump), Spine (the shoulders), Neck, Head,
// Jaw, LeftEar, RightEar, Tail and, per leg, <Leg>UpperLeg, <Leg>LowerLeg, <Leg>Foot with <Leg>
// one of LeftFront, RightFront, LeftHind, RightHind. The turkey: Body (root), Neck, Head,
// Tail (the fan), LeftWing, RightWing, and per side UpperLeg, LowerLeg, Foot.

#include <array>
#include <string_view>
#include <vector>

#include "platform/media/CompositeFigure.h"

namespace drovan {

/// The nine kinds, in the order the hunting grounds list them.
inline constexpr std::array<std::string_view, 9> kHuntAnimalKinds = {
    "bear", "bison", "deer", "frog", "lamb", "moose", "rabbit", "turkey", "wolf"};

/// The nine figures, in kind order (registerGameAssets defines them with the game's others).
std::vector<CompositeFigure> huntAnimalFigures();

}  // namespace drovan
