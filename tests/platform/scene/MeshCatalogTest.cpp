#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"
#include "platform/media/Skeleton.h"
#include "platform/render/BuiltinAssets.h"
#include "platform/render/MeshCatalog.h"
#include "platform/render/SynthClips.h"

namespace drovan {
namespace {

TEST(MeshCatalog, BuiltInFiguresAreKnownToTheMediaLibraryHeadless) {
  Engine engine;
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  MeshLibrary& lib = engine.service<MediaService>().meshes();
  for (const CompositeFigure& f : builtinFigures()) {
    SCOPED_TRACE(f.id);
    const MeshInfo* info = lib.find(f.id);
    ASSERT_NE(info, nullptr);
    // Figures stand on the ground; riders sit a horse's height up.
    if (f.id.find("rider") == std::string::npos) {
      EXPECT_NEAR(info->bounds.min().y, 0.0f, 0.12f);
    }
    EXPECT_GT(info->bounds.size().y, 0.1f);
    MeshData m;
    ASSERT_TRUE(catalog.build(f.id, m));
    EXPECT_GT(m.triangleCount(), 12u);
    // The mesh stays inside the box the library was told about.
    Bounds b = m.bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(b.min()[axis], info->bounds.min()[axis] - 1e-3f);
      EXPECT_LE(b.max()[axis], info->bounds.max()[axis] + 1e-3f);
    }
  }
}

TEST(BuiltinAssets, GiveHeadlessRunsTheFiguresAndClipsAWindowHas) {
  Engine engine;
  MediaService& media = engine.service<MediaService>();
  EXPECT_EQ(media.clips().find("hoof"), nullptr);
  registerBuiltinAssets(engine);
  ASSERT_NE(media.meshes().find("figure:horse"), nullptr);
  EXPECT_GT(media.meshes().boundsOf("figure:horse").size().z, 2.0f);
  ASSERT_NE(media.clips().find("hoof"), nullptr);
  EXPECT_EQ(media.clips().find("hoof")->length, synthClipLength("hoof"));
  size_t clips = media.clips().size();
  registerBuiltinAssets(engine);
  EXPECT_EQ(media.clips().size(), clips);
}

TEST(MeshCatalog, FiguresArticulatedBeforeTheCatalogExistedDrawWithTheirBones) {
  Engine engine;
  GameObject& early = engine.createObject("early");
  Skeleton* bones = Skeleton::articulate(early, "figure:horse");
  ASSERT_NE(bones, nullptr) << "the bones come from the media library alone";
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  // The renderer poses a figure only when its skeleton is the catalog's own.
  EXPECT_EQ(bones->sharedDefinition(), catalog.skeleton("figure:horse"));
  EXPECT_EQ(engine.service<MediaService>().meshes().skeletonOf("figure:horse"),
            catalog.skeleton("figure:horse"));
}

TEST(MeshCatalog, FiguresHaveTheirProportions) {
  Engine engine;
  MeshLibrary& lib = engine.service<MediaService>().meshes();
  engine.service<MeshCatalog>();
  Bounds horse = lib.boundsOf("figure:horse");
  Bounds man = lib.boundsOf("figure:townsfolk");
  Bounds rider = lib.boundsOf("figure:rider");
  Bounds hare = lib.boundsOf("figure:hare");
  EXPECT_GT(horse.size().z, horse.size().x * 2.0f);  // long, facing +z
  EXPECT_GT(horse.max().z, -horse.min().z);          // the head is in front
  EXPECT_NEAR(man.size().y, 1.9f, 0.25f);
  EXPECT_GT(rider.min().y, 0.5f);  // sits up in the saddle
  EXPECT_LT(hare.size().y, 0.6f);
}

TEST(MeshCatalog, TintedPartsTakeTheMaterialColourAndOthersKeepTheirs) {
  std::vector<FigurePart> parts = {
      {"box", {0, 0.5f, 0}, {}, Vector3::one(), Color{0.2f, 0.3f, 0.4f, 1}, true},
      {"sphere", {0, 1.5f, 0}, {}, Vector3::one(), Color{0.9f, 0.1f, 0.1f, 1}, false},
  };
  MeshData m = buildFigureMesh(parts);
  ASSERT_EQ(m.vertices.size(), 24u + 6u * 9u);  // a box and an 8 x 5 sphere
  EXPECT_EQ(m.vertices.front().color, (Color{0.2f, 0.3f, 0.4f, 1.0f}));
  EXPECT_EQ(m.vertices.back().color, (Color{0.9f, 0.1f, 0.1f, 0.0f}));
  Bounds b = figureBounds(parts);
  EXPECT_NEAR(b.min().y, 0.0f, 1e-5f);
  EXPECT_NEAR(b.max().y, 2.0f, 1e-5f);
}

TEST(MeshCatalog, FarFiguresAreCheaperAndKeepTheirSize) {
  for (const CompositeFigure& f : builtinFigures()) {
    SCOPED_TRACE(f.id);
    MeshData near = buildFigureMesh(f.parts, 0), mid = buildFigureMesh(f.parts, 1),
             far = buildFigureMesh(f.parts, 2);
    EXPECT_LT(mid.vertices.size(), near.vertices.size());
    EXPECT_LT(far.vertices.size(), mid.vertices.size());
    EXPECT_LE(far.triangleCount(), 120u);
    // Dropping small parts must not shrink the figure's outline much.
    EXPECT_NEAR(far.bounds().size().y, near.bounds().size().y, 0.25f * near.bounds().size().y);
  }
}

TEST(MeshCatalog, TerrainsAreCutIntoChunksThatCoverEveryTriangle) {
  HeightGrid g;
  g.columns = 70;
  g.rows = 40;
  g.heights.assign(70 * 40, 0.0f);
  g.heights[5] = 3.0f;
  MeshData m = ProceduralMesh::heightfield(g);
  ASSERT_EQ(m.chunks.size(), 3u * 2u);  // 69 x 39 cells in blocks of 32
  uint32_t next = 0;
  for (const MeshChunk& c : m.chunks) {
    EXPECT_EQ(c.firstIndex, next);
    next += c.indexCount;
  }
  EXPECT_EQ(next, m.indices.size());
  EXPECT_EQ(m.chunks[0].bounds.max().y, 3.0f);
  EXPECT_EQ(m.chunks[1].bounds.max().y, 0.0f);
  EXPECT_EQ(m.chunks[2].bounds.max().x, 69.0f);
  EXPECT_TRUE(ProceduralMesh::plane().chunks.empty());
}

TEST(MeshCatalog, TerrainsDefineBoundsHeightsAndRevisions) {
  Engine engine;
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  HeightGrid g;
  g.columns = 3;
  g.rows = 3;
  g.spacingX = 10.0f;
  g.spacingZ = 5.0f;
  g.heights = {0, 0, 0, 0, 4, 0, 0, 8, 0};
  ASSERT_TRUE(catalog.defineTerrain("valley", g));
  Bounds b = engine.service<MediaService>().meshes().boundsOf("terrain:valley");
  EXPECT_EQ(b.min(), (Vector3{0, 0, 0}));
  EXPECT_EQ(b.max(), (Vector3{20, 8, 10}));
  struct {
    float x, z, h;
  } samples[] = {{10, 5, 4}, {5, 5, 2}, {10, 7.5f, 6}, {-3, -3, 0}, {100, 100, 0}, {10, 100, 8}};
  for (auto& s : samples)
    EXPECT_NEAR(catalog.terrainHeight("valley", s.x, s.z), s.h, 1e-5f) << s.x << "," << s.z;
  EXPECT_EQ(catalog.terrainHeight("nowhere", 1, 1), 0.0f);

  uint64_t r1 = catalog.revision("terrain:valley");
  EXPECT_GT(r1, 0u);
  ASSERT_TRUE(catalog.defineTerrain("valley", g));
  EXPECT_GT(catalog.revision("terrain:valley"), r1);
  EXPECT_EQ(catalog.revision("box"), 0u);
  MeshData m;
  ASSERT_TRUE(catalog.build("terrain:valley", m));
  EXPECT_EQ(m.vertices.size(), 9u);
}

TEST(MeshCatalog, TakesTheTerrainOfThePhysicsWorld) {
  Engine engine;
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  TerrainData data = TerrainData::flat(5, 3, 40.0f, 10.0f, 2.0f);
  data.setHeight(4, 2, 6.0f);
  data.setHeight(1, 1, 5.0f);
  ASSERT_TRUE(catalog.defineTerrain("plain", data));
  const HeightGrid* g = catalog.terrain("plain");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->spacingX, 10.0f);
  EXPECT_EQ(g->spacingZ, 5.0f);
  EXPECT_EQ(g->at(4, 2), 6.0f);
  EXPECT_NEAR(catalog.terrainHeight("plain", 40, 10), data.sampleHeight(40, 10), 1e-5f);
  // Inside a cell, on either side of its diagonal.
  EXPECT_NEAR(catalog.terrainHeight("plain", 12, 3), 3.8f, 1e-5f);
  EXPECT_NEAR(catalog.terrainHeight("plain", 12, 3), data.sampleHeight(12, 3), 1e-5f);
  EXPECT_NEAR(catalog.terrainHeight("plain", 18, 4), data.sampleHeight(18, 4), 1e-5f);
  TerrainData broken;
  EXPECT_FALSE(catalog.defineTerrain("broken", broken));
}

TEST(MeshCatalog, RefusesATerrainItCannotBuild) {
  Engine engine;
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  HeightGrid flatLine;
  flatLine.columns = 4;
  flatLine.rows = 1;
  flatLine.heights.assign(4, 0.0f);
  EXPECT_FALSE(catalog.defineTerrain("line", flatLine));
  HeightGrid noSpacing;
  noSpacing.columns = 2;
  noSpacing.rows = 2;
  noSpacing.spacingX = 0.0f;
  noSpacing.heights.assign(4, 0.0f);
  EXPECT_FALSE(catalog.defineTerrain("flat", noSpacing));
  EXPECT_TRUE(engine.log().containsPart("terrain line"));
  EXPECT_EQ(catalog.terrain("line"), nullptr);
  EXPECT_EQ(engine.service<MediaService>().meshes().find("terrain:line"), nullptr);
  MeshData m;
  EXPECT_FALSE(catalog.build("terrain:line", m));
}

}  // namespace
}  // namespace drovan
