#pragma once
// Renderer: what every drawn thing shares: its materials, shadow flags, bounds and whether a
// camera sees it. MeshRenderer, SkinnedMeshRenderer, SpriteRenderer and LineRenderer derive
// from it; the renderer (platform/render) walks MediaService::renderers().
//
// Materials: sharedMaterials() are the assets as assigned. material() / materials() make this
// renderer's own copies on first call (the usual engine's rule) and from then on return those
// copies, which also become the shared slots; assigning a material again drops the copy.
//
// isVisible(): enabled, active, and inside the view of some enabled camera that draws the
// object's layer, tested against bounds() at the moment of the call (so it reflects where the
// cameras were left by the last director update). Headless runs answer the same way.

#include <array>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector4.h"
#include "platform/media/Material.h"

namespace drovan {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
enum class RendererKind { Mesh, SkinnedMesh, Sprite, Line };

class Renderer : public Component {
 public:
  /// The renderer draws no real-time shadows: the sun lights each surface by its normal, and
  /// the game's ground shadows are sprites laid under figures (shadow maps would cost every
  /// pixel on a software rasteriser). So ShadowsOnly draws nothing, and the other modes and
  /// receiveShadows change nothing on screen; scenes set them for the day shadows are drawn.
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  /// Draw order among transparent things of one queue (sprites, lines); higher draws later.
  int sortingOrder = 0;
  /// Where this renderer's second UV set falls on its material's "_GI" lightmap: scale (x, y)
  /// and offset (z, w), so the parts of a building share one lightmap of tiles.
  Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

  void onEnable() override;
  void onDisable() override;

  virtual RendererKind kind() const = 0;

  /// This renderer's own copy of the first material (made on first call); null when it has
  /// no material.
  MaterialPtr material();
  /// Own copies of every material slot (made on first call).
  std::vector<MaterialPtr> materials();
  /// Assigns the first slot (kept as given; the next material() copies it).
  void setMaterial(MaterialPtr m) { setSharedMaterial(std::move(m)); }
  /// The first slot as it is (the asset, or this renderer's copy once made); may be null.
  MaterialPtr sharedMaterial() const;
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void setSharedMaterial(MaterialPtr m);
  void setSharedMaterials(std::vector<MaterialPtr> ms);
  /// True when slot i holds this renderer's own copy.
  bool ownsMaterial(size_t i) const { return i < owned_.size() && owned_[i]; }

  /// World-space box around what is drawn (local bounds through the object's transform).
  virtual Bounds bounds() const;
  /// Object-space box: the explicit one when set, else the kind's own (mesh, sprite, line).
  Bounds localBounds() const;
  /// Overrides the object-space box (content that knows its figure's size).
  void setLocalBounds(const Bounds& b) { localBoundsOverride_ = b; }
  void resetLocalBounds() { localBoundsOverride_.reset(); }
  /// Seen by some camera now (see the header comment).
  bool isVisible() const;

 protected:
  /// After a copy (Component::copy): slots holding this renderer's own material copies get
  /// copies of their own, so the two renderers' material changes stay apart.
  void separateOwnMaterials();
  /// The usual renderer copy(): every field, then separateOwnMaterials().
  template <class T>
  static std::unique_ptr<Component> copyRenderer(const T& r) {
    auto c = std::make_unique<T>(r);
    c->separateOwnMaterials();
    return c;
  }
  /// The kind's own object-space box when no override is set.
  virtual Bounds defaultLocalBounds() const = 0;

 private:
  static Bounds boxAround(const Bounds& local, const Matrix4x4& m);
  std::vector<MaterialPtr> materials_;
  std::vector<bool> owned_;
  std::optional<Bounds> localBoundsOverride_;
  // The last world box and what it was made from (the object's matrix and the local box, bit
  // for bit): a figure tested by several cameras or callers in one frame is boxed once.
  mutable std::array<float, 22> boundsKey_{};
  mutable Bounds boundsWorld_;
  mutable bool boundsKnown_ = false;
};

}  // namespace drovan
