/*
 * Carries a height grid into world space through the object's transform. While the grid is missing
 * or invalid, bounds and sampleHeight fall back to the object's position. The pointer in shape()
 * does not own the grid, so terrainData must outlive its use.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/Transform.h"

namespace drovan {

Bounds TerrainCollider::bounds() const {
  const Transform& t = transform();
  if (!terrainData || !terrainData->valid()) return Bounds(t.position(), Vector3::zero());
  const TerrainData& d = *terrainData;
  Vector3 lo(0.0f, d.minHeight(), 0.0f), hi(d.sizeX, d.maxHeight(), d.sizeZ);
  Bounds out(t.transformPoint(lo), Vector3::zero());
  // The bits of i pick the remaining corners, so a rotated terrain is still enclosed.
  for (int i = 1; i < 8; ++i)
    out.encapsulate(
        t.transformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
  return out;
}

float TerrainCollider::sampleHeight(Vector3 worldPoint) const {
  const Transform& t = transform();
  if (!terrainData || !terrainData->valid()) return t.position().y;
  Vector3 local = t.inverseTransformPoint(worldPoint);
  float h = terrainData->sampleHeight(local.x, local.z);
  return t.transformPoint({local.x, h, local.z}).y;
}

ColliderShape TerrainCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShapeKind::Terrain;
  s.terrain = terrainData.get();
  return s;
}

}  // namespace drovan
