#pragma once
// MeshCatalog: the geometry behind mesh ids that are not primitives: terrains
// ("terrain:<id>", from a height grid the scene defines) and composite figures ("figure:<name>",
// the ones the content defines). It has no drawing in it, so scene builders
// use it headless as well: defining a mesh here also defines its bounds in the media mesh
// library, which culling, visibility tests and the game read.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/physics/TerrainData.h"
#include "platform/scene/FigureMesh.h"
#include "platform/scene/MeshData.h"
#include "platform/scene/ProceduralMesh.h"

namespace drovan {

class Engine;

class MeshCatalog : public EngineService {
 public:
  explicit MeshCatalog(Engine& engine);

  /// Defines (or replaces) the terrain mesh "terrain:<id>" from heights on a grid whose first
  /// sample is at the object's origin. A grid with fewer than 2 x 2 samples, a spacing
  /// <= 0 or too few heights is refused with an error line.
  bool defineTerrain(const std::string& id, HeightGrid grid);
  /// The same from a physics terrain's data, so the ground drawn is the ground collided with.
  bool defineTerrain(const std::string& id, const TerrainData& data);
  /// The grid of "terrain:<id>" (pass the bare id), or nullptr.
  const HeightGrid* terrain(std::string_view id) const;
  /// Height of a terrain's surface at local (x, z), on the triangles it is drawn with (the
  /// physics terrain's too), clamped to the grid's edges; 0 for an unknown terrain.
  float terrainHeight(std::string_view id, float x, float z) const;

  /// Defines (or replaces) a composite figure under a full mesh id (e.g. "figure:wagon"),
  /// articulated when `skeleton` is given (parts name their bones by index).
  void defineFigure(const std::string& meshId, std::vector<FigurePart> parts,
                    SkeletonDefPtr skeleton = nullptr);
  /// The same with blend shapes (their names go into the media mesh library, so a
  /// SkinnedMeshRenderer finds them by name and index); the rigid mesh carries them.
  void defineFigure(const std::string& meshId, std::vector<FigurePart> parts,
                    SkeletonDefPtr skeleton, std::vector<FigureBlendShape> blendShapes);
  /// The parts of a figure by mesh id, or nullptr.
  const std::vector<FigurePart>* figure(std::string_view meshId) const;
  /// The skeleton of a figure, or nullptr (not a figure, or a rigid one).
  SkeletonDefPtr skeleton(std::string_view meshId) const;

  /// Builds the mesh for any id this catalog or the primitives know; false for others.
  /// `detail` selects a figure's level of detail (see buildFigureMesh); other meshes have one.
  bool build(std::string_view meshId, MeshData& out, int detail = 0) const;
  /// The posable mesh of an articulated figure (buildArticulatedFigureMesh); false for others.
  bool buildArticulated(std::string_view meshId, MeshData& out, int detail = 0) const;
  /// True for ids with levels of detail (figures, and the sphere: a bough or a hill far away
  /// needs no 768 triangles).
  bool hasDetailLevels(std::string_view meshId) const {
    return meshId == "sphere" || figure(meshId) != nullptr;
  }
  /// True for a wide figure (plants and rocks strewn over more than a stone's throw, as one
  /// figure): its mesh is levelled (MeshData::levelPixels), each block of it at its own
  /// detail, so build it at detail 0 only.
  bool isLevelled(std::string_view meshId) const;
  /// Grows each time the mesh of that id is (re)defined; 0 for primitives and unknown ids.
  uint64_t revision(std::string_view meshId) const;

 private:
  /// Levels of a terrain's mesh: every sample, then every 2nd, 4th and 8th inside a chunk.
  static constexpr int kTerrainLevels = 4;
  /// A figure wider than this (metres) is levelled, in blocks of kWideFigureCell.
  static constexpr float kWideFigure = 80.0f;
  static constexpr float kWideFigureCell = 40.0f;

  struct Entry {
    HeightGrid grid;
    std::vector<FigurePart> parts;
    SkeletonDefPtr skeleton;
    std::vector<FigureBlendShape> blendShapes;
    bool isTerrain = false;
    bool wide = false;
    uint64_t revision = 0;
  };
  Engine& engine_;
  // By full mesh id, looked up by view (the renderer asks for every drawable every frame).
  struct IdHash {
    using is_transparent = void;
    size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
  };
  std::unordered_map<std::string, Entry, IdHash, std::equal_to<>> entries_;
  uint64_t revisions_ = 0;
};

}  // namespace drovan
