/*
 * Keeps two tables keyed by mesh id, one of bounds and blend shape names and one of skeletons, and
 * works out the box around a composite figure from its parts. The two tables are independent: an
 * id may stand in either alone. The figure functions use neither table, only the parts handed to
 * them.
 */
#include "platform/media/MeshLibrary.h"

#include "platform/math/Matrix4x4.h"

namespace drovan {

MeshLibrary::MeshLibrary() {
  define("box", {Bounds(Vector3::zero(), {1, 1, 1}), {}});
  define("sphere", {Bounds(Vector3::zero(), {1, 1, 1}), {}});
  define("capsule", {Bounds(Vector3::zero(), {1, 2, 1}), {}});
  define("cylinder", {Bounds(Vector3::zero(), {1, 2, 1}), {}});
  define("plane", {Bounds(Vector3::zero(), {10, 0, 10}), {}});
  define("quad", {Bounds(Vector3::zero(), {1, 1, 0}), {}});
}

void MeshLibrary::define(std::string id, MeshInfo info) {
  meshes_[std::move(id)] = std::move(info);
  // Raised even when an id is replaced by equal info, since cached bounds are compared against
  // this count.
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

namespace drovan {

// Sizes repeat those the constructor defines, so change both together; unknown names get the unit
// box.
Bounds figurePrimitiveBounds(std::string_view prim) {
  if (prim == "capsule" || prim == "cylinder") return Bounds({0, 0, 0}, {1, 2, 1});
  if (prim == "plane") return Bounds({0, 0, 0}, {10, 0, 10});
  if (prim == "quad") return Bounds({0, 0, 0}, {1, 1, 0});
  return Bounds({0, 0, 0}, {1, 1, 1});
}

Bounds figureBounds(const std::vector<FigurePart>& parts) {
  bool any = false;
  Bounds out;
  for (const FigurePart& part : parts) {
    Bounds local = figurePrimitiveBounds(part.primitive);
    Matrix4x4 m = Matrix4x4::TRS(part.position, Quaternion::euler(part.euler), part.scale);
    // Bits of i pick the corner: i = 5 takes max x, min y, max z. All eight are needed because
    // rotation can make any of them outermost.
    for (int i = 0; i < 8; ++i) {
      Vector3 corner{(i & 1) ? local.max().x : local.min().x,
                     (i & 2) ? local.max().y : local.min().y,
                     (i & 4) ? local.max().z : local.min().z};
      Vector3 w = m.multiplyPoint3x4(corner);
      if (!any) {
        // The first corner seeds the box; growing a default one could wrongly take in the origin.
        out = Bounds(w, Vector3::zero());
        any = true;
      } else {
        out.encapsulate(w);
      }
    }
  }
  return out;
}

}  // namespace drovan
