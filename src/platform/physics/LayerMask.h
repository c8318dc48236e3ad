#pragma once
// LayerMask: a set of the 32 physics layers as bits (bit n = layer n). Queries take masks;
// objects carry a single layer (GameObject::layer). Layer names live in LayerNames.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace drovan {

class LayerNames;

struct LayerMask {
  /// Every layer.
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  /// The layer that queries leave out unless a mask names it ("Ignore Raycast").
  static constexpr int kIgnoreRaycastLayer = 2;
  /// What a query tests when no mask is given: every layer but "Ignore Raycast".
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t bits) : value(bits) {}
  constexpr operator uint32_t() const { return value; }

  /// The bit of one layer (0..31); 0 for a layer out of range.
  static constexpr uint32_t bit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
  }
  constexpr bool contains(int layer) const { return (value & bit(layer)) != 0; }

  /// The mask of the named layers; unknown names add nothing.
  static LayerMask getMask(const LayerNames& names, std::initializer_list<std::string_view> layers);
  /// The layer of that name, or -1.
  static int nameToLayer(const LayerNames& names, std::string_view name);
  /// The name of a layer ("" when unnamed or out of range).
  static std::string_view layerToName(const LayerNames& names, int layer);
};

}  // namespace drovan
