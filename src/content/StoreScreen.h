#pragma once
// The overworld's shop screen: the list with its scroll bar, the detail panel with the gun bars
// and the horse preview (its own camera drawing into the panel), the amount selector, the
// message dialog, and the store catalogue (every gun, horse and stock kind with its display
// name, price and icon).

#include <memory>
#include <vector>

#include "store/storeMaster.h"

namespace drovan {

class Engine;
class AnimatorController;

/// The interface sounds by slot, shared by the store and every overworld prompt.
std::vector<AudioClipPtr> interfaceClipList(Engine& engine);
/// Every gun, horse and stock kind a store row can show.
const std::vector<storeMaster::storedItems>& storeCatalogue();
/// The guns the gun shops sell, in shop order.
const std::vector<std::string>& gunShopStock();
/// The screen's controller: bools "store", "detail", "dialog"; layer 0 plays "dialogUp" while
/// the dialog shows (its end lets the OK button close it) and "idle" otherwise.
std::shared_ptr<const AnimatorController> storeScreenController();
/// Builds the screen on its own canvas, closed, with the catalogue and the row template
/// ("storeRow"); the overworld wires its hooks.
storeMaster& buildStoreScreen(Engine& engine);
/// The "StorePreview" scene: a stable's store opened over a desert street.
void buildStorePreview(Engine& engine);

}  // namespace drovan
