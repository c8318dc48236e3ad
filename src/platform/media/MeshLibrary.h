#pragma once
// MeshLibrary: what the engine knows about each mesh id without drawing it: its object-space
// bounds and the names of its blend shapes. The renderer builds the meshes themselves. The
// primitives are known from the start (unit sizes, centred on the origin):
//   "box" 1×1×1, "sphere" diameter 1, "capsule" 1×2×1, "cylinder" 1×2×1, "plane" 10×0×10 (in
//   x and z), "quad" 1×1 (in x and y).
// Composite figures ("figure:horse", ...; CompositeFigure.h) with their bones, and terrains
// ("terrain:<id>"), are defined by the content that builds them (MeshCatalog), windowed or not.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/media/CompositeFigure.h"

namespace drovan {

struct MeshInfo {
  /// Object-space box.
  Bounds bounds{Vector3::zero(), Vector3::one()};
  /// Blend shape names, by index.
  std::vector<std::string> blendShapes;
};

class MeshLibrary {
 public:
  MeshLibrary();
  /// Defines or replaces a mesh id.
  void define(std::string id, MeshInfo info);
  /// The mesh's info, or nullptr for an unknown id.
  const MeshInfo* find(std::string_view id) const;
  /// The mesh's bounds; a unit box for an unknown id.
  Bounds boundsOf(std::string_view id) const;
  /// Counts define calls: while it reads the same, every id means what it meant.
  uint64_t definitions() const { return definitions_; }
  /// Gives a mesh id the bones of an articulated figure (see Skeleton); null removes them.
  void defineSkeleton(const std::string& id, std::shared_ptr<const SkeletonDef> skeleton);
  /// The skeleton of a mesh id, or null.
  std::shared_ptr<const SkeletonDef> skeletonOf(std::string_view id) const;

 private:
  // Looked up by string_view without making a string (bounds are asked for every frame).
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using ByName = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;
  ByName<MeshInfo> meshes_;
  uint64_t definitions_ = 0;
  ByName<std::shared_ptr<const SkeletonDef>> skeletons_;
};

}  // namespace drovan
