/*
 * Keeps a renderer's material slots, works out its world bounds and answers visibility queries.
 * materials_ and owned_ run in parallel: an owned slot holds this renderer's private copy, made
 * the first time material() or materials() hands it out. Visibility is tested with the world
 * bounds, which are cached until the local box or the transform changes.
 */
#include "platform/media/Renderer.h"

#include <algorithm>

#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {

void Renderer::onEnable() {
  engine().service<MediaService>().add(*this);
}

void Renderer::onDisable() {
  if (auto* s = engine().findService<MediaService>()) s->remove(*this);
}

MaterialPtr Renderer::material() {
  if (materials_.empty() || !materials_[0]) return nullptr;
  // Copying on first access keeps the caller's edits away from others using the shared material.
  // Later calls return the same copy.
  if (!owned_[0]) {
    materials_[0] = materials_[0]->instantiate();
    owned_[0] = true;
  }
  return materials_[0];
}

std::vector<MaterialPtr> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (materials_[i] && !owned_[i]) {
      materials_[i] = materials_[i]->instantiate();
      owned_[i] = true;
    }
  }
  return materials_;
}

MaterialPtr Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::setSharedMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    // Marks the slot as shared, so the next material() call makes a new copy.
    owned_[0] = false;
  }
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> ms) {
  materials_ = std::move(ms);
  owned_.assign(materials_.size(), false);
}

Bounds Renderer::localBounds() const {
  return localBoundsOverride_ ? *localBoundsOverride_ : defaultLocalBounds();
}

Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const Matrix4x4& m = transform().localToWorldMatrix();
  // Holds everything the result depends on: 16 matrix values, 3 for the centre and 3 for the
  // extents.
  std::array<float, 22> key;
  std::copy(m.m.begin(), m.m.end(), key.begin());
  for (int i = 0; i < 3; ++i) {
    key[16 + static_cast<size_t>(i)] = local.center[i];
    key[19 + static_cast<size_t>(i)] = local.extents[i];
  }
  bool same = boundsKnown_;
  for (size_t i = 0; same && i < key.size(); ++i)
    same = key[i] == boundsKey_[i];  // exact (a NaN never matches)
  if (same) return boundsWorld_;
  boundsKey_ = key;
  boundsKnown_ = true;
  boundsWorld_ = boxAround(local, m);
  return boundsWorld_;
}

Bounds Renderer::boxAround(const Bounds& local, const Matrix4x4& m) {
  const Vector3 lo = local.min(), hi = local.max();
  Bounds out(m.multiplyPoint3x4(lo), Vector3::zero());
  // The bits of i pick the corner: 5 is binary 101 and gives high x, low y, high z. Rotation can
  // make any corner the outermost, so all eight count.
  for (int i = 1; i < 8; ++i) {
    const Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    out.encapsulate(m.multiplyPoint3x4(corner));
  }
  return out;
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  auto* cams = engine().findService<CameraService>();
  return cams && cams->isVisibleToAnyCamera(bounds(), gameObject().layer);
}

void Renderer::separateOwnMaterials() {
  // Gives each owned slot a fresh copy, so that other holders of the old pointer no longer share
  // it. Shared slots stay shared.
  for (size_t i = 0; i < materials_.size() && i < owned_.size(); ++i)
    if (owned_[i] && materials_[i]) materials_[i] = std::make_shared<Material>(*materials_[i]);
}

}  // namespace drovan
