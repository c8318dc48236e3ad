/*
 * Exercises the renderer components through an Engine: world bounds, visibility to cameras,
 * membership of the MediaService register and blend shape weights. Bounds come from a named mesh,
 * a sprite size or a list of line points, and are read again after the transform or the source
 * data changes. Each test has its own Engine, so cameras, mesh definitions and log lines do not
 * carry over between tests.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Core.h"
#include "platform/media/LineRenderer.h"
#include "platform/media/MediaService.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Renderer.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/media/SpriteRenderer.h"

namespace drovan {
namespace {

constexpr float kTol = 1e-4f;

TEST(RendererTest, WorldBoundsFollowMeshScaleAndTurn) {
  Engine engine;
  auto& obj = engine.createObject("post");
  auto& r = obj.addComponent<MeshRenderer>();
  r.mesh = "cylinder";  // 1 × 2 × 1
  obj.transform().setPosition({1, 2, 3});
  // Scale applies before the turn: 1 × 2 × 1 becomes 2 × 2 × 1, and a quarter turn about z leaves
  // it 2 × 2 × 1. Scaling after the turn would give 4 × 1 × 1 instead, so the size checks below
  // catch a swapped order.
  obj.transform().setLocalScale({2, 1, 1});
  obj.transform().setEulerAngles({0, 0, 90});  // lies on its side
  Bounds b = r.bounds();
  EXPECT_NEAR(b.center.x, 1, kTol);
  EXPECT_NEAR(b.size().x, 2, kTol);
  EXPECT_NEAR(b.size().y, 2, kTol);
  EXPECT_NEAR(b.size().z, 1, kTol);

  engine.service<MediaService>().meshes().define("terrain:plains",
                                                 {Bounds({0, 5, 0}, {500, 10, 500}), {}});
  r.mesh = "terrain:plains";
  obj.transform().setEulerAngles({0, 0, 0});
  obj.transform().setLocalScale({1, 1, 1});
  // The mesh's own centre is at height 5 and the object still stands at y = 2, so the world centre
  // is 5 + 2 = 7.
  EXPECT_NEAR(r.bounds().center.y, 7, kTol);
  // Bounds set on the renderer take precedence over the mesh's, so the width drops from 500 to 1.
  r.setLocalBounds(Bounds({0, 0, 0}, {1, 1, 1}));
  EXPECT_NEAR(r.bounds().size().x, 1, kTol);
}

TEST(RendererTest, SpritesAndLinesHaveTheirOwnBounds) {
  Engine engine;
  auto& sprite = engine.createObject("shadow").addComponent<SpriteRenderer>();
  sprite.size = {3, 2};
  EXPECT_NEAR(sprite.bounds().size().x, 3, kTol);
  EXPECT_NEAR(sprite.bounds().size().z, 0, kTol);

  auto& lineObj = engine.createObject("guide");
  lineObj.transform().setPosition({100, 0, 0});
  auto& line = lineObj.addComponent<LineRenderer>();
  line.positions = {{0, 0, 0}, {4, 0, 0}};
  line.startWidth = line.endWidth = 0.2f;
  EXPECT_NEAR(line.bounds().center.x, 2, kTol);  // world-space points ignore the object
  line.setPosition(1, {0, 0, 6});
  EXPECT_NEAR(line.getPosition(1).z, 6, kTol);
  // The line has two points, so index 7 is past the end and reads as the zero vector.
  EXPECT_TRUE(line.getPosition(7) == Vector3::zero());
  line.useWorldSpace = false;
  // Both points now have x = 0, since the second was moved to {0, 0, 6}. Read as local points,
  // their centre lands on the object at x = 100.
  EXPECT_NEAR(line.bounds().center.x, 100, kTol);
}

TEST(RendererTest, VisibleOnlyWhenEnabledAndInsideSomeCamerasView) {
  Engine engine;
  auto& thing = engine.createObject("chaser");
  auto& r = thing.addComponent<MeshRenderer>();
  thing.transform().setPosition({0, 0, 10});
  EXPECT_FALSE(r.isVisible());  // no camera at all

  auto& camObj = engine.createObject("Main Camera");
  auto& cam = camObj.addComponent<Camera>();
  // The camera stands at the origin looking along +z, with the object 10 units ahead of it. A half
  // turn about y puts the object behind it.
  EXPECT_TRUE(r.isVisible());
  camObj.transform().setEulerAngles({0, 180, 0});  // turned away
  EXPECT_FALSE(r.isVisible());
  camObj.transform().setEulerAngles({0, 0, 0});
  r.setEnabled(false);
  EXPECT_FALSE(r.isVisible());
  r.setEnabled(true);
  thing.layer = 5;
  // Clears bit 5 and leaves the other layers on. The renderer is enabled and in front of the
  // camera again, so the layer mask is what hides it here.
  cam.cullingMask = ~(1 << 5);
  EXPECT_FALSE(r.isVisible());
}

TEST(RendererTest, RenderersJoinTheRegisterWhileActive) {
  Engine engine;
  auto& obj = engine.createObject("tree");
  auto& r = obj.addComponent<MeshRenderer>();
  // Held by reference, so the later checks see the register change without asking the service
  // again.
  auto& list = engine.service<MediaService>().renderers();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->kind(), RendererKind::Mesh);
  obj.setActive(false);
  EXPECT_TRUE(list.empty());
  obj.setActive(true);
  engine.destroy(r);
  // The step gives a deferred destroy() its chance to finish before the register is checked.
  engine.step();
  EXPECT_TRUE(list.empty());
}

TEST(SkinnedMeshRendererTest, BlendShapesByIndexAndNameWithinZeroToHundred) {
  Engine engine;
  engine.service<MediaService>().meshes().define("revolver", {Bounds(), {"hatch", "hammer"}});
  auto& r = engine.createObject("gun").addComponent<SkinnedMeshRenderer>();
  r.mesh = "revolver";
  EXPECT_EQ(r.blendShapeCount(), 2);
  EXPECT_EQ(r.getBlendShapeName(1), "hammer");
  EXPECT_EQ(r.getBlendShapeIndex("hatch"), 0);
  EXPECT_EQ(r.getBlendShapeIndex("nope"), -1);
  EXPECT_FLOAT_EQ(r.getBlendShapeWeight(0), 0.0f);
  struct Case {
    float set;
    float read;
  };
  // Weights are clamped when out of range rather than refused: 150 reads back as 100 and -5 as 0.
  for (Case c : {Case{40, 40}, Case{150, 100}, Case{-5, 0}}) {
    r.setBlendShapeWeight(0, c.set);
    EXPECT_FLOAT_EQ(r.getBlendShapeWeight(0), c.read);
  }
  // The mesh has two shapes, so 5 and 6 are both out of range. Two different bad indices must
  // still produce one warning in total, which keeps a per-frame mistake from flooding the log.
  r.setBlendShapeWeight(5, 50);
  r.setBlendShapeWeight(6, 50);
  EXPECT_FLOAT_EQ(r.getBlendShapeWeight(5), 0.0f);
  int warnings = 0;
  for (const auto& line : engine.log().lines())
    if (line.text.find("Blend shape index") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);

  // Weights are kept by index, not by name. The 30 given to "hammer" is hidden while the list has
  // one entry, then shows up under "cock", which now has index 1.
  r.setBlendShapeWeight(1, 30);
  r.blendShapeNames = {"open"};  // the renderer's own list wins over the mesh's
  EXPECT_EQ(r.blendShapeCount(), 1);
  EXPECT_FLOAT_EQ(r.getBlendShapeWeight(1), 0.0f);  // no such shape any more
  r.blendShapeNames = {"open", "cock"};
  EXPECT_FLOAT_EQ(r.getBlendShapeWeight(1), 30.0f);  // kept where the index exists
}

}  // namespace
}  // namespace drovan
