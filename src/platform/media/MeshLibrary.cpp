/*
 * Keeps two tables by mesh id, one of bounds and blend shapes and one of skeletons, and fills both
 * with the built-in shapes on construction. Callers may cache bounds for as long as definitions()
 * stays the same.
 */
#include "platform/media/MeshLibrary.h"

namespace drovan {

MeshLibrary::MeshLibrary() {
  define("box", {Bounds(Vector3::zero(), {1, 1, 1}), {}});
  define("sphere", {Bounds(Vector3::zero(), {1, 1, 1}), {}});
  define("capsule", {Bounds(Vector3::zero(), {1, 2, 1}), {}});
  define("cylinder", {Bounds(Vector3::zero(), {1, 2, 1}), {}});
  define("plane", {Bounds(Vector3::zero(), {10, 0, 10}), {}});
  define("quad", {Bounds(Vector3::zero(), {1, 1, 0}), {}});
  // Kept as a member before registering, so the skeleton pointers in the table are the same
  // objects that builtinFigures() exposes.
  builtinFigures_ = drovan::builtinFigures();
  for (const CompositeFigure& f : builtinFigures_) {
    define(f.id, {figureBounds(f.parts), {}});
    defineSkeleton(f.id, f.skeleton);
  }
}

void MeshLibrary::define(std::string id, MeshInfo info) {
  meshes_[std::move(id)] = std::move(info);
  // Counts even an identical redefinition; defineSkeleton leaves the count alone.
  ++definitions_;
}

const MeshInfo* MeshLibrary::find(std::string_view id) const {
  auto it = meshes_.find(id);
  return it == meshes_.end() ? nullptr : &it->second;
}

Bounds MeshLibrary::boundsOf(std::string_view id) const {
  const MeshInfo* m = find(id);
  return m ? m->bounds : Bounds(Vector3::zero(), Vector3::one());
}

}  // namespace drovan

namespace drovan {

void MeshLibrary::defineSkeleton(const std::string& id,
                                 std::shared_ptr<const SkeletonDef> skeleton) {
  if (skeleton) {
    skeletons_[id] = std::move(skeleton);
  } else {
    skeletons_.erase(id);
  }
}

std::shared_ptr<const SkeletonDef> MeshLibrary::skeletonOf(std::string_view id) const {
  auto it = skeletons_.find(id);
  return it == skeletons_.end() ? nullptr : it->second;
}

}  // namespace drovan
