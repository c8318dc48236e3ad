/*
 * Resolves a stored gun id to its catalogue entry by linear search, the first match winning.
 * equipped turns the saved index into an id and passes it to find, falling back to the first gun.
 */
#include "store/GunSpecifics.h"

#include "platform/core/Engine.h"

namespace drovan {

// The result points into GunList, so changing that list can invalidate it.
const GunSpecifics::GunAvailability* GunSpecifics::find(std::string_view gunName) const {
  for (const auto& g : GunList)
    if (g.gunName == gunName) return &g;
  return nullptr;
}

const GunSpecifics::GunAvailability* GunSpecifics::equipped(
    const std::vector<std::string>& gunsOwned, int gun_current) const {
  if (GunList.empty()) return nullptr;
  if (gun_current < 0 || gun_current >= static_cast<int>(gunsOwned.size())) {
    log().warning("GunSpecifics: gun_current " + std::to_string(gun_current) +
                  " outside the owned guns, using the first gun");
    return &GunList[0];
  }
  const std::string& id = gunsOwned[static_cast<size_t>(gun_current)];
  if (const GunAvailability* g = find(id)) return g;
  log().warning("GunSpecifics: no gun named \"" + id + "\", using the first gun");
  return &GunList[0];
}

}  // namespace drovan
