#pragma once
// The overworld's buildings and props as composite figures ("figure:saloon", "figure:pine",
// ...): each is one mesh id with levels of detail, so a town or a forest draws as a few
// instanced batches. Buildings stand on their footprint's centre with their front (door, porch)
// towards +z; walls are the tinted parts, so one figure serves every town's colours.

#include <string>

#include "platform/math/Vector3.h"

namespace drovan {

class MeshCatalog;

namespace world {

/// A building kind and what the town builder needs to know of it.
enum class Lot : uint8_t {
  Saloon,
  Bank,
  Sheriff,
  Store,
  GunShop,
  Stable,
  House,
  Church,
  Hotel,
  Undertaker,
};

struct LotShape {
  /// "figure:..." mesh id.
  const char* mesh;
  /// Footprint: width across the front (x), depth (z) and wall height, metres; the porch
  /// reaches `porch` metres in front of the footprint.
  Vector3 size;
  float porch = 3.0f;
};
const LotShape& lotShape(Lot lot);

/// Defines every overworld figure in the catalog (again: no change).
void defineWorldFigures(MeshCatalog& catalog);

}  // namespace world
}  // namespace drovan
