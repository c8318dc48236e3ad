/*
 * Gives a mesh collider its world box and its shape description. The box is rebuilt from all
 * vertices on each call, so its cost grows with the mesh.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Transform.h"

namespace drovan {

namespace {
// The world box around a local box, through the object's full transform.
Bounds transformBox(const Transform& t, Vector3 lo, Vector3 hi) {
  // Corner 0 seeds the box and the loop adds the other seven. Bits 0, 1 and 2 of i pick hi over lo
  // for x, y and z: i = 5 is (hi.x, lo.y, hi.z).
  Bounds out(t.transformPoint(lo), Vector3::zero());
  for (int i = 1; i < 8; ++i)
    out.encapsulate(
        t.transformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
  return out;
}
}  // namespace

Bounds MeshCollider::bounds() const {
  if (!sharedMesh || sharedMesh->vertices.empty())
    return Bounds(transform().position(), Vector3::zero());
  Vector3 lo = sharedMesh->vertices.front(), hi = lo;
  for (const Vector3& v : sharedMesh->vertices) {
    lo = Vector3::min(lo, v);
    hi = Vector3::max(hi, v);
  }
  return transformBox(transform(), lo, hi);
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShapeKind::Mesh;
  s.mesh = sharedMesh.get();
  s.convex = convex;
  return s;
}

}  // namespace drovan
