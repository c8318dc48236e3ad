/*
 * Checks the game's figures and sounds as an engine holds them once registerGameAssets has run,
 * without opening a window. The mesh library keeps a box for each figure, the mesh catalogue
 * builds the triangles, and the two have to agree. A new engine has no game content, so
 * registration must come before the lookups. The last test needs no engine and builds meshes
 * straight from the figures' parts.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/GameAssets.h"
#include "content/figures/GameFigures.h"
#include "content/sounds/GameSounds.h"
#include "platform/anim/AnimationClipLibrary.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"
#include "platform/media/Skeleton.h"
#include "platform/scene/FigureMesh.h"
#include "platform/scene/MeshCatalog.h"

namespace drovan {
namespace {

TEST(GameFigures, AreKnownToTheMediaLibraryHeadless) {
  Engine engine;
  registerGameAssets(engine);
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  MeshLibrary& lib = engine.service<MediaService>().meshes();
  for (const CompositeFigure& f : gameFigures()) {
    SCOPED_TRACE(f.id);
    const MeshInfo* info = lib.find(f.id);
    ASSERT_NE(info, nullptr);
    // Figures stand on the ground; riders sit a horse's height up.
    if (f.id.find("rider") == std::string::npos) {
      // The word is searched for anywhere in the id, so "figure:lawrider" is excused along with
      // "figure:rider".
      EXPECT_NEAR(info->bounds.min().y, 0.0f, 0.12f);
    }
    EXPECT_GT(info->bounds.size().y, 0.1f);
    MeshData m;
    ASSERT_TRUE(catalog.build(f.id, m));
    // A single box has 12 triangles, so a figure must be more than a plain cube.
    EXPECT_GT(m.triangleCount(), 12u);
    // The mesh stays inside the box the library was told about.
    Bounds b = m.bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(b.min()[axis], info->bounds.min()[axis] - 1e-3f);
      EXPECT_LE(b.max()[axis], info->bounds.max()[axis] + 1e-3f);
    }
  }
}

TEST(GameAssets, GiveHeadlessRunsTheFiguresClipsAndSoundsAWindowHas) {
  Engine engine;
  MediaService& media = engine.service<MediaService>();
  AnimationClipLibrary& moves = engine.service<AnimationClipLibrary>();
  // These lookups come before registration on purpose: they show that what is found later was put
  // there by registerGameAssets.
  EXPECT_EQ(media.clips().find("hoof"), nullptr);
  EXPECT_EQ(media.meshes().find("figure:horse"), nullptr) << "the engine holds no game figure";
  EXPECT_TRUE(moves.rigs().empty()) << "the engine holds no game clip";
  registerGameAssets(engine);
  ASSERT_NE(media.meshes().find("figure:horse"), nullptr);
  EXPECT_GT(media.meshes().boundsOf("figure:horse").size().z, 2.0f);
  EXPECT_TRUE(moves.has("horse", "gallop"));
  EXPECT_TRUE(moves.has("person", "RUN OVER"));
  ASSERT_NE(media.clips().find("hoof"), nullptr);
  EXPECT_EQ(media.clips().find("hoof")->length, gameSoundLength("hoof"));
  EXPECT_TRUE(media.clips().find("hoof")->render) << "the sound output can make its samples";

  // Again: the same clips, and bones already built keep matching the figure's skeleton.
  GameObject& horse = engine.createObject("horse");
  Skeleton* bones = Skeleton::articulate(horse, "figure:horse");
  ASSERT_NE(bones, nullptr);
  // Both the count and the pointer are kept, because a clip replaced by a new one would leave the
  // count unchanged and show only in the pointer.
  size_t clips = media.clips().size();
  AudioClipPtr hoof = media.clips().find("hoof");
  registerGameAssets(engine);
  EXPECT_EQ(media.clips().size(), clips);
  EXPECT_EQ(media.clips().find("hoof"), hoof);
  // The skeleton built before the second registration must still share the catalogue's definition.
  EXPECT_EQ(bones->sharedDefinition(), engine.service<MeshCatalog>().skeleton("figure:horse"));
}

TEST(GameFigures, HaveTheirProportions) {
  Engine engine;
  MeshLibrary& lib = engine.service<MediaService>().meshes();
  registerGameAssets(engine);
  Bounds horse = lib.boundsOf("figure:horse");
  Bounds man = lib.boundsOf("figure:townsfolk");
  Bounds rider = lib.boundsOf("figure:rider");
  Bounds hare = lib.boundsOf("figure:hare");
  EXPECT_GT(horse.size().z, horse.size().x * 2.0f);  // long, facing +z
  EXPECT_GT(horse.max().z, -horse.min().z);          // the head is in front
  // Allows a standing person from 1.65 to 2.15 high.
  EXPECT_NEAR(man.size().y, 1.9f, 0.25f);
  EXPECT_GT(rider.min().y, 0.5f);  // sits up in the saddle
  EXPECT_LT(hare.size().y, 0.6f);
}

TEST(GameFigures, FarAwayAreCheaperAndKeepTheirSize) {
  for (const CompositeFigure& f : gameFigures()) {
    SCOPED_TRACE(f.id);
    // Detail 0 is the fullest mesh and 2 the sparsest. Each step down must save vertices.
    MeshData near = buildFigureMesh(f.parts, 0), mid = buildFigureMesh(f.parts, 1),
             far = buildFigureMesh(f.parts, 2);
    EXPECT_LT(mid.vertices.size(), near.vertices.size());
    EXPECT_LT(far.vertices.size(), mid.vertices.size());
    // A fixed ceiling, however many parts the figure has: 120 triangles are worth ten boxes.
    EXPECT_LE(far.triangleCount(), 120u);
    // Dropping small parts must not shrink the figure's outline much.
    EXPECT_NEAR(far.bounds().size().y, near.bounds().size().y, 0.25f * near.bounds().size().y);
  }
}

}  // namespace
}  // namespace drovan
