#pragma once
// The guns as figures with blend shapes, for a SkinnedMeshRenderer: "figure:revolver" (its
// first shape "gate" swings the loading gate behind the cylinder open, 0 shut .. 100 open) and
// "figure:sawnoff" (its first shape "hatch" breaks the barrels open at the breech). In the
// gun's space: the grip's top at the origin, the barrel along +z, y up, in metres.
// registerGameAssets (content/GameAssets.h) defines them in every engine the game runs.

#include <vector>

#include "platform/media/CompositeFigure.h"

namespace drovan {

struct GunFigure {
  CompositeFigure figure;
  std::vector<FigureBlendShape> blendShapes;
};

std::vector<GunFigure> gunFigures();

}  // namespace drovan
