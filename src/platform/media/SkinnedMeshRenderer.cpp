/*
 * Resolves blend shape names, stores their weights and supplies the local box of a skinned mesh.
 * Index checks go through shapeNames(), so the valid range follows the current mesh or explicit
 * list at the moment of the call. The weights are a separate list that grows only when one is set,
 * so it may be shorter or longer than the names.
 */
#include "platform/media/SkinnedMeshRenderer.h"

#include <string>

#include "platform/core/CopyMap.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {

namespace {

// An explicit list replaces the mesh's names entirely; the two are not merged. The empty fallback
// is static because callers receive a reference.
const std::vector<std::string>& shapeNames(const SkinnedMeshRenderer& r, Engine& engine) {
  static const std::vector<std::string> kNone;
  if (!r.blendShapeNames.empty()) return r.blendShapeNames;
  const MeshInfo* info = engine.service<MediaService>().meshes().find(r.mesh);
  return info ? info->blendShapes : kNone;
}

}  // namespace

int SkinnedMeshRenderer::blendShapeCount() const {
  return static_cast<int>(shapeNames(*this, engine()).size());
}

std::string SkinnedMeshRenderer::getBlendShapeName(int index) const {
  const auto& names = shapeNames(*this, engine());
  return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)]
                                                              : std::string();
}

int SkinnedMeshRenderer::getBlendShapeIndex(std::string_view name) const {
  const auto& names = shapeNames(*this, engine());
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) {
    if (!warned_) {
      warned_ = true;
      log().warning("Blend shape index " + std::to_string(index) + " is out of range on '" +
                    gameObject().name + "' (mesh '" + mesh + "')");
    }
    return;
  }
  const auto i = static_cast<size_t>(index);
  // Skipped shapes are filled with 0: setting shape 3 first makes four entries.
  if (weights_.size() <= i) weights_.resize(i + 1, 0.0f);
  // NaN and both infinities become 0 before the clamp, so infinity gives 0 while 150 gives 100.
  weights_[i] = Mathf::clamp(std::isfinite(weight) ? weight : 0.0f, 0.0f, 100.0f);
}

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
  // Weights left over from a mesh with more shapes read as 0 here but stay stored.
  if (index < 0 || index >= blendShapeCount()) return 0.0f;
  const auto i = static_cast<size_t>(index);
  return i < weights_.size() ? weights_[i] : 0.0f;
}

Bounds SkinnedMeshRenderer::defaultLocalBounds() const {
  if (mesh.empty()) return Bounds(Vector3::zero(), Vector3::zero());
  return engine().service<MediaService>().meshes().boundsOf(mesh);
}

void SkinnedMeshRenderer::afterCopy(const CopyMap& map) {
  map.remap(rootBone);
  for (Ref<GameObject>& b : bones)
    map.remap(b);
}

}  // namespace drovan
