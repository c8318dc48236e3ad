/*
 * Checks how meshes are built from figure parts and height grids, and how the catalog publishes
 * them. A definition goes in under a name, the media library then finds it by that name with its
 * bounds, bones and blend shapes, and build turns it into vertices, indices and chunks. Other
 * tests call the mesh builders directly, without a catalog. Tests that need services create an
 * Engine of their own, so no definition carries over from one test to the next. Expected numbers
 * are worked out from the input sizes, so changing a grid or a part means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"
#include "platform/media/Skeleton.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/scene/MeshCatalog.h"

namespace drovan {
namespace {

// A two-bone figure: a body and a head on a neck.
SkeletonDefPtr twoBones() {
  auto def = std::make_shared<SkeletonDef>();
  def->rig = "stick";
  // The second value is the parent's index: -1 for the root, 0 for a bone hanging from the body.
  // The order matters, because the parts refer to bones by index.
  def->bones = {{"Body", -1, {0, 0.5f, 0}}, {"Head", 0, {0, 1.5f, 0}}};
  return def;
}

// One part per bone, placed at the same height as its bone. The body keeps the default primitive,
// a box. With unit sizes the figure runs from 0.5 - 0.5 = 0 to 1.5 + 0.5 = 2, the bounds expected
// below.
std::vector<FigurePart> stickParts() {
  FigurePart body;
  body.bone = 0;
  body.position = {0, 0.5f, 0};
  FigurePart head;
  head.primitive = "sphere";
  head.bone = 1;
  head.position = {0, 1.5f, 0};
  return {body, head};
}

TEST(MeshCatalog, AFigureDefinedHereIsKnownToTheMediaLibraryWithItsBones) {
  Engine engine;
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  catalog.defineFigure("figure:stick", stickParts(), twoBones());
  MeshLibrary& lib = engine.service<MediaService>().meshes();
  ASSERT_NE(lib.find("figure:stick"), nullptr);
  EXPECT_NEAR(lib.boundsOf("figure:stick").min().y, 0.0f, 1e-5f);
  EXPECT_NEAR(lib.boundsOf("figure:stick").max().y, 2.0f, 1e-5f);
  GameObject& o = engine.createObject("stick");
  Skeleton* bones = Skeleton::articulate(o, "figure:stick");
  ASSERT_NE(bones, nullptr);
  EXPECT_EQ(bones->boneCount(), 2);
  // The renderer poses a figure only when its skeleton is the catalog's own.
  EXPECT_EQ(bones->sharedDefinition(), catalog.skeleton("figure:stick"));
  EXPECT_EQ(lib.skeletonOf("figure:stick"), catalog.skeleton("figure:stick"));
  MeshData m;
  ASSERT_TRUE(catalog.buildArticulated("figure:stick", m));
  // A box alone has 12 triangles, so more than that shows the head was built as well.
  EXPECT_GT(m.triangleCount(), 12u);
}

TEST(MeshCatalog, TintedPartsTakeTheMaterialColourAndOthersKeepTheirs) {
  std::vector<FigurePart> parts = {
      {"box", {0, 0.5f, 0}, {}, Vector3::one(), Color{0.2f, 0.3f, 0.4f, 1}, true},
      {"sphere", {0, 1.5f, 0}, {}, Vector3::one(), Color{0.9f, 0.1f, 0.1f, 1}, false},
  };
  MeshData m = buildFigureMesh(parts);
  // The box has four vertices for each of its six faces. The sphere has 6 rings of 9, as both the
  // rings and the columns need one more than the 5 and 8 divisions, which makes 78 in all.
  ASSERT_EQ(m.vertices.size(), 24u + 6u * 9u);  // a box and an 8 x 5 sphere
  // Parts are appended in order, so the first vertex is the box's and the last the sphere's. Both
  // input colours have alpha 1; the vertex alpha instead carries the tint flag, 1 for tinted and 0
  // for a part that keeps its colour.
  EXPECT_EQ(m.vertices.front().color, (Color{0.2f, 0.3f, 0.4f, 1.0f}));
  EXPECT_EQ(m.vertices.back().color, (Color{0.9f, 0.1f, 0.1f, 0.0f}));
  Bounds b = figureBounds(parts);
  EXPECT_NEAR(b.min().y, 0.0f, 1e-5f);
  EXPECT_NEAR(b.max().y, 2.0f, 1e-5f);
}

TEST(MeshCatalog, TerrainsAreCutIntoChunksThatCoverEveryTriangle) {
  HeightGrid g;
  g.columns = 70;
  g.rows = 40;
  g.heights.assign(70 * 40, 0.0f);
  // Raises one sample in the first row, column 5. Only the first chunk may reach up to 3, which
  // shows that the bounds are taken per chunk and not from the whole terrain.
  g.heights[5] = 3.0f;
  MeshData m = ProceduralMesh::heightfield(g);
  ASSERT_EQ(m.chunks.size(), 3u * 2u);  // 69 x 39 cells in blocks of 32
  // Each chunk has to start where the one before it ended, and the last must end with the index
  // list, so no triangle is left out or drawn twice.
  uint32_t next = 0;
  for (const MeshChunk& c : m.chunks) {
    EXPECT_EQ(c.firstIndex, next);
    next += c.indexCount;
  }
  EXPECT_EQ(next, m.indices.size());
  EXPECT_EQ(m.chunks[0].bounds.max().y, 3.0f);
  EXPECT_EQ(m.chunks[1].bounds.max().y, 0.0f);
  // The third chunk ends at the last of 70 columns, x = 69 at the default spacing, so chunks are
  // ordered along x first.
  EXPECT_EQ(m.chunks[2].bounds.max().x, 69.0f);
  EXPECT_TRUE(ProceduralMesh::plane().chunks.empty());
}

// Each coarser level of a terrain chunk covers the very same ground as its full one, faces up,
// and has its outline on every sample of the chunk's rim: so chunks drawn at different levels
// side by side leave no crack between them.
TEST(MeshCatalog, CoarseTerrainLevelsCoverTheirChunkAndKeepItsWholeRim) {
  struct Row {
    int columns, rows;
  };
  // The sizes give 69 x 39 cells with partial blocks at the far sides, 32 x 32 cells that fill one
  // block exactly, and 40 x 99 cells in a long strip.
  for (Row row : {Row{70, 40}, Row{33, 33}, Row{41, 100}}) {
    SCOPED_TRACE(std::to_string(row.columns) + " x " + std::to_string(row.rows));
    HeightGrid g;
    g.columns = row.columns;
    g.rows = row.rows;
    g.spacingX = 2.0f;
    g.spacingZ = 1.5f;
    for (int i = 0; i < g.columns * g.rows; ++i)
      g.heights.push_back(static_cast<float>(i % 7) * 0.3f);
    MeshData m = ProceduralMesh::heightfield(g, 4);
    // There is one threshold fewer than there are levels: four levels, three changes between them.
    EXPECT_EQ(m.levelPixels.size(), 3u);
    EXPECT_EQ(m.detailSize, 2.0f);
    size_t blocks = 0, coarse = 0;
    // Points at the latest full level chunk. The comparison relies on each block's full level
    // coming before its coarser ones.
    const MeshChunk* full = nullptr;
    for (const MeshChunk& c : m.chunks) {
      if (c.level == 0) {
        full = &c;
        ++blocks;
      }
      ASSERT_NE(full, nullptr);
      // Area on the ground, the triangles' facing, and the edges used by one triangle only.
      double area = 0.0;
      std::map<std::pair<uint32_t, uint32_t>, int> edges;
      for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; k += 3) {
        const uint32_t t[3] = {m.indices[k], m.indices[k + 1], m.indices[k + 2]};
        const Vector3 a = m.vertices[t[0]].position, b = m.vertices[t[1]].position,
                      d = m.vertices[t[2]].position;
        // The y part of the cross product is twice the triangle's area seen from above, whatever
        // the heights are. Its sign tells which way the face looks, and half its size adds up to
        // the ground covered.
        const Vector3 n = Vector3::cross(b - a, d - a);
        EXPECT_GT(n.y, 0.0f) << "winds as the full level does (a, d, b faces up)";
        area += std::fabs(n.y) * 0.5;
        // The lower index goes first, so an edge shared by two triangles gets one key although
        // they walk it in opposite directions. Inner edges count 2 and outline edges 1.
        for (int e = 0; e < 3; ++e)
          ++edges[std::minmax(t[e], t[(e + 1) % 3])];
      }
      double fullArea = 0.0;
      for (uint32_t k = full->firstIndex; k < full->firstIndex + full->indexCount; k += 3) {
        const Vector3 a = m.vertices[m.indices[k]].position,
                      b = m.vertices[m.indices[k + 1]].position,
                      d = m.vertices[m.indices[k + 2]].position;
        fullArea += std::fabs(Vector3::cross(b - a, d - a).y) * 0.5;
      }
      EXPECT_NEAR(area, fullArea, 1e-3 * fullArea);
      if (c.level == 0) continue;
      ++coarse;
      EXPECT_LT(c.indexCount, full->indexCount);
      // The outline: unit steps along the rim of the chunk's cells, every one of them.
      const Vector3 lo = full->bounds.min(), hi = full->bounds.max();
      // Turns the full chunk's size back into cells, rounding away float error. The first block of
      // the 70 x 40 grid is 64 wide and 48 deep, so 64 / 2 = 32 by 48 / 1.5 = 32 cells, and its
      // outline must have 128 edges.
      const int spanC = static_cast<int>(std::lround((hi.x - lo.x) / g.spacingX));
      const int spanR = static_cast<int>(std::lround((hi.z - lo.z) / g.spacingZ));
      int outline = 0;
      for (const auto& [edge, uses] : edges) {
        if (uses != 1) continue;
        ++outline;
        const Vector3 a = m.vertices[edge.first].position, b = m.vertices[edge.second].position;
        // A rim edge runs along one axis, so this sum is its length. An edge that skipped a sample
        // would measure 4 or 3 instead of 2 or 1.5.
        const float step = std::fabs(a.x - b.x) + std::fabs(a.z - b.z);
        EXPECT_TRUE(std::fabs(step - g.spacingX) < 1e-3f || std::fabs(step - g.spacingZ) < 1e-3f)
            << "an outline edge skips rim samples";
      }
      EXPECT_EQ(outline, 2 * (spanC + spanR));
    }
    // There is one cell fewer than samples, rounded up to blocks of 32, hence + 30. For 70 x 40
    // that is 100 / 32 = 3 by 70 / 32 = 2, six blocks.
    EXPECT_EQ(blocks, ((row.columns + 30) / 32) * ((row.rows + 30) / 32));
    EXPECT_GT(coarse, blocks);
  }
  // Without levels the mesh is as it always was.
  HeightGrid small;
  small.columns = small.rows = 20;
  small.heights.assign(400, 0.0f);
  MeshData plain = ProceduralMesh::heightfield(small);
  EXPECT_TRUE(plain.levelPixels.empty());
  EXPECT_EQ(plain.chunks.size(), 1u);
}

// Plants strewn over a wide stretch make one levelled mesh in blocks by where they stand:
// every block near as the whole figure would be, ever fewer triangles further out.
TEST(MeshCatalog, WideFiguresAreLevelledBlockByBlock) {
  std::vector<FigurePart> parts;
  // Thirty plants stand six to a row in five rows, each a trunk, a crown and a small ball at its
  // foot. Plant 13 stands at x = 1 * 37 and z = 2 * 29.
  for (int i = 0; i < 30; ++i) {
    const Vector3 at{static_cast<float>(i % 6) * 37.0f, 0.0f, static_cast<float>(i / 6) * 29.0f};
    parts.push_back({"cylinder", at + Vector3{0, 1, 0}, {}, {0.4f, 1.0f, 0.4f}, Color::white()});
    parts.push_back({"sphere", at + Vector3{0, 4, 0}, {}, {4, 3, 4}, Color::white(), true});
    parts.push_back({"sphere", at + Vector3{1, 0.2f, 0}, {}, {0.3f, 0.3f, 0.3f}, Color::white()});
  }
  Engine engine;
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  catalog.defineFigure("figure:strewn", parts);
  catalog.defineFigure("figure:one", {parts[0], parts[1]});
  EXPECT_TRUE(catalog.isLevelled("figure:strewn"));
  EXPECT_FALSE(catalog.isLevelled("figure:one"));
  EXPECT_FALSE(catalog.isLevelled("terrain:none"));

  MeshData m;
  ASSERT_TRUE(catalog.build("figure:strewn", m));
  EXPECT_EQ(m.levelPixels.size(), 2u);
  EXPECT_FLOAT_EQ(m.detailSize, 4.0f);
  size_t nearIndices = 0;
  std::vector<uint32_t> perLevel(3, 0);
  int blocks = 0;
  for (size_t i = 0; i < m.chunks.size(); ++i) {
    const MeshChunk& c = m.chunks[i];
    // Stops the test before a higher level could index past the three entries of perLevel.
    ASSERT_LT(c.level, 3);
    if (c.level == 0) {
      ++blocks;
      nearIndices += c.indexCount;
      // Its levels follow it, over the same ground.
      ASSERT_LT(i + 2, m.chunks.size());
      EXPECT_EQ(m.chunks[i + 1].level, 1);
      EXPECT_EQ(m.chunks[i + 2].level, 2);
      EXPECT_EQ(m.chunks[i + 2].bounds.center, c.bounds.center);
    }
    perLevel[static_cast<size_t>(c.level)] += c.indexCount;
  }
  EXPECT_GT(blocks, 4);
  // The near level has as many indices as the figure built in one piece, so cutting it into blocks
  // neither drops nor repeats a triangle.
  EXPECT_EQ(nearIndices, buildFigureMesh(parts).indices.size());
  EXPECT_LT(perLevel[1], perLevel[0]);
  EXPECT_LT(perLevel[2], perLevel[1]);
  EXPECT_EQ(perLevel[0] + perLevel[1] + perLevel[2], m.indices.size());
}

TEST(MeshCatalog, TerrainsDefineBoundsHeightsAndRevisions) {
  Engine engine;
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  HeightGrid g;
  g.columns = 3;
  g.rows = 3;
  g.spacingX = 10.0f;
  g.spacingZ = 5.0f;
  // Row by row along x: the 4 is column 1 of row 1, at (10, 5), and the 8 is column 1 of row 2, at
  // (10, 10). Two steps each way give the bounds of 20 by 10.
  g.heights = {0, 0, 0, 0, 4, 0, 0, 8, 0};
  ASSERT_TRUE(catalog.defineTerrain("valley", g));
  Bounds b = engine.service<MediaService>().meshes().boundsOf("terrain:valley");
  EXPECT_EQ(b.min(), (Vector3{0, 0, 0}));
  EXPECT_EQ(b.max(), (Vector3{20, 8, 10}));
  // Between samples the height is interpolated: (5, 5) is halfway from 0 to 4, and (10, 7.5)
  // halfway from 4 to 8. Points outside take the nearest rim height, so (10, 100) reads the 8 at z
  // = 10.
  struct {
    float x, z, h;
  } samples[] = {{10, 5, 4}, {5, 5, 2}, {10, 7.5f, 6}, {-3, -3, 0}, {100, 100, 0}, {10, 100, 8}};
  for (auto& s : samples)
    EXPECT_NEAR(catalog.terrainHeight("valley", s.x, s.z), s.h, 1e-5f) << s.x << "," << s.z;
  EXPECT_EQ(catalog.terrainHeight("nowhere", 1, 1), 0.0f);

  uint64_t r1 = catalog.revision("terrain:valley");
  EXPECT_GT(r1, 0u);
  // The same grid again still raises the revision, so it counts definitions and not changes of
  // content. A name the catalog was never given, such as the plain box, stays at 0.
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
  // Five columns over 40 units and three rows over 10 give spacings of 40 / 4 = 10 and 10 / 2 = 5,
  // the values expected of the converted grid. The ground starts at height 2.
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
  // A single row has no cells and a spacing of zero gives them no width. A refused terrain is
  // logged and leaves no trace in the catalog or the media library.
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

// A revolver of a frame and a loading gate that swings down and out on its blend shape.
TEST(MeshCatalog, ABlendShapeMovesItsPartsVerticesByWeight) {
  Engine engine;
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  std::vector<FigurePart> parts(2);
  parts[0].position = {0, 0, 0};
  parts[0].scale = {0.04f, 0.1f, 0.3f};
  parts[1].position = {0.03f, 0, 0};
  parts[1].scale = {0.01f, 0.03f, 0.03f};
  // The shape names part 1 and the pose it has at full weight. The position is where the centre
  // ends, not an offset: added to the 0.03 at rest it would give 0.09, while the test expects
  // 0.06.
  FigureBlendShape gate{"gate", {{1, {0.06f, -0.02f, 0}, {0, 0, 90}, {0.01f, 0.03f, 0.03f}}}};
  catalog.defineFigure("figure:testgun", parts, nullptr, {gate});

  const MeshInfo* info = engine.service<MediaService>().meshes().find("figure:testgun");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->blendShapes, std::vector<std::string>{"gate"});
  // At rest the gate reaches only 0.03 + 0.005 = 0.035, so the bounds must take in the open pose
  // as well.
  EXPECT_GE(info->bounds.max().x, 0.06f) << "the box holds the open gate";
  auto& r = engine.createObject("gun").addComponent<SkinnedMeshRenderer>();
  r.mesh = "figure:testgun";
  EXPECT_EQ(r.getBlendShapeIndex("gate"), 0);

  MeshData data;
  ASSERT_TRUE(catalog.build("figure:testgun", data));
  ASSERT_EQ(data.blendShapes.size(), 1u);
  ASSERT_EQ(data.blendShapes[0].positions.size(), data.vertices.size());
  // Both parts are boxes of equal vertex count, kept in part order, so the first half of the list
  // is the frame and the rest the gate.
  const size_t frameVerts = data.vertices.size() / 2;  // two boxes of 24
  std::vector<MeshVertex> half, open;
  // Weights run from 0 to 100. Vertices move in a straight line, so at 50 each has gone half its
  // way, even though the shape also turns the gate by 90 degrees.
  data.blended({50.0f}, half);
  data.blended({100.0f}, open);
  for (size_t i = 0; i < data.vertices.size(); ++i) {
    SCOPED_TRACE(i);
    const Vector3 rest = data.vertices[i].position;
    if (i < frameVerts) {
      EXPECT_EQ(open[i].position, rest) << "the frame stays put";
      continue;
    }
    const Vector3 d = open[i].position - rest;
    EXPECT_GT(d.magnitude(), 0.01f);
    EXPECT_NEAR((half[i].position - rest).x, d.x * 0.5f, 1e-5f);
    EXPECT_NEAR((half[i].position - rest).y, d.y * 0.5f, 1e-5f);
    EXPECT_NEAR(open[i].normal.magnitude(), 1.0f, 1e-4f);
  }
  // The gate's centre ends where the shape puts it.
  Vector3 centre;
  // A box's vertices lie evenly round its centre, so their mean is the centre, however the box is
  // turned.
  for (size_t i = frameVerts; i < open.size(); ++i)
    centre += open[i].position / static_cast<float>(open.size() - frameVerts);
  EXPECT_NEAR(centre.x, 0.06f, 1e-4f);
  EXPECT_NEAR(centre.y, -0.02f, 1e-4f);
  // No weights leave the mesh as it is.
  std::vector<MeshVertex> rest;
  data.blended({}, rest);
  EXPECT_EQ(rest[frameVerts].position, data.vertices[frameVerts].position);
}

}  // namespace
}  // namespace drovan
