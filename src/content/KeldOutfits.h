#pragma once
// Keld's outfits: their texts in both languages, the chase bonus each gives, and the look each
// puts on his figures (a figure mesh and its main colour). Every scene that shows Keld dresses
// him through dressAsKeld, so he wears the same outfit in the overworld, the chases, the
// stealth missions, the cutscenes and on the outfit screen.

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "state/LocalText.h"
#include "store/outfitChanging.h"
#include "store/skinEnhance.h"

namespace drovan {

class Engine;
class MeshRenderer;

struct KeldOutfit {
  /// The save's name for it (state/OutfitNames.h).
  std::string key;
  LocalText name;
  LocalText bonus;
  LocalText description;
  /// The chase's outfit bonus number (3 more loot, 4 obstacles smashed, 6 obstacles ignored).
  int bonusId = 0;
  /// The figure meshes' suffix ("" for the starting outfit, "-duster", ...).
  std::string meshSuffix;
  /// The main colour (the figure's tinted parts).
  Color color;
};

/// Every outfit, by outfit index (0 the one he starts in).
const std::vector<KeldOutfit>& keldOutfits();

/// The outfit Keld wears in `engine`'s game state (the starting one without a game state).
const KeldOutfit& wornOutfit(Engine& engine);

/// The mesh of outfit `index` on the figure `baseMesh` ("figure:rider" or "figure:keld").
std::string outfitMesh(const std::string& baseMesh, int index);

/// The outfit screen's list, each outfit dressing `model` (a "figure:keld" or "figure:rider").
std::vector<outfitChanging::fitSelection> screenFits(MeshRenderer& model);
/// Gives a figure of Keld ("figure:rider" seated, "figure:keld" on foot) the outfit list that
/// dresses it in the worn outfit when it starts.
skinEnhance& dressAsKeld(MeshRenderer& figure);

}  // namespace drovan
