#pragma once
// The hunting grounds' birds as articulated figures: the pigeon ("figure:bird_pigeon", rig
// "pigeon"), slate grey with a shining green and purple neck, two black bars on each wing and
// dark wing tips; and the quail ("figure:bird_quail", rig "quail"), plump and brown, scaled
// pale on the flanks, with a black throat edged in white and the plume nodding over its
// crown. Each has a fallen form on the same bones ("figure:bird_pigeon_fallen",
// "figure:bird_quail_fallen"): feathers ruffled loose and blood on the breast, shown once a
// bird is hit close enough to be seen.
//
// They are drawn in flight at the origin facing +z, wings spread level, a little larger than
// life so they read against the sky. Bones: Body (root), Neck, Head, Tail, LeftWing,
// LeftWingTip, RightWing, RightWingTip, LeftLeg, RightLeg.

#include <array>
#include <string_view>
#include <vector>

#include "platform/media/CompositeFigure.h"

namespace drovan {

/// The two kinds, in the order the hunting grounds list them.
inline constexpr std::array<std::string_view, 2> kHuntBirdKinds = {"pigeon", "quail"};

/// The four figures (each kind and its fallen form); registerGameAssets defines them.
std::vector<CompositeFigure> huntBirdFigures();

}  // namespace drovan
