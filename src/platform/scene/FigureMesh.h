#pragma once
// The meshes of composite figures (platform/media/CompositeFigure.h), rigid or posable, at
// three levels of detail.

#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Matrix4x4.h"
#include "platform/media/CompositeFigure.h"
#include "platform/scene/MeshData.h"

namespace drovan {

/// One mesh of every part (vertex colours from the parts; unknown primitives are skipped).
/// `detail` 0 is the near mesh; 1 drops the smallest parts and squares off capsules and
/// cylinders; 2, for figures a few pixels high, keeps only the large parts, all as boxes.
MeshData buildFigureMesh(const std::vector<FigurePart>& parts, int detail = 0);
/// The same, each bone's parts in the bone's own space (the figure's space less the bone's
/// joint) as one chunk with the bone's index (MeshChunk::bone, and MeshVertex::bone on its
/// vertices), parts on no bone as a chunk of bone -1; chunks in bone order.
MeshData buildArticulatedFigureMesh(const std::vector<FigurePart>& parts,
                                    const SkeletonDef& skeleton, int detail = 0);
/// The world matrix a posed figure's vertices on bone `bone` are drawn with: the bone's own
/// (carrying the figure object's position, turn and scale), the figure object's for bone -1
/// or a bone that is gone.
const Matrix4x4& figureBoneMatrix(const Transform& figure, const Skeleton& skeleton, int bone);
/// A wide figure (plants strewn over a stretch of country) as a levelled mesh
/// (MeshData::levelPixels): its parts grouped into blocks of `cell` x `cell` metres by where
/// they stand, each block at the three levels of buildFigureMesh in turn, the level of detail
/// judged by the largest part's size rather than the whole figure's.
MeshData buildFigureCells(const std::vector<FigurePart>& parts, float cell);
/// Levels of detail buildFigureMesh makes.
inline constexpr int kFigureDetailLevels = 3;

}  // namespace drovan
