#pragma once
// The horse and gun catalogues: every breed with its coat, speed, jump and shop class, and
// every gun with its look, shot, muzzle and precision. One list each, set on every horse model
// and on the chase rider's gun.

#include <string>
#include <string_view>
#include <vector>

#include "store/GunSpecifics.h"
#include "store/HorseBreed.h"

namespace drovan {

/// Every breed, in catalogue order: "RedDun" first; indices 21..26 are the lawmen's horses.
const std::vector<HorseBreed::horseStats>& horseCatalogue();
/// Every gun, "rumlow" first.
const std::vector<GunSpecifics::GunAvailability>& gunCatalogue();
/// The name a gun id is shown under ("rumlow" is "Rumlow"); "N/A" for an unknown id.
std::string_view gunDisplayName(std::string_view gunName);

}  // namespace drovan
