#pragma once
// The game's figures, put together from primitive meshes (see platform/media/CompositeFigure.h
// for what a figure is). Every one is articulated: people (Hips, Spine, Chest, Neck, Head,
// Left/Right UpperArm, LowerArm, Hand, UpperLeg, LowerLeg, Foot); four-legged animals and the
// horse (Hips, Spine, Neck, Head, Tail, and Left/Right Front/Hind UpperLeg, LowerLeg, Foot);
// birds (Body, Head, Left/Right Wing and Leg, Tail). registerGameAssets (content/GameAssets.h)
// defines them in every engine the game runs.

#include <vector>

#include "platform/media/CompositeFigure.h"

namespace drovan {

/// The game's figures: horse, rider and lawrider (seated; placed at a horse's origin they sit
/// in the saddle), townsfolk, lawman, keld (Keld on foot), Keld's outfits ("figure:rider-duster",
/// "figure:keld-duster", ... for duster, poncho, waistcoat, snowcoat), and the animals deer, moose,
/// bear, wolf, boar, bison, bull, hare, rabbit, turkey, pigeon and quail.
std::vector<CompositeFigure> gameFigures();

}  // namespace drovan
