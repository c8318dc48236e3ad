#pragma once
// LayerNames: the names of the 32 physics layers of one engine. The built-in names are fixed:
// "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5; a scene's content
// names the others (for example "Ground", "Platform") before it uses them.

#include <array>
#include <string>
#include <string_view>

namespace drovan {

class LayerNames {
 public:
  static constexpr int kLayerCount = 32;

  LayerNames();

  /// The layer of that name, or -1 when no layer has it.
  int nameToLayer(std::string_view name) const;
  /// The name of a layer; "" when unnamed or out of range.
  std::string_view layerToName(int layer) const;
  /// Names a layer that has no built-in name. False (and nothing changes) for a built-in
  /// layer, a layer out of 0..31, an empty name, or a name another layer already has.
  bool setName(int layer, std::string name);
  /// True for the layers whose names are fixed.
  static bool isBuiltIn(int layer);

 private:
  std::array<std::string, kLayerCount> names_;
};

}  // namespace drovan
