#pragma once
// SkinnedMeshRenderer: a mesh deformed by a bone hierarchy and by blend shapes. Blend shape
// names come from the mesh's MeshLibrary entry unless `blendShapeNames` is set here; weights
// are 0..100 (clamped), one per shape, and survive a change of mesh where the index exists.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/media/Renderer.h"

namespace drovan {

class SkinnedMeshRenderer : public Renderer {
 public:
  /// Mesh id (see MeshRenderer).
  std::string mesh;
  /// Root of the skeleton that deforms the mesh (null: the object itself).
  Ref<GameObject> rootBone;
  /// Bones in the mesh's skinning order (may be empty for figures the renderer rigs itself).
  std::vector<Ref<GameObject>> bones;
  /// Explicit blend shape names; empty: the mesh's own.
  std::vector<std::string> blendShapeNames;
  /// Keep deforming while off screen.
  bool updateWhenOffscreen = false;

  RendererKind kind() const override { return RendererKind::SkinnedMesh; }
  std::unique_ptr<Component> copy() const override { return copyRenderer(*this); }
  /// The bones of a copied figure are the copy's own.
  void afterCopy(const CopyMap& map) override;

  int blendShapeCount() const;
  /// Name of shape `index`, or "" when out of range.
  std::string getBlendShapeName(int index) const;
  /// Index of the named shape, or -1.
  int getBlendShapeIndex(std::string_view name) const;
  /// Sets shape `index` to `weight` clamped into 0..100; an index outside the mesh's shapes
  /// is ignored with one warning per renderer.
  void setBlendShapeWeight(int index, float weight);
  /// Weight of shape `index` (0 when never set or out of range).
  float getBlendShapeWeight(int index) const;
  /// Every weight set so far, by shape index (shapes past the end are at 0).
  const std::vector<float>& blendShapeWeights() const { return weights_; }

 protected:
  Bounds defaultLocalBounds() const override;

 private:
  std::vector<float> weights_;
  bool warned_ = false;
};

}  // namespace drovan
