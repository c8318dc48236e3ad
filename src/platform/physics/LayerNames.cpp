/*
 * Keeps the table of layer names and turns names into layer numbers and mask bits. Lookups scan
 * the table by exact match, and the LayerMask helpers forward to the LayerNames they are given.
 */
#include "platform/physics/LayerNames.h"

#include "platform/physics/LayerMask.h"

namespace drovan {

LayerNames::LayerNames() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

bool LayerNames::isBuiltIn(int layer) {
  return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

int LayerNames::nameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty query would otherwise match one of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string_view LayerNames::layerToName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return names_[static_cast<size_t>(layer)];
}

bool LayerNames::setName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount || isBuiltIn(layer) || name.empty()) return false;
  int owner = nameToLayer(name);
  // Finding the name on the same layer is fine: setting a layer's current name again succeeds.
  if (owner >= 0 && owner != layer) return false;
  names_[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

LayerMask LayerMask::getMask(const LayerNames& names,
                             std::initializer_list<std::string_view> layers) {
  uint32_t bits = 0;
  // "Default" and "Water" give 1 | 16 = 17; an unknown name gives -1, whose bit is 0.
  for (std::string_view n : layers)
    bits |= bit(names.nameToLayer(n));
  return LayerMask(bits);
}

int LayerMask::nameToLayer(const LayerNames& names, std::string_view name) {
  return names.nameToLayer(name);
}

std::string_view LayerMask::layerToName(const LayerNames& names, int layer) {
  return names.layerToName(layer);
}

}  // namespace drovan
