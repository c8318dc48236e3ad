#include "platform/scene/FigureMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/math/Matrix4x4.h"
#include "platform/scene/ProceduralMesh.h"

namespace drovan {

namespace {

// A box of 8 shared corners with normals pointing out of the corners: a third of the
// vertices of a flat-faced box, for figures too small on screen to show their faces' shading.
MeshData cornerBox() {
  MeshData m;
  for (int i = 0; i < 8; ++i) {
    Vector3 p{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
    m.vertices.push_back({p, p.normalized(), {0.5f, 0.5f}});
  }
  // Each face as two triangles winding outwards: corners named by their x, y, z bits.
  const uint32_t faces[6][4] = {{1, 3, 7, 5}, {4, 6, 2, 0}, {2, 6, 7, 3},
                                {4, 0, 1, 5}, {5, 7, 6, 4}, {0, 2, 3, 1}};
  for (const auto& f : faces)
    m.indices.insert(m.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  return m;
}

// Appends the parts that `keep` accepts, each first moved by `shift`.
template <typename Keep>
void appendParts(MeshData& out, const std::vector<FigurePart>& parts, int detail, float height,
                 Keep keep, Vector3 shift) {
  // Parts smaller than this share of the figure's height are left out at lower detail.
  const float minShare = detail == 0 ? 0.0f : (detail == 1 ? 0.09f : 0.22f);
  for (const FigurePart& part : parts) {
    if (!keep(part) || detail < part.minDetail || detail > part.maxDetail) continue;
    Bounds local = figurePrimitiveBounds(part.primitive);
    Vector3 extent = Vector3::scale(local.size(), part.scale);
    float largest = std::max({std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z)});
    if (largest < minShare * height) continue;
    MeshData prim;
    // Round parts lose facets with distance, and far away every part is a box of its size.
    const std::string& kind = part.primitive;
    bool round = kind == "sphere" || kind == "capsule" || kind == "cylinder";
    Vector3 scale = part.scale;
    if (detail == 2) {
      prim = cornerBox();
      if (kind == "capsule" || kind == "cylinder") scale.y *= 2.0f;
    } else if (round && detail == 1 && kind != "sphere") {
      prim = ProceduralMesh::box();
      if (kind != "sphere") scale.y *= 2.0f;  // capsules and cylinders are two units tall
    } else if (kind == "sphere") {
      prim = detail == 0 ? ProceduralMesh::sphere(8, 5) : ProceduralMesh::sphere(6, 3);
    } else if (kind == "capsule") {
      prim = ProceduralMesh::capsule(8, 2);
    } else if (kind == "cylinder") {
      prim = ProceduralMesh::cylinder(8);
    } else if (!ProceduralMesh::byName(kind, prim)) {
      continue;
    }
    Color c{part.color.r, part.color.g, part.color.b, part.tinted ? 1.0f : 0.0f};
    for (MeshVertex& v : prim.vertices)
      v.color = c;
    out.append(prim, Matrix4x4::TRS(part.position + shift, Quaternion::euler(part.euler), scale));
  }
}

}  // namespace

MeshData buildFigureMesh(const std::vector<FigurePart>& parts, int detail) {
  detail = std::clamp(detail, 0, 2);
  const float height = std::max(figureBounds(parts).size().y, 0.01f);
  MeshData out;
  appendParts(out, parts, detail, height, [](const FigurePart&) { return true; }, {});
  return out;
}

MeshData buildFigureCells(const std::vector<FigurePart>& parts, float cell) {
  cell = std::max(cell, 1.0f);
  // The largest part stands for the size of the things strewn (a crown, a boulder).
  float feature = 0.01f;
  for (const FigurePart& part : parts) {
    const Vector3 e = Vector3::scale(figurePrimitiveBounds(part.primitive).size(), part.scale);
    feature = std::max({feature, std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)});
  }
  std::map<std::pair<int, int>, std::vector<FigurePart>> blocks;
  for (const FigurePart& part : parts)
    blocks[{static_cast<int>(std::floor(part.position.x / cell)),
            static_cast<int>(std::floor(part.position.z / cell))}]
        .push_back(part);
  MeshData out;
  for (const auto& [key, group] : blocks) {
    Bounds bounds;
    for (int detail = 0; detail < kFigureDetailLevels; ++detail) {
      MeshData level;
      appendParts(level, group, detail, feature, [](const FigurePart&) { return true; }, {});
      if (detail == 0) {
        if (level.vertices.empty()) break;
        bounds = level.bounds();
      }
      MeshChunk chunk;
      chunk.firstIndex = static_cast<uint32_t>(out.indices.size());
      chunk.indexCount = static_cast<uint32_t>(level.indices.size());
      chunk.bounds = bounds;
      chunk.level = detail;
      out.append(level, Matrix4x4::identity());
      out.chunks.push_back(chunk);
    }
  }
  // Near, a part of the largest size stands over 60 pixels tall; far, below 20 pixels.
  out.levelPixels = {60.0f, 20.0f};
  out.detailSize = feature;
  return out;
}

MeshData buildArticulatedFigureMesh(const std::vector<FigurePart>& parts,
                                    const SkeletonDef& skeleton, int detail) {
  detail = std::clamp(detail, 0, 2);
  const float height = std::max(figureBounds(parts).size().y, 0.01f);
  const int bones = static_cast<int>(skeleton.bones.size());
  MeshData out;
  for (int b = -1; b < bones; ++b) {
    const uint32_t first = static_cast<uint32_t>(out.indices.size());
    const size_t firstVertex = out.vertices.size();
    Vector3 joint = b >= 0 ? skeleton.bones[static_cast<size_t>(b)].joint : Vector3::zero();
    appendParts(
        out, parts, detail, height,
        [&](const FigurePart& p) { return (p.bone >= 0 && p.bone < bones ? p.bone : -1) == b; },
        -joint);
    if (out.indices.size() == first) continue;
    for (size_t v = firstVertex; v < out.vertices.size(); ++v)
      out.vertices[v].bone = static_cast<float>(b);
    MeshChunk chunk;
    chunk.firstIndex = first;
    chunk.indexCount = static_cast<uint32_t>(out.indices.size()) - first;
    chunk.bone = b;
    chunk.bounds = Bounds(out.vertices[firstVertex].position, Vector3::zero());
    for (size_t v = firstVertex; v < out.vertices.size(); ++v)
      chunk.bounds.encapsulate(out.vertices[v].position);
    out.chunks.push_back(chunk);
  }
  return out;
}

const Matrix4x4& figureBoneMatrix(const Transform& figure, const Skeleton& skeleton, int bone) {
  const Transform* t = skeleton.bone(bone);
  return (t ? *t : figure).localToWorldMatrix();
}

}  // namespace drovan
