#pragma once
// Composite figures: people, horses and animals put together from primitive meshes under one
// mesh id ("figure:horse", ...). Figures stand on the origin (feet at y = 0) facing +z, in
// metres. Parts marked `tinted` take the renderer's material colour (a horse's coat, a
// townsman's shirt); the others keep their own colour (hooves, hats, eyes).
//
// A figure may be articulated: its parts then sit on the bones of its skeleton (see
// Skeleton.h). An object whose MeshRenderer shows the figure and that carries the figure's
// Skeleton (Skeleton::articulate) is drawn part by part with each bone's world matrix; any
// other object shows the figure in its rest pose as one mesh.
//
// The figures are data, not drawing: content defines them with MeshCatalog::defineFigure
// (platform/scene/MeshCatalog.h), which gives the media mesh library their bounds and bones
// with or without a window; the renderer builds their meshes (platform/scene/FigureMesh.h).

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/media/Skeleton.h"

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
  /// Index of the skeleton bone the part moves with, -1 for the figure's own object. Its
  /// placement above is in the figure's space at rest all the same.
  int bone = -1;
  /// The levels of detail that show the part (see buildFigureMesh): a limb's segments near,
  /// one piece for the whole limb far away.
  int minDetail = 0;
  int maxDetail = 2;
};

/// Where one part goes when a blend shape is fully on (weight 100).
struct FigurePartPose {
  /// Index into the figure's parts.
  int part = 0;
  Vector3 position;
  Vector3 euler;
  Vector3 scale = Vector3::one();
};

/// A blend shape of a figure: parts that move (a revolver's loading gate swinging open, a
/// shotgun's hatch dropping), the mesh's vertices blended toward the moved parts by weight.
struct FigureBlendShape {
  std::string name;
  std::vector<FigurePartPose> poses;
};

struct CompositeFigure {
  /// Mesh id, "figure:<name>".
  std::string id;
  std::vector<FigurePart> parts;
  /// The bones (null for a figure drawn rigid).
  SkeletonDefPtr skeleton;
};

/// Object-space box of a unit primitive as a figure part uses it (unknown names: a unit box).
Bounds figurePrimitiveBounds(std::string_view primitive);
/// Object-space box around the parts.
Bounds figureBounds(const std::vector<FigurePart>& parts);

}  // namespace drovan
