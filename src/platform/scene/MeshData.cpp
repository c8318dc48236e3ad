/*
 * Measures, joins and deforms triangle meshes on the CPU, working on the vertex and index arrays
 * alone.
 */
#include "platform/scene/MeshData.h"

namespace drovan {

Bounds MeshData::bounds() const {
  if (vertices.empty()) return Bounds();
  // Starts from a real vertex, not from zero, so a mesh away from the origin does not get a box
  // stretched to it.
  Vector3 lo = vertices[0].position, hi = lo;
  for (const MeshVertex& v : vertices) {
    lo = Vector3::min(lo, v.position);
    hi = Vector3::max(hi, v.position);
  }
  Bounds b;
  b.setMinMax(lo, hi);
  return b;
}

void MeshData::append(const MeshData& other, const Matrix4x4& place) {
  // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
  Matrix4x4 normalMatrix = place.inverse().transpose();
  // Taken before any vertex is added: with 24 vertices present, the other mesh's index 0 becomes
  // 24.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.reserve(vertices.size() + other.vertices.size());
  for (const MeshVertex& v : other.vertices) {
    MeshVertex out = v;
    out.position = place.multiplyPoint3x4(v.position);
    out.normal = normalMatrix.multiplyVector(v.normal).normalized();
    vertices.push_back(out);
  }
  indices.reserve(indices.size() + other.indices.size());
  for (uint32_t i : other.indices)
    indices.push_back(base + i);
}

void MeshData::blended(const std::vector<float>& weights, std::vector<MeshVertex>& out) const {
  out = vertices;
  bool turned = false;
  for (size_t s = 0; s < blendShapes.size() && s < weights.size(); ++s) {
    const float w = weights[s] / 100.0f;
    const MeshBlendShape& shape = blendShapes[s];
    // A shape whose delta count does not match the vertices is skipped whole; one lacking only
    // normals still moves positions.
    if (w == 0.0f || shape.positions.size() != out.size()) continue;
    const bool normals = shape.normals.size() == out.size();
    for (size_t i = 0; i < out.size(); ++i) {
      out[i].position += shape.positions[i] * w;
      if (normals) out[i].normal += shape.normals[i] * w;
    }
    turned = turned || normals;
  }
  // Renormalising waits until all shapes are summed, so their order does not bend the result.
  if (turned)
    for (MeshVertex& v : out)
      v.normal = v.normal.normalized();
}

}  // namespace drovan
