#pragma once
// Composite figures: people, horses and animals put together from primitive meshes, drawn as
// one mesh id ("figure:horse", ...). Figures stand on the origin (feet at y = 0) facing +z,
// in metres. Parts marked `tinted` take the renderer's material colour (a horse's coat, a
// townsman's shirt); the others keep their own colour (hooves, hats, eyes).

#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/MeshData.h"

namespace drovan {

struct FigurePart {
  /// A primitive mesh name ("box", "sphere", "capsule", "cylinder", "quad").
  std::string primitive = "box";
  Vector3 position;
  /// Euler degrees (z, then x, then y).
  Vector3 euler;
  Vector3 scale = Vector3::one();
  Color color = Color::white();
  bool tinted = false;
};

struct CompositeFigure {
  /// Mesh id, "figure:<name>".
  std::string id;
  std::vector<FigurePart> parts;
};

/// The figures every run knows: horse, rider (seated; placed at a horse's origin it sits in
/// the saddle), townsfolk, lawman, and the animals deer, moose, bear, wolf, boar, bison,
/// bull, hare, rabbit, turkey, pigeon and quail.
std::vector<CompositeFigure> builtinFigures();
/// One mesh of every part (vertex colours from the parts; unknown primitives are skipped).
/// `detail` 0 is the near mesh; 1 drops the smallest parts and squares off capsules and
/// cylinders; 2, for figures a few pixels high, keeps only the large parts, all as boxes.
MeshData buildFigureMesh(const std::vector<FigurePart>& parts, int detail = 0);
/// Levels of detail buildFigureMesh makes.
inline constexpr int kFigureDetailLevels = 3;
/// Object-space box around the parts.
Bounds figureBounds(const std::vector<FigurePart>& parts);

}  // namespace drovan
